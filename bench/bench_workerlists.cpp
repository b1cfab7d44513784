// The worker search and the contracts due list over a worker archive of
// 100,000 workers (404 MB), set against a plain read of the same file: the
// scan alone, and from opening the file to a filled, sorted list box.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <QDate>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>

#include "common/ListScan.h"
#include "common/RecordFile.h"
#include "common/RecordLayout.h"
#include "common/ResultList.h"
#include "workers/WorkerLists.h"
#include "workers/WorkerRecord.h"
#include "support/BenchApplication.h"
#include "support/BenchRegister.h"
#include "support/BenchTiming.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kWorkers = 100000;
const QDate kToday(2024, 6, 15);

struct TempArchive
{
    QTemporaryDir dir;
    QString path = dir.filePath(u"Tarvolenzi.pro"_s);
};

// Written one record at a time through the record file, as the worker card
// appends: a file written so reads back from the cache as the user's does.
const TempArchive& TheArchive()
{
    static const std::unique_ptr<TempArchive> archive = [] {
        auto a = std::make_unique<TempArchive>();
        static const QString surnames[] = {u"Rossi"_s, u"Bianchi"_s, u"Esposito"_s, u"Romano"_s, u"Colombo"_s,
                                           u"Ricci"_s, u"Marino"_s, u"Greco"_s, u"Bruno"_s, u"Gallo"_s};
        static const QString duties[] = {u"Tecnico"_s, u"Addetto alle pulizie"_s, u"Magazziniere"_s,
                                         u"Autista"_s, u"Responsabile di cantiere"_s};
        try {
            RecordFile file;
            file.OpenOrCreate(a->path, WorkerRecordLayout().size());
            Record w(WorkerRecordLayout());
            for (int i = 0; i < kWorkers; ++i) {
                // Scattered rather than in file order, so that the sort has work to do.
                const int k = int((quint64(i) * 2654435761u) % 100003u);
                w.setField(WorkerField::Cognome, surnames[k % 10]);
                w.setField(WorkerField::Nome, u"Nome"_s + QString::number(k % 997));
                w.setField(WorkerField::CodFisc, u"RSSMRA80A01H%1U"_s.arg(k % 1000, 3, 10, QChar(u'0')));
                w.setField(WorkerField::PartitaIva, u"0%1"_s.arg(k, 10, 10, QChar(u'0')));
                w.setField(WorkerField::Disponibilita,
                           u"Dal lunedì al venerdì, dalle 8 alle 17; sabato mattina su chiamata, turno "_s
                               + QString::number(k % 3));
                w.setField(WorkerField::Recapito, u"02 555%1"_s.arg(k % 10000, 4, 10, QChar(u'0')));
                w.setField(WorkerField::Equipaggiamento, u"Scarpe antinfortunistiche, casco, guanti"_s);
                w.setField(WorkerField::Note, u"Nota "_s.repeated(k % 40));
                w.setField(WorkerField::Mansione, duties[k % 5]);
                w.setField(WorkerField::Categoria, u"Operai"_s);
                w.setField(WorkerField::TipoContratto, k % 2 ? u"Tempo determinato"_s : u"Stagionale"_s);
                // Contract ends spread over four years around today: about
                // half of them due.
                w.setField(WorkerField::Scadenza,
                           u"%1/%2/%3"_s.arg(k % 28 + 1, 2, 10, QChar(u'0'))
                               .arg(k % 12 + 1, 2, 10, QChar(u'0'))
                               .arg(2022 + k % 4));
                w.setField(WorkerField::Preavviso, QString::number(k % 60));
                w.setField(WorkerField::Totale, u"12000,00"_s);
                w.setField(WorkerField::Rata, u"1000,00"_s);
                file.Seek(file.Count());
                file.Write(w);
            }
            file.Close();
        } catch (const IoError& e) {
            std::fprintf(stderr, "%s\n", e.what());
            std::abort();
        }
        return a;
    }();
    return *archive;
}

double g_plainReadSeconds = 0;

void Report(benchmark::State& state, double best)
{
    state.counters["best_ms"] = best * 1e3;
    if (g_plainReadSeconds > 0)
        state.counters["x_plain_read"] = best / g_plainReadSeconds;
}

