#include "pay/TfrmMenuPagamenti.h"

using namespace Qt::Literals::StringLiterals;

TfrmMenuPagamenti* frmMenuPagamenti = nullptr;

TfrmMenuPagamenti::TfrmMenuPagamenti(QWidget* parent) : LongLivedWindow(WindowFrame::Maximised, parent)
{
    setObjectName(u"frmMenuPagamenti"_s);
}
