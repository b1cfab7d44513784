#pragma once

#include "common/WindowBase.h"

class TfrmPassword : public LongLivedWindow
{
    Q_OBJECT

public:
    explicit TfrmPassword(QWidget* parent = nullptr);
};

extern TfrmPassword* frmPassword;
