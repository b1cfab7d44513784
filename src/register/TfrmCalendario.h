#pragma once

#include "common/WindowBase.h"

class QLabel;

class TfrmCalendario : public FreshWindow
{
    Q_OBJECT

public:
    explicit TfrmCalendario(QWidget* parent = nullptr);

    QLabel* lblMemory = nullptr; // caller word
};

extern TfrmCalendario* frmCalendario;
