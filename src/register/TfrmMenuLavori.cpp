#include "register/TfrmMenuLavori.h"

#include <QLabel>

using namespace Qt::Literals::StringLiterals;

TfrmMenuLavori* frmMenuLavori = nullptr;

TfrmMenuLavori::TfrmMenuLavori(QWidget* parent) : LongLivedWindow(WindowFrame::Maximised, parent)
{
    setObjectName(u"frmMenuLavori"_s);
    lblMemory = new QLabel(u"lblMemory"_s, this);
    lblMemory->setObjectName(u"lblMemory"_s);
    lblMemory->hide();
}
