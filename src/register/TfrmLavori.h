#pragma once

#include "common/WindowBase.h"

class QLabel;
class QLineEdit;

class TfrmLavori : public LongLivedWindow
{
    Q_OBJECT

public:
    explicit TfrmLavori(QWidget* parent = nullptr);

    QLabel* lblFile = nullptr;      // full path of the open year's register
    QLineEdit* txtData = nullptr;   // date of the work, "dd/mm/yyyy"
};

extern TfrmLavori* frmLavori;
