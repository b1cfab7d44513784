#pragma once

#include "common/WindowBase.h"

class QLabel;

class TfrmMenuLavori : public LongLivedWindow
{
    Q_OBJECT

public:
    explicit TfrmMenuLavori(QWidget* parent = nullptr);

    QLabel* lblMemory = nullptr; // destination word
};

extern TfrmMenuLavori* frmMenuLavori;
