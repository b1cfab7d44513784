#pragma once

#include "common/CardPrintWindow.h"
#include "workers/WorkerCard.h"

// Prints the worker card on screen, saved or not, on one page after the print
// dialog. Opened by the worker card's print button.
class TfrmStampaIstruttore : public CardPrintWindow
{
    Q_OBJECT

public:
    explicit TfrmStampaIstruttore(QWidget* parent = nullptr);

    void btnStampaClick();
};

extern TfrmStampaIstruttore* frmStampaIstruttore;

// The worker card's texts as they stand on frmIstruttori now, saved or not:
// what the print and the preview window put on the page.
WorkerCardTexts WorkerCardOnScreen();

// The worker card's page filled from the card on screen, with the moment of
// printing in its footer: the same page for print and preview.
void FillWorkerCardReport(Report& report);

// The worker card's layout for a print window.
Report* CreateWorkerCardReport(QObject* parent);
