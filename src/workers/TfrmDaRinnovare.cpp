#include "workers/TfrmDaRinnovare.h"

#include "common/CoreServices.h"
#include "workers/TfrmIstruttori.h"
#include "workers/WorkerLists.h"

using namespace Qt::Literals::StringLiterals;

TfrmDaRinnovare* frmDaRinnovare = nullptr;

namespace {

const QString kPrintTitle = u"Riepilogo contratti in scadenza o scaduti"_s;

} // namespace

TfrmDaRinnovare::TfrmDaRinnovare(QWidget* owner)
    : ListPageWindow(owner, u"frmDaRinnovare"_s, u" Riepilogo contratti in scadenza o scaduti"_s,
                     u":/workers/scaduti.png"_s, LastFindKey, kPrintTitle)
{
}

ListScan TfrmDaRinnovare::listedLines() { return ContractsDueLines(WorkerArchiveFileName(), Today()); }

bool TfrmDaRinnovare::pickSelectedLine()
{
    // Every record with the picked line, whether its contract is due or not:
    // the line is all there is to go by.
    return PickWorkerRecords(WorkerArchiveFileName(), m_list->selectedLine(), BuildRenewalLine,
                             [](const Record& r, qint64 number) { frmIstruttori->LoadWorkerCard(r, number); });
}
