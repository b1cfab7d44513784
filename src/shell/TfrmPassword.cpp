#include "shell/TfrmPassword.h"

using namespace Qt::Literals::StringLiterals;

TfrmPassword* frmPassword = nullptr;

TfrmPassword::TfrmPassword(QWidget* parent) : LongLivedWindow(WindowFrame::Fixed, parent)
{
    setObjectName(u"frmPassword"_s);
}
