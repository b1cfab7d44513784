#pragma once

#include "common/CardPrintWindow.h"

// Prints the work card on screen, saved or not, on one page after the print
// dialog. Opened by the work card's print button.
class TfrmStampaLavoro : public CardPrintWindow
{
    Q_OBJECT

public:
    explicit TfrmStampaLavoro(QWidget* parent = nullptr);

    void btnStampaClick();
};

extern TfrmStampaLavoro* frmStampaLavoro;
