#include "support/BenchRegister.h"

#include <cstdio>
#include <cstdlib>

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>

#include "common/RecordLayout.h"
#include "register/WorkRecord.h"

namespace {

constexpr qint64 kBlock = 1024 * 1024;

} // namespace

void WriteRegister(const QString& path, int count, const CardFill& fill)
{
    Record card(WorkRecordLayout());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(path));
        std::abort();
    }
    QByteArray chunk;
    for (int i = 0; i < count; ++i) {
        fill(i, card);
        chunk += card.bytes();
        if (chunk.size() >= kBlock || i == count - 1) {
            if (file.write(chunk) != chunk.size())
                std::abort();
            chunk.clear();
        }
    }
}

std::unique_ptr<TempRegister> NewRegister(int count, const CardFill& fill)
{
    auto reg = std::make_unique<TempRegister>();
    WriteRegister(reg->path, count, fill);
    return reg;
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
