// The pay summary over a year's register of 100,000 work cards (291 MB), and
// also of 1,000,000 (2.9 GB) with QUIRENDOLA_BENCH_LARGE=1: the whole year for
// every worker, one worker in a hundred, and a single day. Each is timed as the
// core pass alone and as the window end to end (offscreen: built, shown, list
// filled, closed), each pass right after a plain read of the same file, the
// ratio taken round by round. The peak memory of the window filled with the
// whole year is measured per line, as the first list of a fresh process. Each
// whole-year total is checked against the exact sum of the amounts written.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

#include <QAbstractItemModel>
#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QString>

#include "common/HeapTuning.h"
#include "common/RecordLayout.h"
#include "common/TextRules.h"
#include "pay/PaySummary.h"
#include "pay/TfrmMenuRiepilogoPagamenti.h"
#include "pay/TfrmRiepPagamenti.h"
#include "register/WorkRecord.h"
#include "support/BenchList.h"
#include "support/BenchRegister.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kFewCards = 1000;   // the register memory runs set the larger ones against
constexpr int kWorkers = 100;      // one filter code matches 1% of the cards

QString TaxCode(int worker) { return u"RSSMRA80A01H5%1"_s.arg(worker, 2, 10, QChar(u'0')) + u'U'; }

struct Register : TempRegister
{
    long long cents = 0;   // the exact sum of every amount written
    double running = 0;    // the same amounts added as a running double
};

// One register per size, written on first use and kept for the whole run.
Register& TheRegister(int records)
{
    static std::map<int, std::unique_ptr<Register>> registers;
    std::unique_ptr<Register>& reg = registers[records];
    if (!reg) {
        auto r = std::make_unique<Register>();
        const QDate first(2024, 1, 1);
        unsigned state = 12345;
        WriteRegister(r->path, records, [&](int i, Record& card) {
            state = state * 1103515245u + 12345u;
            const long long cents = (state >> 8) % 200000; // 0,00 to 1999,99
            const QString amount = u"%1,%2"_s.arg(cents / 100).arg(cents % 100, 2, 10, QChar(u'0'));
            r->cents += cents;
            r->running += *TextToNumber(amount);
            const int worker = i % kWorkers;
            card.setField(WorkField::Cognome, u"Cognome%1"_s.arg(worker));
            card.setField(WorkField::Nome, u"Nome%1"_s.arg(worker));
            card.setField(WorkField::CodFisc, TaxCode(worker));
            card.setField(WorkField::Recapito, u"333 12345%1"_s.arg(worker, 2, 10, QChar(u'0')));
            card.setField(WorkField::Data, DateToText(first.addDays((i * 7) % 366)));
            card.setField(WorkField::Luogo, u"Sede operativa di Città"_s);
            card.setField(WorkField::Attivita,
                          u"Attività %1 svolta nel giorno, descritta per esteso "_s.arg(i % 997).repeated(3));
            card.setField(WorkField::OraInizio, u"08:00"_s);
            card.setField(WorkField::OraFine, u"17:30"_s);
            card.setField(WorkField::TotOre, u"9,50"_s);
            card.setField(WorkField::CompensoOra, u"12,00"_s);
            card.setField(WorkField::TotDovuto, amount);
            card.setField(WorkField::Note, u"Nota "_s.repeated(i % 40));
            card.setField(WorkField::Incompleto, i % 7 ? IncompletoNo : IncompletoSi);
        });
        reg = std::move(r);
    }
    return *reg;
}

struct Scenario
{
    const char* name;
    QString filter;
    QString start;
    QString end;
};

const Scenario kScenarios[] = {
    {"whole_year", QString(), u"01/01/2024"_s, u"31/12/2024"_s},
    {"one_worker_in_100", TaxCode(42), u"01/01/2024"_s, u"31/12/2024"_s},
    {"one_day", QString(), u"15/06/2024"_s, u"15/06/2024"_s},
};

qsizetype Lines(const PaySummary& summary) { return summary.lines.size(); }
qsizetype Lines(qsizetype lines) { return lines; }

// Each pass right after a plain read of the same file, the ratio taken round
// by round (see TimeBesidePlainRead). What the pass hands back is let go
// after the clock stops: the window keeps the lines as long as it is open.
template <typename Pass>
void Measure(benchmark::State& state, Pass pass)
{
    const QString path = TheRegister(int(state.range(1))).path;
    decltype(pass()) result{};
    qsizetype lines = 0;
    TimeBesidePlainRead(
        state, path, [&] { result = pass(); },
        [&] {
            lines = Lines(result);
            result = {};
        });
    state.counters["lines"] = double(lines);
}

