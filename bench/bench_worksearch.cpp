// The work search and the unfinished works list over a year's register, from
// opening the file to a filled, sorted list box on screen, each pass set
// against a plain read of the same file made right before it; and the peak
// memory of the search listing every card as the first list of a fresh
// process. 100,000 cards by default, and also 1,000,000 with
// QUIRENDOLA_BENCH_LARGE=1.
#include <benchmark/benchmark.h>

#include <limits>
#include <map>
#include <memory>

#include <QApplication>
#include <QString>

#include "common/HeapTuning.h"
#include "common/RecordLayout.h"
#include "register/WorkRecord.h"
#include "register/WorkSearch.h"
#include "support/BenchApplication.h"
#include "support/BenchList.h"
#include "support/BenchRegister.h"

using namespace Qt::Literals::StringLiterals;

namespace {

void FillCard(int i, Record& card)
{
    static const QString surnames[] = {u"Rossi"_s, u"Bianchi"_s, u"Esposito"_s, u"Romano"_s, u"Colombo"_s,
                                       u"Ricci"_s, u"Marino"_s, u"Greco"_s, u"Bruno"_s, u"Gallo"_s};
    static const QString activities[] = {u"Manutenzione impianto elettrico"_s, u"Pulizia locali"_s,
                                         u"Inventario magazzino"_s, u"Assistenza clienti"_s,
                                         u"Montaggio scaffalature"_s, u"Collaudo rete"_s};
    // Scattered rather than in file order, so that the sort has work to do.
    const int k = int((quint64(i) * 2654435761u) % 100003u);
    card.setField(WorkField::Cognome, surnames[k % 10]);
    card.setField(WorkField::Nome, u"Nome"_s + QString::number(k % 997));
    card.setField(WorkField::CodFisc, u"RSSMRA80A01H%1"_s.arg(k % 1000, 3, 10, QChar(u'0')) + u'U');
    card.setField(WorkField::Recapito, u"02 555%1"_s.arg(k % 10000, 4, 10, QChar(u'0')));
    card.setField(WorkField::Mansione, u"Tecnico"_s);
    card.setField(WorkField::Data, u"%1/%2/2024"_s.arg(k % 28 + 1, 2, 10, QChar(u'0'))
                                       .arg(k % 12 + 1, 2, 10, QChar(u'0')));
    card.setField(WorkField::Luogo, u"Sede operativa di Città"_s);
    card.setField(WorkField::Attivita, activities[k % 6] + u" n. "_s + QString::number(k));
    card.setField(WorkField::OraInizio, u"08:00"_s);
    card.setField(WorkField::OraFine, u"17:30"_s);
    card.setField(WorkField::TotOre, u"9,5"_s);
    card.setField(WorkField::CompensoOra, u"12,00"_s);
    card.setField(WorkField::TotDovuto, u"114,00"_s);
    card.setField(WorkField::Postazione, u"Banco "_s + QString::number(k % 40));
    card.setField(WorkField::CodiceProg, u"PRJ-"_s + QString::number(k % 50));
    card.setField(WorkField::Note, u"Nota "_s.repeated(k % 40));
    card.setField(WorkField::Incompleto, k % 7 ? IncompletoNo : IncompletoSi);
}

// The small register that memory runs set the larger ones against.
constexpr int kFewCards = 1000;

// One register per size, written on first use and kept for the whole run.
const TempRegister& TheRegister(int records)
{
    static std::map<int, std::unique_ptr<TempRegister>> registers;
    std::unique_ptr<TempRegister>& reg = registers[records];
    if (!reg)
        reg = NewRegister(records, FillCard);
    return *reg;
}

// What the search button does: read and match every card, then sort the
// lines once and show them in the list box.
qsizetype SearchIntoList(ListPage& page, const QString& path, const WorkCriteria& criteria,
                         ListedLines* counted = nullptr)
{
    return page.show([&] { return SearchWorkRegister(path, criteria); }, 1, std::numeric_limits<qsizetype>::max(),
                     counted);
}

// No criterion: every card of the year is listed.
void BM_WorkSearchEveryCard(benchmark::State& state)
{
    const QString path = TheRegister(int(state.range(0))).path;
    PlainRead(path); // warm the cache like the scans after it
    ListPage page;
    MeasureBesidePlainRead(state, path, [&] { return SearchIntoList(page, path, {}); });
}

// Three criteria that every card is tested on, a few hundred listed.
void BM_WorkSearchThreeCriteria(benchmark::State& state)
{
    WorkCriteria criteria;
    criteria[0] = u"/03/"_s;   // Data
    criteria[4] = u"ROSSI"_s;  // Cognome
    criteria[9] = u"nota"_s;   // Note
    const QString path = TheRegister(int(state.range(0))).path;
    ListPage page;
    MeasureBesidePlainRead(state, path, [&] { return SearchIntoList(page, path, criteria); });
}

// The unfinished works list: one card in seven.
void BM_IncompleteList(benchmark::State& state)
{
    const QString path = TheRegister(int(state.range(0))).path;
    ListPage page;
    MeasureBesidePlainRead(state, path, [&] { return page.show([&] { return IncompleteWorkLines(path); }); });
}

// The peak memory of the search listing every card, per line listed, as the
// first list of a run of this program of its own (see main).
void BM_WorkSearchMemory(benchmark::State& state)
{
    const QString path = TheRegister(int(state.range(0))).path;
    const QString few = TheRegister(kFewCards).path;
    for (auto _ : state)
        SetMemoryCounters(state, MeasurePeakGrowth({u"--peak-memory"_s, path}),
                          MeasurePeakGrowth({u"--peak-memory"_s, few}));
}

void RegisterBenchmarks()
{
    for (const int records : RegisterSizes()) {
        for (auto* b : {benchmark::RegisterBenchmark("BM_WorkSearchEveryCard", BM_WorkSearchEveryCard),
                        benchmark::RegisterBenchmark("BM_WorkSearchThreeCriteria", BM_WorkSearchThreeCriteria),
                        benchmark::RegisterBenchmark("BM_IncompleteList", BM_IncompleteList)})
            SetRounds(b->Arg(records)->Unit(benchmark::kMillisecond), records);
        benchmark::RegisterBenchmark("BM_WorkSearchMemory", BM_WorkSearchMemory)
            ->Arg(records)->Iterations(1)->Unit(benchmark::kMillisecond);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--peak-memory") == 0) {
        KeepFreedHeap();
        QApplication app(argc, argv);
        const QString path = QString::fromLocal8Bit(argv[2]);
        ListPage page;
        ShowMainWindowStandIn();
        return ReportPeakGrowth([&] {
            ListedLines listed;
            SearchIntoList(page, path, {}, &listed);
            return listed;
        });
    }
    RegisterBenchmarks();
    return RunBenchmarksInApplication(argc, argv);
}
