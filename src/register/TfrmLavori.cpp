#include "register/TfrmLavori.h"

using namespace Qt::Literals::StringLiterals;

TfrmLavori* frmLavori = nullptr;

TfrmLavori::TfrmLavori(QWidget* parent) : LongLivedWindow(WindowFrame::Maximised, parent)
{
    setObjectName(u"frmLavori"_s);
}
