#pragma once

#include "common/WindowBase.h"

class TfrmLavori : public LongLivedWindow
{
    Q_OBJECT

public:
    explicit TfrmLavori(QWidget* parent = nullptr);
};

extern TfrmLavori* frmLavori;
