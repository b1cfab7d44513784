#include "register/TfrmCalendario.h"

#include <QLabel>

using namespace Qt::Literals::StringLiterals;

TfrmCalendario* frmCalendario = nullptr;

TfrmCalendario::TfrmCalendario(QWidget* parent) : FreshWindow(parent)
{
    setObjectName(u"frmCalendario"_s);
    lblMemory = new QLabel(u"lblMemory"_s, this);
    lblMemory->setObjectName(u"lblMemory"_s);
    lblMemory->hide();
}
