#include "register/TfrmCalendario.h"

using namespace Qt::Literals::StringLiterals;

TfrmCalendario* frmCalendario = nullptr;

TfrmCalendario::TfrmCalendario(QWidget* parent) : FreshWindow(parent)
{
    setObjectName(u"frmCalendario"_s);
}
