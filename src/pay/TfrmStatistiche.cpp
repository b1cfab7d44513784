#include "pay/TfrmStatistiche.h"

using namespace Qt::Literals::StringLiterals;

TfrmStatistiche* frmStatistiche = nullptr;

TfrmStatistiche::TfrmStatistiche(QWidget* parent) : LongLivedWindow(WindowFrame::Maximised, parent)
{
    setObjectName(u"frmStatistiche"_s);
}
