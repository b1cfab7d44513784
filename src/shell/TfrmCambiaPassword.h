#pragma once

#include "common/WindowBase.h"

class TfrmCambiaPassword : public LongLivedWindow
{
    Q_OBJECT

public:
    explicit TfrmCambiaPassword(QWidget* parent = nullptr);
};

extern TfrmCambiaPassword* frmCambiaPassword;
