#pragma once

#include "common/WindowBase.h"

class QLabel;
class QPushButton;

// How to record a day's work, as one picture, opened from the work card.
class TfrmIstruzioni : public FreshWindow
{
    Q_OBJECT

public:
    explicit TfrmIstruzioni(QWidget* owner = nullptr);

    QLabel* imgCorpo = nullptr;
    QPushButton* btnChiudi = nullptr;

    void btnChiudiClick();

protected:
    void paintEvent(QPaintEvent* event) override;
};

extern TfrmIstruzioni* frmIstruzioni;
