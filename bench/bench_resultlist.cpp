#include <benchmark/benchmark.h>

#include <algorithm>

#include <QWidget>

#include "common/ListLines.h"
#include "common/ResultList.h"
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

// Sorting alone, on a fresh copy of the unsorted lines each time. The figure
// at 1,000,000 lines is also given as a multiple of the one at 100,000: a sort
// that stays n log n grows about 12-fold (10 x log 10^6 / log 10^5).
double g_sort100k = 0;

void BM_SortLines(benchmark::State& state)
{
    const int count = int(state.range(0));
    const QStringList lines = SearchLikeLines(count);
    double best = 1e9;
    for (auto _ : state) {
        state.PauseTiming();
        QStringList copy = lines;
        copy.detach();
        state.ResumeTiming();
        best = std::min(best, Seconds([&] { SortListLines(copy); }));
        state.PauseTiming();
        copy = {};
        state.ResumeTiming();
    }
    state.counters["best_ms"] = best * 1e3;
    if (count == 100000)
        g_sort100k = best;
    else if (count == 1000000 && g_sort100k > 0)
        state.counters["x_100k"] = best / g_sort100k;
}
BENCHMARK(BM_SortLines)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Sorting once and putting every line into the list box, then emptying it as
// a window does on closing.
void BM_FillList(benchmark::State& state)
{
    const QStringList lines = SearchLikeLines(int(state.range(0)));
    QWidget page;
    QString lastFindKey;
    ResultList list(&page, lastFindKey);
    double clearing = 1e9;
    for (auto _ : state) {
        state.PauseTiming();
        QStringList copy = lines;
        copy.detach();
        state.ResumeTiming();
        list.fill(std::move(copy));
        benchmark::DoNotOptimize(list.lines().size());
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
