#include "shell/TfrmAvvio.h"

using namespace Qt::Literals::StringLiterals;

TfrmAvvio* frmAvvio = nullptr;

TfrmAvvio::TfrmAvvio(QWidget* parent) : LongLivedWindow(WindowFrame::Fixed, parent)
{
    setObjectName(u"frmAvvio"_s);
}
