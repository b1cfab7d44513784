#pragma once

#include "common/WindowBase.h"

class TfrmAvvio : public LongLivedWindow
{
    Q_OBJECT

public:
    explicit TfrmAvvio(QWidget* parent = nullptr);
};

extern TfrmAvvio* frmAvvio;
