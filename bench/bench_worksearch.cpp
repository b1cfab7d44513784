// The work search and the unfinished works list over a year's register of
// 100,000 cards, from opening the file to a filled, sorted list box, set
// against a plain read of the same file.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include <QListView>
#include <QString>
#include <QWidget>

#include "common/RecordLayout.h"
#include "common/ResultList.h"
#include "register/WorkRecord.h"
#include "register/WorkSearch.h"
#include "support/BenchApplication.h"
#include "support/BenchRegister.h"
#include "support/BenchTiming.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kRecords = 100000;

const TempRegister& TheRegister()
{
    static const std::unique_ptr<TempRegister> reg = NewRegister(kRecords, [](int i, Record& card) {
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
    });
    return *reg;
}

double g_plainReadSeconds = 0;

// Times each pass itself and sets the best one against the best plain read.
template <typename Pass>
void Timed(benchmark::State& state, Pass pass)
{
    const double best = BestSeconds(state, pass);
    state.counters["best_ms"] = best * 1e3;
    if (g_plainReadSeconds > 0)
        state.counters["x_plain_read"] = best / g_plainReadSeconds;
}

void BM_PlainRead(benchmark::State& state)
{
    const QString path = TheRegister().path;
    PlainRead(path); // warm the cache like the scans after it
    const double best = BestSeconds(state, [&] { benchmark::DoNotOptimize(PlainRead(path)); });
    g_plainReadSeconds = best;
    state.counters["best_ms"] = best * 1e3;
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);

// What the search button does: read and match every card, then sort the
// lines once and put them into the list box.
void SearchIntoList(const WorkCriteria& criteria, std::size_t expectAtLeast)
{
    QWidget page;
    QString lastFindKey;
    ResultList list(&page, lastFindKey);
    const WorkLines found = SearchWorkRegister(TheRegister().path, criteria);
    if (found.failed || std::size_t(found.lines.size()) < expectAtLeast)
        std::abort();
    list.fill(found.lines);
    benchmark::DoNotOptimize(list.lines().size());
}

// No criterion: every card of the year is listed.
void BM_WorkSearchEveryCard(benchmark::State& state)
{
    Timed(state, [] { SearchIntoList({}, kRecords); });
}
BENCHMARK(BM_WorkSearchEveryCard)->Unit(benchmark::kMillisecond);

// Three criteria that every card is tested on, a few hundred listed.
void BM_WorkSearchThreeCriteria(benchmark::State& state)
{
    WorkCriteria criteria;
    criteria[0] = u"/03/"_s;   // Data
    criteria[4] = u"ROSSI"_s;  // Cognome
    criteria[9] = u"nota"_s;   // Note
    Timed(state, [&criteria] { SearchIntoList(criteria, 1); });
}
BENCHMARK(BM_WorkSearchThreeCriteria)->Unit(benchmark::kMillisecond);

// The unfinished works list: one card in seven.
void BM_IncompleteList(benchmark::State& state)
{
    Timed(state, [] {
        QWidget page;
        QString lastFindKey;
        ResultList list(&page, lastFindKey);
        const WorkLines found = IncompleteWorkLines(TheRegister().path);
        if (found.failed || found.lines.isEmpty())
            std::abort();
        list.fill(found.lines);
        benchmark::DoNotOptimize(list.lines().size());
    });
}
BENCHMARK(BM_IncompleteList)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksInApplication(argc, argv);
}
