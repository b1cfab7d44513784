// A year's register of 100,000 work cards (291 MB), read three ways: the file
// alone in large blocks, every field of every record, and the three fields a
// pay summary looks at. Each pass is set against a plain read of the file
// made right before it, round by round.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include <QString>

#include "common/RecordFile.h"
#include "common/RecordLayout.h"
#include "register/WorkRecord.h"
#include "support/BenchRegister.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kRecords = 100000;

const TempRegister& TheRegister()
{
    static std::unique_ptr<TempRegister> reg = [] {
        auto r = std::make_unique<TempRegister>();
        WriteRegister(r->path, kRecords, [](int i, Record& card) {
            const QString n = QString::number(i);
            card.setField(WorkField::Cognome, u"Cognome"_s + n);
            card.setField(WorkField::Nome, u"Nome"_s + n);
            card.setField(WorkField::CodFisc, u"RSSMRA80A01H501"_s + QChar(u'A' + i % 26));
            card.setField(WorkField::Data, u"%1/%2/2024"_s.arg(i % 28 + 1, 2, 10, QChar(u'0'))
                                               .arg(i % 12 + 1, 2, 10, QChar(u'0')));
            card.setField(WorkField::Luogo, u"Sede operativa di Città"_s);
            card.setField(WorkField::Attivita, u"Attività svolta nel giorno, descritta per esteso "_s.repeated(3));
            card.setField(WorkField::OraInizio, u"08:00"_s);
            card.setField(WorkField::OraFine, u"17:30"_s);
            card.setField(WorkField::TotOre, u"9,50"_s);
            card.setField(WorkField::CompensoOra, u"12,00"_s);
            card.setField(WorkField::TotDovuto, u"114,00"_s);
            card.setField(WorkField::Note, u"Nota "_s.repeated(i % 40));
            card.setField(WorkField::Incompleto, i % 7 ? IncompletoNo : IncompletoSi);
        });
        return r;
    }();
    return *reg;
}

// Each pass right after a plain read of the same file, the ratio taken round
// by round (see TimeBesidePlainRead).
template <typename Pass>
void Timed(benchmark::State& state, Pass pass)
{
    const QString& path = TheRegister().path;
    PlainRead(path); // warm the cache like the passes after it
    qint64 bytes = 0;
    TimeBesidePlainRead(state, path, [&] { bytes += pass(); });
    state.SetBytesProcessed(bytes);
}

// A plain read beside a plain read: how far apart two rounds of the very same
// work fall on this machine, the noise every other ratio carries.
void BM_PlainRead(benchmark::State& state)
{
    const QString& path = TheRegister().path;
    Timed(state, [&] { return PlainRead(path); });
}

template <typename Fields>
qint64 Scan(const QString& path, Fields fields)
{
    const RecordLayout& layout = WorkRecordLayout();
    Record card(layout);
    RecordFile file;
    file.OpenOrCreate(path, layout.size());
    qint64 chars = 0;
    qint64 records = 0;
    while (!file.AtEnd()) {
        file.Read(card);
        chars += fields(card);
        ++records;
    }
    file.Close();
    benchmark::DoNotOptimize(chars);
    if (records != kRecords)
        std::abort();
    return records * layout.size();
}

void BM_DecodeEveryField(benchmark::State& state)
{
    const QString path = TheRegister().path;
    Timed(state, [&] {
        return Scan(path, [](const Record& card) {
            qint64 chars = 0;
            for (int f = 0; f < WorkField::Count; ++f)
                chars += card.field(f).size();
            return chars;
        });
    });
}

void BM_ScanThreeFields(benchmark::State& state)
{
    const QString path = TheRegister().path;
    Timed(state, [&] {
        return Scan(path, [](const Record& card) {
            return card.field(WorkField::Data).size() + card.field(WorkField::CodFisc).size()
                   + card.field(WorkField::TotDovuto).size();
        });
    });
}

} // namespace

BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ScanThreeFields)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DecodeEveryField)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
