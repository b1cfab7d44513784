// The worker search and the contracts due list over a worker archive of
// 100,000 workers (404 MB), and also of 1,000,000 (4 GB) with
// QUIRENDOLA_BENCH_LARGE=1, each pass set against a plain read of the same
// file made right before it: the scan alone, and from opening the file to a
// filled, sorted list box on screen; and the peak memory of each list filled
// as the first list of a fresh process.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <string>

#include <QApplication>
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QTemporaryDir>

#include "common/HeapTuning.h"
#include "common/ListScan.h"
#include "common/RecordLayout.h"
#include "workers/WorkerLists.h"
#include "workers/WorkerRecord.h"
#include "support/BenchApplication.h"
#include "support/BenchList.h"
#include "support/BenchRegister.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QDate kToday(2024, 6, 15);

// The small archive that memory runs set the larger ones against.
constexpr int kFewWorkers = 1000;

struct TempArchive
{
    QTemporaryDir dir;
    QString path = dir.filePath(u"Tarvolenzi.pro"_s);
};

// Written one record at a time, as the worker card appends: a file written so
// reads back from the cache as the user's does.
std::unique_ptr<TempArchive> WriteArchive(int workers)
{
    static const QString surnames[] = {u"Rossi"_s, u"Bianchi"_s, u"Esposito"_s, u"Romano"_s, u"Colombo"_s,
                                       u"Ricci"_s, u"Marino"_s, u"Greco"_s, u"Bruno"_s, u"Gallo"_s};
    static const QString duties[] = {u"Tecnico"_s, u"Addetto alle pulizie"_s, u"Magazziniere"_s,
                                     u"Autista"_s, u"Responsabile di cantiere"_s};
    auto a = std::make_unique<TempArchive>();
    WriteRecords(a->path, WorkerRecordLayout(), workers, [](int i, Record& w) {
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
    });
    return a;
}

// One archive per size, written on first use and kept for the whole run.
const QString& TheArchive(int workers)
{
    static std::map<int, std::unique_ptr<TempArchive>> archives;
    std::unique_ptr<TempArchive>& archive = archives[workers];
    if (!archive)
        archive = WriteArchive(workers);
    return archive->path;
}

WorkerCriteria OneCriterion()
{
    WorkerCriteria criteria;
    criteria[0] = u"ross"_s; // surname: one worker in ten
    return criteria;
}

// The lists measured, each with the number of lines it must list.
enum class List { SearchOneCriterion, SearchNoCriterion, ContractsDue };

ListScan Scan(List list, const QString& path)
{
    switch (list) {
    case List::SearchOneCriterion:
        return SearchWorkerArchive(path, OneCriterion());
    case List::SearchNoCriterion:
        return SearchWorkerArchive(path, {});
    case List::ContractsDue:
        return ContractsDueLines(path, kToday);
    }
    std::abort();
}

struct Bounds
{
    qsizetype atLeast;
    qsizetype atMost;
};

Bounds Expected(List list, qsizetype workers)
{
    switch (list) {
    case List::SearchNoCriterion:
        return {workers, workers};
    case List::SearchOneCriterion:
    case List::ContractsDue:
        return {1, workers - 1};
    }
    std::abort();
}

void Check(const ListScan& found, Bounds bounds)
{
    if (found.failed || found.lines.size() < bounds.atLeast || found.lines.size() > bounds.atMost)
        std::abort();
}

// Every record read through the record file and nothing done with it: what
// the scans cost before they look at a record.
void BM_RecordsOnly(benchmark::State& state)
{
    const QString& path = TheArchive(int(state.range(0)));
    auto nothing = [](const Record&) { return false; };
    MeasureBesidePlainRead(state, path, [&] {
        const ListScan found = ScanRecordFile(path, WorkerRecordLayout(), nothing, BuildFindLine);
        Check(found, {0, 0});
        return found.lines.size();
    });
}

// The scan alone: from opening the file to the lines in hand. The lines are
// freed after the clock stops, as the window frees them only when it closes.
void BM_Scan(benchmark::State& state, List list)
{
    const int workers = int(state.range(0));
    const QString& path = TheArchive(workers);
    ListScan found;
    MeasureBesidePlainRead(
        state, path,
        [&] {
            found = Scan(list, path);
            Check(found, Expected(list, workers));
            return found.lines.size();
        },
        [&] { found = {}; });
}

// What the window does: the scan, then the lines sorted once into the list
// box, shown on its page.
void BM_IntoList(benchmark::State& state, List list)
{
    const int workers = int(state.range(0));
    const QString& path = TheArchive(workers);
    const Bounds bounds = Expected(list, workers);
    PlainRead(path); // warm the cache like the scans after it
    ListPage page;
    MeasureBesidePlainRead(state, path,
                           [&] { return page.show([&] { return Scan(list, path); }, bounds.atLeast, bounds.atMost); });
}

// The peak memory of the list, per line listed, as the first list of a run
// of this program of its own (see main).
void BM_Memory(benchmark::State& state, List list)
{
    const QString& path = TheArchive(int(state.range(0)));
    const QString& few = TheArchive(kFewWorkers);
    const QString which = QString::number(int(list));
    for (auto _ : state)
        SetMemoryCounters(state, MeasurePeakGrowth({u"--peak-memory"_s, which, path}),
                          MeasurePeakGrowth({u"--peak-memory"_s, which, few}));
}

void RegisterBenchmarks()
{
    struct Named
    {
        const char* name;
        List list;
    };
    const Named lists[] = {{"SearchOneCriterion", List::SearchOneCriterion},
                           {"SearchNoCriterion", List::SearchNoCriterion},
                           {"ContractsDue", List::ContractsDue}};
    for (const int workers : RegisterSizes()) {
        // The archive is written before any clock starts.
        SetRounds(benchmark::RegisterBenchmark("BM_RecordsOnly", BM_RecordsOnly)
                      ->Arg(workers)->Unit(benchmark::kMillisecond), workers);
        for (const Named& l : lists)
            SetRounds(benchmark::RegisterBenchmark((std::string("BM_Scan") + l.name).c_str(),
                                                   BM_Scan, l.list)
                          ->Arg(workers)->Unit(benchmark::kMillisecond), workers);
        for (const Named& l : lists)
            SetRounds(benchmark::RegisterBenchmark((std::string("BM_IntoList") + l.name).c_str(),
                                                   BM_IntoList, l.list)
                          ->Arg(workers)->Unit(benchmark::kMillisecond), workers);
        for (const Named& l : {lists[1], lists[2]})
            benchmark::RegisterBenchmark((std::string("BM_Memory") + l.name).c_str(), BM_Memory,
                                         l.list)
                ->Arg(workers)->Iterations(1)->Unit(benchmark::kMillisecond);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && qstrcmp(argv[1], "--peak-memory") == 0) {
        KeepFreedHeap();
        QApplication app(argc, argv);
        const List list = List(QByteArray(argv[2]).toInt());
        const QString path = QString::fromLocal8Bit(argv[3]);
        ListPage page;
        ShowMainWindowStandIn();
        return ReportPeakGrowth([&] {
            ListedLines listed;
            page.show([&] { return Scan(list, path); }, 1, std::numeric_limits<qsizetype>::max(), &listed);
            return listed;
        });
    }
    RegisterBenchmarks();
    return RunBenchmarksInApplication(argc, argv);
}
