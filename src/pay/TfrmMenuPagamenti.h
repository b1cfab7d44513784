#pragma once

#include "common/WindowBase.h"

class QLabel;

class TfrmMenuPagamenti : public LongLivedWindow
{
    Q_OBJECT

public:
    explicit TfrmMenuPagamenti(QWidget* parent = nullptr);

    QLabel* lblMemory = nullptr; // destination word
};

extern TfrmMenuPagamenti* frmMenuPagamenti;
