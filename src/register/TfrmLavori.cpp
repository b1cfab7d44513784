#include "register/TfrmLavori.h"

#include <QLabel>
#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

TfrmLavori* frmLavori = nullptr;

TfrmLavori::TfrmLavori(QWidget* parent) : LongLivedWindow(WindowFrame::Maximised, parent)
{
    setObjectName(u"frmLavori"_s);
    lblFile = new QLabel(this);
    lblFile->setObjectName(u"lblFile"_s);
    lblFile->hide();
    txtData = new QLineEdit(this);
    txtData->setObjectName(u"txtData"_s);
}
