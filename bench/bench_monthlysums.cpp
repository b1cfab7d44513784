// The monthly pay sums over a year's register of 100,000 work cards (291 MB),
// beside a plain read of the same file: once through the record file, record
// by record, as any whole-file reader must, and once as raw blocks. The sums
// should cost at most half as much again as the record-by-record read.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include "common/RecordFile.h"
#include "common/RecordLayout.h"
#include "pay/MonthlySums.h"
#include "register/WorkRecord.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kRecords = 100000;

struct Register
{
    QTemporaryDir dir;
    QString path;
};

// Three years mixed as a register never is, so that both the counted and the
// passed-over paths are taken: two cards in three belong to 2024.
const Register& TheRegister()
{
    static const std::unique_ptr<Register> reg = [] {
        auto r = std::make_unique<Register>();
        r->path = r->dir.filePath(u"2024.lav"_s);
        Record card(WorkRecordLayout());
        QFile file(r->path);
        if (!file.open(QIODevice::WriteOnly)) {
            std::fprintf(stderr, "cannot create %s\n", qPrintable(r->path));
            std::abort();
        }
        QByteArray chunk;
        for (int i = 0; i < kRecords; ++i) {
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
            chunk += card.bytes();
            if (chunk.size() >= (1 << 20) || i == kRecords - 1) {
                if (file.write(chunk) != chunk.size())
                    std::abort();
                chunk.clear();
            }
        }
        return r;
    }();
    return *reg;
}

void BM_PlainRecordRead(benchmark::State& state)
{
    const Register& reg = TheRegister();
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
    const Register& reg = TheRegister();
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (auto _ : state) {
        QFile file(reg.path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            std::abort();
        qint64 total = 0;
        for (qint64 got; (got = file.read(block.data(), block.size())) > 0;)
            total += got;
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_MonthlySums(benchmark::State& state)
{
    const Register& reg = TheRegister();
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
