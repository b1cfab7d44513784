#include "workers/TfrmStampaIstruttore.h"

#include <QPushButton>

#include "common/CardReport.h"
#include "common/CardWindow.h"
#include "common/CoreServices.h"
#include "platform/Report.h"
#include "workers/TfrmIstruttori.h"
#include "workers/WorkerCardPrint.h"

using namespace Qt::Literals::StringLiterals;

TfrmStampaIstruttore* frmStampaIstruttore = nullptr;

WorkerCardTexts WorkerCardOnScreen()
{
    WorkerCardTexts card;
    if (!frmIstruttori)
        return card;
    for (int field = 0; field < WorkerField::Count; ++field)
        card[size_t(field)] = CardControlText(frmIstruttori->controlOf(field));
    return card;
}

void FillWorkerCardReport(Report& report)
{
    FillCardReport(report, WorkerCardPrintRows(WorkerCardOnScreen()),
                   PrintStampText(appClock().now()));
}

Report* CreateWorkerCardReport(QObject* parent)
{
    return CreateCardReport(parent, WorkerCardReportName, WorkerCardReportTitle,
                            WorkerCardPrintRows({}), kWorkerCardFooterTopMm);
}

TfrmStampaIstruttore::TfrmStampaIstruttore(QWidget* parent)
    : CardPrintWindow(parent,
                      {u"frmStampaIstruttore"_s,
                       u" Stampa scheda"_s,
                       u"Stampa scheda corrente"_s,
                       {u"Questa operazione provvederà a"_s, u"stampare la scheda corrente su carta"_s,
                        u"con i dati immessi dall'utente."_s},
                       {u"Premere il pulsante Stampa per"_s, u"dare avvio alla stampa oppure"_s,
                        u"premere Annulla per annullare"_s, u"l'operazione."_s},
                       u"Stampa"_s,
                       364,
                       287})
{
    repDocumento = CreateWorkerCardReport(this);
    connect(btnStampa, &QPushButton::clicked, this, &TfrmStampaIstruttore::btnStampaClick);
}

void TfrmStampaIstruttore::btnStampaClick()
{
    FillWorkerCardReport(*repDocumento);
    // After a failure (no printer, pages not painted) the error box has spoken
    // and the window stays open.
    if (PrintWithDialog(this, *repDocumento) == PrintOutcome::Failed)
        return;
    closeWindow();
}