void BM_SummaryCore(benchmark::State& state)
{
    const Scenario& s = kScenarios[state.range(0)];
    state.SetLabel(s.name);
    Register& reg = TheRegister(int(state.range(1)));
    Measure(state, [&] {
        PaySummary summary = BuildPaySummary({s.filter, reg.path, s.start, s.end});
        if (!summary.complete)
            std::abort();
        return summary;
    });
}

// The summary window as the selection window opens it for `s` on `path`:
// built, shown, filled, then closed; hands back how many lines it listed.
qsizetype OpenSummary(const Scenario& s, const QString& path, qsizetype* chars = nullptr)
{
    TfrmMenuRiepilogoPagamenti* selection = frmMenuRiepilogoPagamenti;
    selection->txtTipologia->setText(s.filter);
    selection->lblFile->setText(path);
    selection->lblDataInizio->setText(s.start);
    selection->lblDataFine->setText(s.end);
    auto summary = std::make_unique<TfrmRiepPagamenti>(selection);
    summary->show();
    QApplication::processEvents();
    const qsizetype lines = summary->lstRecords->model()->rowCount();
    if (chars) {
        // Read through the model, which hands out the lines themselves.
        *chars = 0;
        QAbstractItemModel* model = summary->lstRecords->model();
        for (int row = 0; row < lines; ++row)
            *chars += model->data(model->index(row, 0)).toString().size();
    }
    summary->closeWindow();
    summary.reset();
    return lines;
}

void BM_SummaryWindow(benchmark::State& state)
{
    const Scenario& s = kScenarios[state.range(0)];
    state.SetLabel(s.name);
    Register& reg = TheRegister(int(state.range(1)));
    Measure(state, [&] { return OpenSummary(s, reg.path); });
}

// The peak memory of the whole-year window, filled and open, per line, as the
// first list of a run of this program of its own (see main).
void BM_SummaryWindowMemory(benchmark::State& state)
{
    const Scenario& s = kScenarios[0];
    state.SetLabel(s.name);
    const QString path = TheRegister(int(state.range(1))).path;
    const QString few = TheRegister(kFewCards).path;
    for (auto _ : state)
        SetMemoryCounters(state, MeasurePeakGrowth({u"--peak-memory"_s, path}),
                          MeasurePeakGrowth({u"--peak-memory"_s, few}));
}

// The total of the whole year against the exact sum of what was written.
void CheckTotal(int records)
{
    Register& reg = TheRegister(records);
    const PaySummary summary = BuildPaySummary({QString(), reg.path, u"01/01/2024"_s, u"31/12/2024"_s});
    const QString exact = u"%1,%2"_s.arg(reg.cents / 100).arg(reg.cents % 100, 2, 10, QChar(u'0'));
    const QString running = NormalizeMoneyText(NumberToText(reg.running), 4);
    std::fprintf(stderr, "whole-year total %s, exact sum %s, running double %s, %lld lines\n",
                 qPrintable(summary.total), qPrintable(exact), qPrintable(running),
                 static_cast<long long>(summary.lines.size()));
    if (summary.total != exact || summary.lines.size() != records)
        std::abort();
}

} // namespace

void RegisterBenchmarks()
{
    for (const int records : RegisterSizes()) {
        for (int scenario = 0; scenario < int(std::size(kScenarios)); ++scenario) {
            for (auto* b : {benchmark::RegisterBenchmark("BM_SummaryCore", BM_SummaryCore),
                            benchmark::RegisterBenchmark("BM_SummaryWindow", BM_SummaryWindow)})
                SetRounds(b->Args({scenario, records})->Unit(benchmark::kMillisecond), records);
        }
        benchmark::RegisterBenchmark("BM_SummaryWindowMemory", BM_SummaryWindowMemory)
            ->Args({0, records})->Iterations(1)->Unit(benchmark::kMillisecond);
    }
}

int main(int argc, char** argv)
{
    KeepFreedHeap();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    frmMenuRiepilogoPagamenti = new TfrmMenuRiepilogoPagamenti;
    if (argc == 3 && qstrcmp(argv[1], "--peak-memory") == 0) {
        const QString path = QString::fromLocal8Bit(argv[2]);
        ShowMainWindowStandIn();
        return ReportPeakGrowth([&] {
            ListedLines listed;
            listed.lines = OpenSummary(kScenarios[0], path, &listed.chars);
            return listed;
        });
    }
    for (const int records : RegisterSizes())
        CheckTotal(records);
    RegisterBenchmarks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete frmMenuRiepilogoPagamenti;
    frmMenuRiepilogoPagamenti = nullptr;
    return 0;
}
