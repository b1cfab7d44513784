#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace benchmark {
class State;
}

class Record;

// A year's work register in a folder of its own, removed with it.
struct TempRegister
{
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("2024.lav"));
};

// Writes count work cards to path, card i filled in by fill, one write per
// card as the program appends them: the file's blocks then lie as they do in
// a real register, which reads back more slowly than one written in large
// blocks. Every call gets the same card, still holding what the call before
// set, so fill sets each field it uses on every card. Any failure ends the
// program: a benchmark over half a register means nothing.
using CardFill = std::function<void(int i, Record& card)>;
void WriteRegister(const QString& path, int count, const CardFill& fill);

// A new register of count cards, written as WriteRegister does, for a
// benchmark that keeps it for the whole run.
std::unique_ptr<TempRegister> NewRegister(int count, const CardFill& fill);

// Reads the whole file in 1 MiB blocks and hands back the bytes read: what
// every scan of the register is set against.
qint64 PlainRead(const QString& path);

// The register sizes the list benchmarks run at: 100,000 cards (291 MB), and
// also 1,000,000 (2.9 GB on disk) when QUIRENDOLA_BENCH_LARGE is set to
// anything but 0.
std::vector<int> RegisterSizes();

// Runs `pass` once per iteration, each time beside a plain read of `path`
// made in the same iteration, and sets the best of each, their ratio
// (x_plain_read) and the lines the pass listed as counters.
void MeasureBesidePlainRead(benchmark::State& state, const QString& path,
                            const std::function<qsizetype()>& pass);

// Peak memory while a list is filled, measured in a fresh run of the
// benchmark program itself, so that nothing an earlier benchmark allocated or
// loaded counts. The parent calls PeakGrowth with the arguments that make the
// child's main call ReportPeakGrowth, which runs `warmUp` once (code, fonts
// and caches loaded the first time are not counted), then `fill`, and reports
// how far the peak resident size rose above the resident size before `fill`,
// and how many lines `fill` listed (the high-water mark is set back first, so
// that an earlier peak does not count).
struct PeakGrowth
{
    double bytes = 0;
    double lines = 0;
};
PeakGrowth MeasurePeakGrowth(const QStringList& childArguments);
int ReportPeakGrowth(const std::function<void()>& warmUp, const std::function<qsizetype()>& fill);

// Sets the counters of a memory benchmark from the growth of a window filled
// with many lines and of the same window with few: peak_bytes_per_line is the
// whole growth over the lines; bytes_per_added_line leaves out what the window
// costs whatever it lists (its own widgets, its screen buffer), which weighs
// on the first figure at small sizes.
void SetMemoryCounters(benchmark::State& state, const PeakGrowth& many, const PeakGrowth& few);
