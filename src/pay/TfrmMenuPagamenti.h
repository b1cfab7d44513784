#pragma once

#include "common/WindowBase.h"

class TfrmMenuPagamenti : public LongLivedWindow
{
    Q_OBJECT

public:
    explicit TfrmMenuPagamenti(QWidget* parent = nullptr);
};

extern TfrmMenuPagamenti* frmMenuPagamenti;
