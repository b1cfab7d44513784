#include "pay/TfrmMenuRiepilogoPagamenti.h"

using namespace Qt::Literals::StringLiterals;

TfrmMenuRiepilogoPagamenti* frmMenuRiepilogoPagamenti = nullptr;

TfrmMenuRiepilogoPagamenti::TfrmMenuRiepilogoPagamenti(QWidget* parent) : LongLivedWindow(WindowFrame::Maximised, parent)
{
    setObjectName(u"frmMenuRiepilogoPagamenti"_s);
}
