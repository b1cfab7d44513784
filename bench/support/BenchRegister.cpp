/*
 * Shared benchmark helpers: writing record files, a plain unbuffered read that timed passes are
 * set against, median-based reporting of those pairs, and peak memory measured in a child process.
 * TimeBesidePlainRead pairs one plain-read time with one pass time per round in Rounds, and
 * Rounds::report turns the pairs into counters. MeasurePeakGrowth reruns this executable with the
 * given arguments; the benchmark mains answer by calling ReportPeakGrowth, and the parent parses
 * its three printed numbers.
 */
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
#include "workers/WorkerRecord.h"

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
    // Lines are scanned until one parses as VmHWM, which the kernel gives in KiB. If no line
    // matches, kib stays at -1 and the function aborts.
    while (std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "VmHWM: %ld kB", &kib) == 1)
            break;
    std::fclose(status);
    if (kib < 0)
        std::abort();
    return kib * 1024L;
}

} // namespace

void WriteRecords(const QString& path, const RecordLayout& layout, int count, const CardFill& fill)
{
    // One Record is reused for every record, so a field that fill leaves unset keeps the value it
    // had in the previous record.
    Record card(layout);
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

void WriteRegister(const QString& path, int count, const CardFill& fill)
{
    WriteRecords(path, WorkRecordLayout(), count, fill);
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
        // read() returns 0 at end of file and -1 on error, and both end the loop, so an error
        // shows only as a short total.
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
    // If the variable is unset, empty or "0", only the 100,000 size is used; any other value adds
    // 1,000,000.
    if (large.isEmpty() || large == "0")
        return {100000};
    return {100000, 1000000};
}

benchmark::internal::Benchmark* SetRounds(benchmark::internal::Benchmark* b, int records)
{
    // Sizes above 100,000 records get a fixed 5 rounds; smaller ones run as many rounds as fit in
    // at least one second.
    return records > 100000 ? b->Iterations(5) : b->MinTime(1.0);
}

double Median(std::vector<double> figures)
{
    if (figures.empty())
        return 0;
    // nth_element puts the upper middle value at middle with nothing larger before it, so for an
    // even count the largest value before it is the lower middle one. For example, {4, 1, 3, 2}
    // gives 3 and 2, and so a median of 2.5.
    const auto middle = figures.begin() + std::ptrdiff_t(figures.size() / 2);
    std::nth_element(figures.begin(), middle, figures.end());
    if (figures.size() % 2 != 0)
        return *middle;
    return (*middle + *std::max_element(figures.begin(), middle)) / 2;
}

void Rounds::add(double referenceSeconds, double passSeconds)
{
    m_references.push_back(referenceSeconds);
    m_passes.push_back(passSeconds);
}

void Rounds::report(benchmark::State& state, const std::string& reference) const
{
    if (m_passes.empty())
        return;
    // Each round's ratio is its own pass time over its own reference time. The median of these
    // ratios is reported, not the ratio of the two medians.
    std::vector<double> ratios(m_passes.size());
    for (std::size_t i = 0; i < ratios.size(); ++i)
        ratios[i] = m_passes[i] / m_references[i];
    state.counters["ms"] = Median(m_passes) * 1e3;
    state.counters[reference + "_ms"] = Median(m_references) * 1e3;
    state.counters["x_" + reference] = Median(ratios);
    state.counters["x_" + reference + "_min"] = *std::min_element(ratios.begin(), ratios.end());
    state.counters["x_" + reference + "_max"] = *std::max_element(ratios.begin(), ratios.end());
    state.counters["rounds"] = double(ratios.size());
}

void TimeBesidePlainRead(benchmark::State& state, const QString& path, const std::function<void()>& pass,
                         const std::function<void()>& afterPass)
{
    Rounds rounds;
    for (auto _ : state) {
        state.PauseTiming();
        // The plain read runs right before the pass and outside the library's clock, so the pass
        // finds the file as warm as the read left it.
        const double plain = Seconds([&] { PlainRead(path); });
        state.ResumeTiming();
        rounds.add(plain, Seconds(pass));
        if (afterPass) {
            state.PauseTiming();
            afterPass();
            state.ResumeTiming();
        }
    }
    rounds.report(state, "plain_read");
}

void MeasureBesidePlainRead(benchmark::State& state, const QString& path, const std::function<qsizetype()>& pass,
                            const std::function<void()>& afterPass)
{
    qsizetype lines = 0;
    TimeBesidePlainRead(state, path, [&] { lines = pass(); }, afterPass);
    state.counters["lines"] = double(lines);
}

PeakGrowth MeasurePeakGrowth(const QStringList& childArguments)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), childArguments);
    // This waits with no time limit; a crash or a nonzero exit in the child aborts the parent too.
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        std::abort();
    const QStringList figures = QString::fromLatin1(child.readAllStandardOutput()).trimmed().split(u' ');
    PeakGrowth growth;
    bool ok[3] = {};
    if (figures.size() == 3) {
        growth.bytes = figures[0].toDouble(&ok[0]);
        growth.lines = figures[1].toDouble(&ok[1]);
        growth.chars = figures[2].toDouble(&ok[2]);
    }
    // Anything other than three numbers, or zero lines listed, aborts here. This keeps the line
    // counts above zero for the divisions in SetMemoryCounters.
    if (!ok[0] || !ok[1] || !ok[2] || growth.lines <= 0)
        std::abort();
    return growth;
}

