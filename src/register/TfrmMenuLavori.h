#pragma once

#include "common/WindowBase.h"

class TfrmMenuLavori : public LongLivedWindow
{
    Q_OBJECT

public:
    explicit TfrmMenuLavori(QWidget* parent = nullptr);
};

extern TfrmMenuLavori* frmMenuLavori;
