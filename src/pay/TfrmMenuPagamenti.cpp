#include "pay/TfrmMenuPagamenti.h"

#include <QLabel>

using namespace Qt::Literals::StringLiterals;

TfrmMenuPagamenti* frmMenuPagamenti = nullptr;

TfrmMenuPagamenti::TfrmMenuPagamenti(QWidget* parent) : LongLivedWindow(WindowFrame::Maximised, parent)
{
    setObjectName(u"frmMenuPagamenti"_s);
    lblMemory = new QLabel(u"lblMemory"_s, this);
    lblMemory->setObjectName(u"lblMemory"_s);
    lblMemory->hide();
}