void Check(const ListScan& found, qsizetype atLeast, qsizetype atMost)
{
    if (found.failed || found.lines.size() < atLeast || found.lines.size() > atMost)
        std::abort();
}

// The scan alone: from opening the file to the lines in hand. The lines are
// freed after the clock stops, as the window frees them only when it closes.
template <typename Scan>
void TimedScan(benchmark::State& state, Scan scan, qsizetype atLeast, qsizetype atMost)
{
    double best = 1e9;
    for (auto _ : state) {
        ListScan found;
        best = std::min(best, Seconds([&] { found = scan(); }));
        Check(found, atLeast, atMost);
    }
    Report(state, best);
}

// What the window does: the scan, then the lines sorted once into the list
// box, which exists before and outlives the clock.
template <typename Scan>
void TimedIntoList(benchmark::State& state, Scan scan, qsizetype atLeast, qsizetype atMost)
{
    double best = 1e9;
    for (auto _ : state) {
        QWidget page;
        QString lastFindKey;
        ResultList list(&page, lastFindKey);
        best = std::min(best, Seconds([&] {
                            ListScan found = scan();
                            Check(found, atLeast, atMost);
                            list.fill(std::move(found.lines));
                        }));
        benchmark::DoNotOptimize(list.count());
    }
    Report(state, best);
}

WorkerCriteria OneCriterion()
{
    WorkerCriteria criteria;
    criteria[0] = u"ross"_s; // surname: one worker in ten
    return criteria;
}

void BM_PlainRead(benchmark::State& state)
{
    const QString path = TheArchive().path;
    PlainRead(path); // warm the cache like the scans after it
    const double best = BestSeconds(state, [&] { benchmark::DoNotOptimize(PlainRead(path)); });
    g_plainReadSeconds = best;
    state.counters["best_ms"] = best * 1e3;
    state.counters["MB"] = double(PlainRead(path)) / 1e6;
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);

// Every record read through the record file and nothing done with it: what
// the scans cost before they look at a record.
void BM_RecordsOnly(benchmark::State& state)
{
    auto nothing = [](const Record&) { return false; };
    TimedScan(state, [&] { return ScanRecordFile(TheArchive().path, WorkerRecordLayout(), nothing, BuildFindLine); },
              0, 0);
}
BENCHMARK(BM_RecordsOnly)->Unit(benchmark::kMillisecond);

// The scans alone: read every record, match or test it, build the lines.
void BM_SearchScanOneCriterion(benchmark::State& state)
{
    TimedScan(state, [] { return SearchWorkerArchive(TheArchive().path, OneCriterion()); }, 1, kWorkers);
}
BENCHMARK(BM_SearchScanOneCriterion)->Unit(benchmark::kMillisecond);

void BM_SearchScanNoCriterion(benchmark::State& state)
{
    TimedScan(state, [] { return SearchWorkerArchive(TheArchive().path, {}); }, kWorkers, kWorkers);
}
BENCHMARK(BM_SearchScanNoCriterion)->Unit(benchmark::kMillisecond);

void BM_ContractsDueScan(benchmark::State& state)
{
    TimedScan(state, [] { return ContractsDueLines(TheArchive().path, kToday); }, 1, kWorkers - 1);
}
BENCHMARK(BM_ContractsDueScan)->Unit(benchmark::kMillisecond);

// File open to a filled, sorted list box.
void BM_SearchIntoListOneCriterion(benchmark::State& state)
{
    TimedIntoList(state, [] { return SearchWorkerArchive(TheArchive().path, OneCriterion()); }, 1, kWorkers);
}
BENCHMARK(BM_SearchIntoListOneCriterion)->Unit(benchmark::kMillisecond);

void BM_SearchIntoListNoCriterion(benchmark::State& state)
{
    TimedIntoList(state, [] { return SearchWorkerArchive(TheArchive().path, {}); }, kWorkers, kWorkers);
}
BENCHMARK(BM_SearchIntoListNoCriterion)->Unit(benchmark::kMillisecond);

void BM_ContractsDueIntoList(benchmark::State& state)
{
    TimedIntoList(state, [] { return ContractsDueLines(TheArchive().path, kToday); }, 1, kWorkers - 1);
}
BENCHMARK(BM_ContractsDueIntoList)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksInApplication(argc, argv);
}
