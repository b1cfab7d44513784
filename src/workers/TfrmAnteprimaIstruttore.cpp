/*
 * A print preview of the worker card. The constructor hands CardPrintWindow this window's name,
 * its titles, the explanation and instruction lines, the button caption and a size of 348 by 287,
 * then creates the worker card report. The print button fills that report from the card as it
 * stands and shows it on screen.
 */
#include "workers/TfrmAnteprimaIstruttore.h"

#include <QPushButton>

#include "platform/Report.h"
#include "workers/TfrmStampaIstruttore.h"

using namespace Qt::Literals::StringLiterals;

TfrmAnteprimaIstruttore* frmAnteprimaIstruttore = nullptr;

TfrmAnteprimaIstruttore::TfrmAnteprimaIstruttore(QWidget* parent)
    : CardPrintWindow(parent,
                      {u"frmAnteprimaIstruttore"_s,
                       u" Anteprima di stampa"_s,
                       u"Anteprima di stampa"_s,
                       {u"Questa operazione consente di"_s, u"visualizzare in anteprima i dati che"_s,
                        u"appariranno in stampa."_s},
                       {u"Fare clic su Mostra anteprima"_s, u"per visualizzare il documento"_s,
                        u"sullo schermo prima di eseguire"_s, u"la stampa su carta."_s},
                       u"Mostra anteprima"_s,
                       348,
                       287})
{
    // The report is made once, in the constructor, before any click of btnStampa can run it.
    repDocumento = CreateWorkerCardReport(this);
    connect(btnStampa, &QPushButton::clicked, this, &TfrmAnteprimaIstruttore::btnStampaClick);
}

// Only the second function differs from a printed run: PreviewReport puts the filled report on
// screen.
void TfrmAnteprimaIstruttore::btnStampaClick() { runReport(FillWorkerCardReport, PreviewReport); }
