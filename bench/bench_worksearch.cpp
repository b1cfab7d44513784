// The work search and the unfinished works list over a year's register of
// 100,000 cards, from opening the file to a filled, sorted list box, set
// against a plain read of the same file.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QListWidget>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>

#include "common/RecordLayout.h"
#include "common/ResultList.h"
#include "register/WorkRecord.h"
#include "register/WorkSearch.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kRecords = 100000;
constexpr qint64 kBlock = 1024 * 1024;

struct Register
{
    QTemporaryDir dir;
    QString path;
};

const Register& TheRegister()
{
    static const std::unique_ptr<Register> reg = [] {
        auto r = std::make_unique<Register>();
        r->path = r->dir.filePath(u"2024.lav"_s);
        const RecordLayout& layout = WorkRecordLayout();
        Record card(layout);
        QFile file(r->path);
        if (!file.open(QIODevice::WriteOnly)) {
            std::fprintf(stderr, "cannot create %s\n", qPrintable(r->path));
            std::abort();
        }
        const QString surnames[] = {u"Rossi"_s, u"Bianchi"_s, u"Esposito"_s, u"Romano"_s, u"Colombo"_s,
                                    u"Ricci"_s, u"Marino"_s, u"Greco"_s, u"Bruno"_s, u"Gallo"_s};
        const QString activities[] = {u"Manutenzione impianto elettrico"_s, u"Pulizia locali"_s,
                                      u"Inventario magazzino"_s, u"Assistenza clienti"_s,
                                      u"Montaggio scaffalature"_s, u"Collaudo rete"_s};
        QByteArray chunk;
        for (int i = 0; i < kRecords; ++i) {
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
            chunk += card.bytes();
            if (chunk.size() >= kBlock || i == kRecords - 1) {
                if (file.write(chunk) != chunk.size())
                    std::abort();
                chunk.clear();
            }
        }
        return r;
    }();
    return *reg;
}

qint64 PlainRead(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        std::abort();
    QByteArray block(kBlock, Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        const qint64 n = file.read(block.data(), kBlock);
        if (n <= 0)
            break;
        total += n;
        benchmark::DoNotOptimize(block.constData()[n - 1]);
    }
    return total;
}

double g_plainReadSeconds = 0;

// Times each pass itself and sets the best one against the best plain read.
template <typename Pass>
void Timed(benchmark::State& state, Pass pass)
{
    double best = 1e9;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        pass();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    state.counters["best_ms"] = best * 1e3;
    if (g_plainReadSeconds > 0)
        state.counters["x_plain_read"] = best / g_plainReadSeconds;
}

void BM_PlainRead(benchmark::State& state)
{
    const QString path = TheRegister().path;
    PlainRead(path); // warm the cache like the scans after it
    double best = 1e9;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(PlainRead(path));
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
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
    benchmark::DoNotOptimize(list.lstRecords->count());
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
        benchmark::DoNotOptimize(list.lstRecords->count());
    });
}
BENCHMARK(BM_IncompleteList)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
