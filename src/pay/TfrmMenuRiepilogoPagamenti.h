#pragma once

#include "common/WindowBase.h"

class TfrmMenuRiepilogoPagamenti : public LongLivedWindow
{
    Q_OBJECT

public:
    explicit TfrmMenuRiepilogoPagamenti(QWidget* parent = nullptr);
};

extern TfrmMenuRiepilogoPagamenti* frmMenuRiepilogoPagamenti;
