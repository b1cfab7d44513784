#include "register/TfrmMenuLavori.h"

using namespace Qt::Literals::StringLiterals;

TfrmMenuLavori* frmMenuLavori = nullptr;

TfrmMenuLavori::TfrmMenuLavori(QWidget* parent) : LongLivedWindow(WindowFrame::Maximised, parent)
{
    setObjectName(u"frmMenuLavori"_s);
}
