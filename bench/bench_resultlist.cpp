#include <benchmark/benchmark.h>

#include <QListView>
#include <QWidget>

#include "common/ListLines.h"
#include "common/ResultList.h"
#include "support/BenchApplication.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Unsorted lines shaped like the register's, as a search produces them.
QStringList SearchLikeLines(int count)
{
    QStringList lines;
    lines.reserve(count);
    for (int i = 0; i < count; ++i) {
        const int k = int((quint64(i) * 2654435761u) % 100003u);
        lines << PadColumn(u"Intervento %1 manutenzione"_s.arg(k), 44) + u" Data: "_s
                     + PadColumn(u"%1/03/2024"_s.arg(1 + k % 28, 2, 10, QChar(u'0')), 10)
                     + u"  "_s + PadColumn(u"Bianchi Anna %1"_s.arg(k), 28)
                     + u"  C.F. BNCNNA85B41F205X  Tel. 02 5550000      Tot. \u20AC 12,50"_s;
    }
    return lines;
}

// Sorting once and putting every line into the list box.
void BM_FillList(benchmark::State& state)
{
    const QStringList lines = SearchLikeLines(int(state.range(0)));
    QWidget page;
    QString lastFindKey;
    ResultList list(&page, lastFindKey);
    for (auto _ : state) {
        list.fill(lines);
        benchmark::DoNotOptimize(list.lines().size());
    }
}
BENCHMARK(BM_FillList)->Arg(100000)->Unit(benchmark::kMillisecond);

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
