// The monthly pay sums over a year's register of 100,000 work cards (291 MB),
// beside a plain read of the same file: once through the record file, record
// by record, as any whole-file reader must, and once as raw blocks. The sums
// should cost at most half as much again as the record-by-record read.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include <QString>

#include "common/RecordFile.h"
#include "common/RecordLayout.h"
#include "pay/MonthlySums.h"
#include "register/WorkRecord.h"
#include "support/BenchRegister.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kRecords = 100000;

// Three years mixed as a register never is, so that both the counted and the
// passed-over paths are taken: two cards in three belong to 2024.
const TempRegister& TheRegister()
{
    static const std::unique_ptr<TempRegister> reg = NewRegister(kRecords, [](int i, Record& card) {
        const QString n = QString::number(i);
        card.setField(WorkField::Cognome, u"Cognome"_s + n);
        card.setField(WorkField::Nome, u"Nome"_s + n);
        card.setField(WorkField::CodFisc, u"RSSMRA80A01H501"_s + QChar(u'A' + i % 26));
        card.setField(WorkField::Data, u"%1/%2/%3"_s.arg(i % 28 + 1, 2, 10, QChar(u'0'))
                                           .arg(i % 12 + 1, 2, 10, QChar(u'0'))
                                           .arg(i % 3 ? 2024 : 2023));
        card.setField(WorkField::Attivita, u"Attività svolta nel giorno, descritta per esteso "_s.repeated(3));
        card.setField(WorkField::TotOre, u"9,50"_s);
        card.setField(WorkField::CompensoOra, u"12,35"_s);
        card.setField(WorkField::TotDovuto, u"%1,%2"_s.arg(100 + i % 50).arg(i % 100, 2, 10, QChar(u'0')));
        card.setField(WorkField::Note, u"Nota "_s.repeated(i % 40));
        card.setField(WorkField::Incompleto, IncompletoNo);
    });
    return *reg;
}

void BM_PlainRecordRead(benchmark::State& state)
{
    const TempRegister& reg = TheRegister();
    const RecordLayout& layout = WorkRecordLayout();
    Record record(layout);
    for (auto _ : state) {
        RecordFile file;
        file.OpenOrCreate(reg.path, layout.size());
        qint64 n = 0;
        while (!file.AtEnd()) {
            file.Read(record);
            ++n;
        }
        file.Close();
        benchmark::DoNotOptimize(n);
        benchmark::DoNotOptimize(record.data());
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_RawBlockRead(benchmark::State& state)
{
    const TempRegister& reg = TheRegister();
    for (auto _ : state)
        benchmark::DoNotOptimize(PlainRead(reg.path));
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_MonthlySums(benchmark::State& state)
{
    const TempRegister& reg = TheRegister();
    for (auto _ : state) {
        const MonthlyPay pay = SumMonthlyPay(reg.path, u"2024"_s);
        if (!pay.complete)
            std::abort();
        benchmark::DoNotOptimize(pay.values);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

} // namespace

BENCHMARK(BM_RawBlockRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRecordRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MonthlySums)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
