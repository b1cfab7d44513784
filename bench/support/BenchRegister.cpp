#include "support/BenchRegister.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include "common/RecordLayout.h"
#include "register/WorkRecord.h"
#include "support/BenchTiming.h"

namespace {

constexpr qint64 kBlock = 1024 * 1024;

long ResidentBytes()
{
    long pages = 0;
    long resident = 0;
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm || std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
        std::abort();
    std::fclose(statm);
    return resident * sysconf(_SC_PAGESIZE);
}

// The peak resident size from here on: the kernel's high-water mark is set
// back to the resident size now, so that a peak reached earlier (start-up,
// the warm-up) cannot stand in for the one being measured.
void ResetPeakResident()
{
    std::FILE* refs = std::fopen("/proc/self/clear_refs", "w");
    if (!refs || std::fputs("5", refs) < 0 || std::fclose(refs) != 0)
        std::abort();
}

long PeakResidentBytes()
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        std::abort();
    char line[256];
    long kib = -1;
    while (std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "VmHWM: %ld kB", &kib) == 1)
            break;
    std::fclose(status);
    if (kib < 0)
        std::abort();
    return kib * 1024L;
}

} // namespace

void WriteRegister(const QString& path, int count, const CardFill& fill)
{
    Record card(WorkRecordLayout());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(path));
        std::abort();
    }
    for (int i = 0; i < count; ++i) {
        fill(i, card);
        const QByteArray& bytes = card.bytes();
        if (file.write(bytes) != bytes.size())
            std::abort();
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

std::vector<int> RegisterSizes()
{
    const QByteArray large = qgetenv("QUIRENDOLA_BENCH_LARGE");
    if (large.isEmpty() || large == "0")
        return {100000};
    return {100000, 1000000};
}

void MeasureBesidePlainRead(benchmark::State& state, const QString& path,
                            const std::function<qsizetype()>& pass)
{
    double best = 1e9;
    double plain = 1e9;
    qsizetype lines = 0;
    for (auto _ : state) {
        plain = std::min(plain, Seconds([&] { PlainRead(path); }));
        best = std::min(best, Seconds([&] { lines = pass(); }));
    }
    state.counters["best_ms"] = best * 1e3;
    state.counters["plain_read_ms"] = plain * 1e3;
    state.counters["x_plain_read"] = best / plain;
    state.counters["lines"] = double(lines);
}

PeakGrowth MeasurePeakGrowth(const QStringList& childArguments)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), childArguments);
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        std::abort();
    const QStringList figures = QString::fromLatin1(child.readAllStandardOutput()).split(u' ');
    PeakGrowth growth;
    bool bytesOk = false;
    bool linesOk = false;
    if (figures.size() == 2) {
        growth.bytes = figures[0].toDouble(&bytesOk);
        growth.lines = figures[1].trimmed().toDouble(&linesOk);
    }
    if (!bytesOk || !linesOk || growth.lines <= 0)
        std::abort();
    return growth;
}

int ReportPeakGrowth(const std::function<void()>& warmUp, const std::function<qsizetype()>& fill)
{
    warmUp();
    const long before = ResidentBytes();
    ResetPeakResident();
    const qsizetype lines = fill();
    std::printf("%ld %lld\n", PeakResidentBytes() - before, static_cast<long long>(lines));
    return 0;
}

void SetMemoryCounters(benchmark::State& state, const PeakGrowth& many, const PeakGrowth& few)
{
    state.counters["peak_bytes_per_line"] = many.bytes / many.lines;
    state.counters["bytes_per_added_line"] = (many.bytes - few.bytes) / (many.lines - few.lines);
    state.counters["lines"] = many.lines;
}