int ReportPeakGrowth(const std::function<ListedLines()>& fill)
{
    // The resident size is taken before the peak is reset, so the printed figure is how far the
    // fill raised the peak above the size at its start.
    const long before = ResidentBytes();
    ResetPeakResident();
    const ListedLines listed = fill();
    std::printf("%ld %lld %lld\n", PeakResidentBytes() - before, static_cast<long long>(listed.lines),
                static_cast<long long>(listed.chars));
    return 0;
}

ListedLines Counted(const QStringList& lines)
{
    ListedLines counted{lines.size(), 0};
    for (const QString& line : lines)
        counted.chars += line.size();
    return counted;
}

void SetMemoryCounters(benchmark::State& state, const PeakGrowth& many, const PeakGrowth& few)
{
    state.counters["peak_bytes_per_line"] = many.bytes / many.lines;
    // QString stores UTF-16, two bytes per character, so this is the bare text's share of each
    // line.
    state.counters["text_bytes_per_line"] = 2 * many.chars / many.lines;
    // The small run's figures are subtracted so that the process's fixed costs drop out. For
    // example, 50,000,000 bytes for 100,000 lines against 2,000,000 bytes for 1,000 lines gives
    // 48,000,000 / 99,000, about 485 bytes per added line.
    state.counters["bytes_per_added_line"] = (many.bytes - few.bytes) / (many.lines - few.lines);
    state.counters["lines"] = many.lines;
}

void SampleWorker(int i, Record& w)
{
    using namespace Qt::Literals::StringLiterals;
    w.setField(WorkerField::Cognome, u"D'Amico"_s);
    // Several fields vary with i so that records differ: i = 42 gives Nome "Niccolò 42",
    // PartitaIva "00000000042" and Scadenza "15/06/2025".
    w.setField(WorkerField::Nome, u"Niccolò "_s + QString::number(i % 97));
    w.setField(WorkerField::CodFisc, u"DMCNCC80A01D704X"_s);
    w.setField(WorkerField::PartitaIva, u"0%1"_s.arg(i, 10, 10, QChar(u'0')));
    w.setField(WorkerField::Disponibilita, u"Dal lunedì al venerdì, dalle 8 alle 17"_s);
    w.setField(WorkerField::Recapito, u"+39 333 1234567"_s);
    w.setField(WorkerField::Equipaggiamento, u"Scarpe antinfortunistiche, casco & guanti"_s);
    w.setField(WorkerField::Note, u"Nota più lunga del solito, con € e accenti. "_s.repeated(i % 5));
    w.setField(WorkerField::Mansione, u"Tecnico"_s);
    w.setField(WorkerField::Categoria, u"Operai"_s);
    w.setField(WorkerField::TipoContratto, u"Tempo determinato"_s);
    w.setField(WorkerField::Scadenza, u"%1/06/2025"_s.arg(i % 28 + 1, 2, 10, QChar(u'0')));
    w.setField(WorkerField::Preavviso, QString::number(i % 60));
    w.setField(WorkerField::Totale, u"12000,00"_s);
    w.setField(WorkerField::Rata, u"1000,00"_s);
}
