#pragma once

#include "common/CardPrintWindow.h"

// Shows the worker card on screen, saved or not, in a print preview from which
// it can be printed. Opened by the worker card's preview button.
class TfrmAnteprimaIstruttore : public CardPrintWindow
{
    Q_OBJECT

public:
    explicit TfrmAnteprimaIstruttore(QWidget* parent = nullptr);

    void btnStampaClick();
};

extern TfrmAnteprimaIstruttore* frmAnteprimaIstruttore;
