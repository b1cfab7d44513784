#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include <QApplication>
#include <QDate>
#include <QWidget>

#include "common/ListLines.h"
#include "common/RecordLayout.h"
#include "common/ResultList.h"
#include "common/TextRules.h"
#include "register/RigaScheda.h"
#include "register/WorkRecord.h"
#include "support/BenchApplication.h"
#include "support/BenchTiming.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Unsorted lines shaped like the register's, as a search produces them: all
// different, scattered the same way at every count up to a million.
QStringList SearchLikeLines(int count)
{
    QStringList lines;
    lines.reserve(count);
    for (int i = 0; i < count; ++i) {
        const int k = int((quint64(i) * 2654435761u) % 1000003u);
        lines << PadColumn(u"Intervento %1 manutenzione"_s.arg(k), 44) + u" Data: "_s
                     + PadColumn(u"%1/03/2024"_s.arg(1 + k % 28, 2, 10, QChar(u'0')), 10)
                     + u"  "_s + PadColumn(u"Bianchi Anna %1"_s.arg(k), 28)
                     + u"  C.F. BNCNNA85B41F205X  Tel. 02 5550000      Tot. \u20AC 12,50"_s;
    }
    return lines;
}

// The lines a whole-year pay summary lists, built from cards like those of
// the pay summary benchmark: long stretches shared by many lines (a thousand
// activities, padded), then the date, the worker and the amount.
QStringList SummaryLikeLines(int count)
{
    Record card(WorkRecordLayout());
    const QDate first(2024, 1, 1);
    unsigned state = 12345;
    QStringList lines;
    lines.reserve(count);
    for (int i = 0; i < count; ++i) {
        state = state * 1103515245u + 12345u;
        const long long cents = (state >> 8) % 200000;
        const int worker = i % 100;
        card.setField(WorkField::Cognome, u"Cognome%1"_s.arg(worker));
        card.setField(WorkField::Nome, u"Nome%1"_s.arg(worker));
        card.setField(WorkField::CodFisc, u"RSSMRA80A01H5%1U"_s.arg(worker, 2, 10, QChar(u'0')));
        card.setField(WorkField::Recapito, u"333 12345%1"_s.arg(worker, 2, 10, QChar(u'0')));
        card.setField(WorkField::Data, DateToText(first.addDays((i * 7) % 366)));
        card.setField(WorkField::Attivita,
                      u"Attività %1 svolta nel giorno, descritta per esteso "_s.arg(i % 997).repeated(3));
        card.setField(WorkField::TotDovuto, u"%1,%2"_s.arg(cents / 100).arg(cents % 100, 2, 10, QChar(u'0')));
        lines << RigaScheda(card);
    }
    return lines;
}

// Sorting alone, as a list does it: the order of the lines, which themselves
// stay where they are. The figure at 1,000,000 lines is also given as a
// multiple of the one at 100,000: a sort that stays n log n grows about
// 12-fold (10 x log 10^6 / log 10^5).
double g_sort100k = 0;
double g_coldSort100k = 0;

void SortBenchmark(benchmark::State& state, const QStringList& lines, double& at100k, double& cold100k);

void BM_SortLines(benchmark::State& state)
{
    const int count = int(state.range(0));
    const QStringList lines = SearchLikeLines(count);
    SortBenchmark(state, lines, g_sort100k, g_coldSort100k);
}
BENCHMARK(BM_SortLines)->Arg(100000)->Arg(1000000)->MinTime(2.0)->Unit(benchmark::kMillisecond);

double g_summarySort100k = 0;
double g_coldSummarySort100k = 0;

void BM_SortSummaryLines(benchmark::State& state)
{
    SortBenchmark(state, SummaryLikeLines(int(state.range(0))), g_summarySort100k, g_coldSummarySort100k);
}
BENCHMARK(BM_SortSummaryLines)->Arg(100000)->Arg(1000000)->MinTime(2.0)->Unit(benchmark::kMillisecond);

// Pushes the lines out of every cache, as the scan that builds them does in
// the program: it streams the whole register through memory before the sort.
void EvictCaches()
{
    static std::vector<char> flood(256u << 20);
    static char value = 0;
    std::memset(flood.data(), ++value, flood.size());
    benchmark::DoNotOptimize(flood.data());
}

void SortBenchmark(benchmark::State& state, const QStringList& lines, double& at100k, double& cold100k)
{
    const qsizetype count = lines.size();
    double best = 1e9;
    double cold = 1e9;
    for (auto _ : state) {
        best = std::min(best, Seconds([&] { benchmark::DoNotOptimize(ListLineOrder(lines).data()); }));
        EvictCaches();
        cold = std::min(cold, Seconds([&] { benchmark::DoNotOptimize(ListLineOrder(lines).data()); }));
    }
    state.counters["best_ms"] = best * 1e3;
    state.counters["cold_ms"] = cold * 1e3;
    if (count == 100000) {
        at100k = best;
        cold100k = cold;
    } else if (count == 1000000 && at100k > 0) {
        state.counters["x_100k"] = best / at100k;
        state.counters["cold_x_100k"] = cold / cold100k;
    }
}

// Sorting once and showing every line in the list box, then emptying it as a
// window does on closing.
void BM_FillList(benchmark::State& state)
{
    const QStringList lines = SearchLikeLines(int(state.range(0)));
    QWidget page;
    page.resize(800, 500);
    QString lastFindKey;
    ResultList list(&page, lastFindKey);
    list.placeControls(QRect(0, 0, 800, 500));
    page.show();
    double clearing = 1e9;
    for (auto _ : state) {
        state.PauseTiming();
        QStringList copy = lines;
        copy.detach();
        state.ResumeTiming();
        list.fill(std::move(copy));
        QApplication::processEvents();
        benchmark::DoNotOptimize(list.count());
        clearing = std::min(clearing, Seconds([&] { list.clear(); }));
    }
    state.counters["clear_ms"] = clearing * 1e3;
}
BENCHMARK(BM_FillList)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Find-next with a key that no line holds: one whole pass.
void BM_FindNextNoMatch(benchmark::State& state)
{
    QStringList lines = SearchLikeLines(int(state.range(0)));
    SortListLines(lines);
    for (auto _ : state) {
        QString lastFindKey;
        benchmark::DoNotOptimize(FindNext(lines, -1, u"nessuna corrispondenza"_s, lastFindKey));
    }
}
BENCHMARK(BM_FindNextNoMatch)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksInApplication(argc, argv);
}
