#pragma once

#include "common/WindowBase.h"

class TfrmStatistiche : public LongLivedWindow
{
    Q_OBJECT

public:
    explicit TfrmStatistiche(QWidget* parent = nullptr);
};

extern TfrmStatistiche* frmStatistiche;
