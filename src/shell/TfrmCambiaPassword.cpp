#include "shell/TfrmCambiaPassword.h"

using namespace Qt::Literals::StringLiterals;

TfrmCambiaPassword* frmCambiaPassword = nullptr;

TfrmCambiaPassword::TfrmCambiaPassword(QWidget* parent) : LongLivedWindow(WindowFrame::Fixed, parent)
{
    setObjectName(u"frmCambiaPassword"_s);
}
