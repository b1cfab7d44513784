#pragma once

#include "common/WindowBase.h"

class TfrmCalendario : public FreshWindow
{
    Q_OBJECT

public:
    explicit TfrmCalendario(QWidget* parent = nullptr);
};

extern TfrmCalendario* frmCalendario;
