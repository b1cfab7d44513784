/*
 * Prints the worker card as it stands on screen. WorkerCardOnScreen reads every control of
 * frmIstruttori, FillWorkerCardReport turns those texts into print rows with a time stamp, and the
 * print button runs that fill through the print dialog.
 */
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
    // With no worker card window yet, every field stays empty.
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
    // Built from empty texts: only the layout is needed here, and the rows are filled again at
    // print time.
    return CreateCardReport(parent, WorkerCardReportName, WorkerCardReportTitle,
                            WorkerCardPrintRows({}), kWorkerCardFooterTopMm);
}

TfrmStampaIstruttore::TfrmStampaIstruttore(QWidget* parent)
    : CardPrintWindow(parent, PrintCardLook(u"frmStampaIstruttore"_s))
{
    repDocumento = CreateWorkerCardReport(this);
    connect(btnStampa, &QPushButton::clicked, this, &TfrmStampaIstruttore::btnStampaClick);
}

void TfrmStampaIstruttore::btnStampaClick() { runReport(FillWorkerCardReport, PrintWithDialog); }
