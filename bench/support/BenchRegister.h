#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

class Record;
class RecordLayout;

// A year's work register in a folder of its own, removed with it.
struct TempRegister
{
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("2024.lav"));
};

// Writes count records of `layout` to path, record i filled in by fill, one
// write per record as the program appends them: the file's blocks then lie as
// they do in a real register or archive, which reads back more slowly than
// one written in large blocks. Every call gets the same record, still holding
// what the call before set, so fill sets each field it uses on every record.
// Any failure ends the program: a benchmark over half a file means nothing.
using CardFill = std::function<void(int i, Record& card)>;
void WriteRecords(const QString& path, const RecordLayout& layout, int count, const CardFill& fill);

// Worker i of the archives the benchmarks write: most fields filled, the note
// of a length that varies from worker to worker.
void SampleWorker(int i, Record& worker);

// WriteRecords of count work cards.
void WriteRegister(const QString& path, int count, const CardFill& fill);

// A new register of count cards, written as WriteRegister does, for a
// benchmark that keeps it for the whole run.
std::unique_ptr<TempRegister> NewRegister(int count, const CardFill& fill);

// Reads the whole file in 1 MiB blocks and hands back the bytes read: what
// every scan of the register is set against.
qint64 PlainRead(const QString& path);

// The file sizes the list benchmarks run at: 100,000 records (a register of
// 291 MB, a worker archive of 404 MB), and also 1,000,000 (2.9 GB and 4 GB on
// disk) when QUIRENDOLA_BENCH_LARGE is set to anything but 0.
std::vector<int> RegisterSizes();

// How many rounds a benchmark over a file of `records` records runs: as many
// as fit in a second of passes at 100,000 (tens), five at a million, where a
// round with its plain read takes about a second.
benchmark::internal::Benchmark* SetRounds(benchmark::internal::Benchmark* b, int records);

// Times `pass` once per iteration, each time right after a plain read of
// `path` of its own, as a user who times the list and then copies the file
// would: the ratio of the two is taken round by round. Sets as counters the
// median of those ratios (x_plain_read) and their range (x_plain_read_min,
// x_plain_read_max), the median pass and plain read in milliseconds (ms,
// plain_read_ms) and the rounds run. The plain reads stand outside the
// benchmark's own time column, which is the passes' mean; so does
// `afterPass`, called after each pass to let go of what it built, as a
// window lets go of its lines only when it closes.
void TimeBesidePlainRead(benchmark::State& state, const QString& path, const std::function<void()>& pass,
                         const std::function<void()>& afterPass = {});

// TimeBesidePlainRead for a pass that lists lines: also sets `lines`, what
// the last pass listed.
void MeasureBesidePlainRead(benchmark::State& state, const QString& path,
                            const std::function<qsizetype()>& pass, const std::function<void()>& afterPass = {});

// A pass and the work it is set against, timed round by round, the
// reference right before the pass. report() sets as counters the median of
// the rounds' ratios (x_<reference>) and their range (x_<reference>_min,
// x_<reference>_max), the median reference in milliseconds
// (<reference>_ms), and the median pass (ms) and the rounds run.
class Rounds
{
public:
    void add(double referenceSeconds, double passSeconds);
    void report(benchmark::State& state, const std::string& reference) const;

private:
    std::vector<double> m_references;
    std::vector<double> m_passes;
};

// The middle value of the figures (the mean of the two middle ones for an
// even count); 0 for none.
double Median(std::vector<double> figures);

// Peak memory while a list is filled, measured in a fresh run of the
// benchmark program itself, so that nothing an earlier benchmark allocated or
// loaded counts. The parent calls MeasurePeakGrowth with the arguments that
// make the child's main call ReportPeakGrowth once the application is up;
// `fill` is then the first list of the process, as when the user opens a list
// window right after starting the program: nothing is warmed up before it, so
// what the first list loads (code, fonts, the style's caches) counts too.
// ReportPeakGrowth reports how far the peak resident size rose above the
// resident size before `fill` (the high-water mark is set back first, so
// that an earlier peak does not count), how many lines `fill` listed and how
// many characters they hold.
struct ListedLines
{
    qsizetype lines = 0;
    qsizetype chars = 0;
};
struct PeakGrowth
{
    double bytes = 0;
    double lines = 0;
    double chars = 0;
};
PeakGrowth MeasurePeakGrowth(const QStringList& childArguments);
int ReportPeakGrowth(const std::function<ListedLines()>& fill);

// The lines and characters of a list.
ListedLines Counted(const QStringList& lines);

// Sets the counters of a memory benchmark from the growth of the first list
// of a process with many lines and of the same with few:
// peak_bytes_per_line is the whole growth over the lines; text_bytes_per_line
// what the lines' characters themselves take (two bytes each), the part that
// only shorter lines would make smaller; bytes_per_added_line leaves out what
// the window costs whatever it lists (its own widgets, its screen buffer, the
// code and fonts the first list loads), which weighs on the first figure at
// small sizes.
void SetMemoryCounters(benchmark::State& state, const PeakGrowth& many, const PeakGrowth& few);
