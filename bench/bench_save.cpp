// A card saved to a worker archive of 1,000 workers, appended after the last
// record and written over a record in the middle, each save set round by
// round against the least a save that reaches the disk can cost: the same
// bytes written with one write() at the end, or one pwrite() in place, and an
// fdatasync(), to a file of its own of the same size. A save that waits for
// the disk pays mostly for its syncs, so the ratio tells what the save adds
// to them: at most three times the one sync, for an append and for an
// overwrite alike, since both sync their journal entry before the card so
// that a kill or a power cut leaves the card absent, old or new, and whole.
//
// The files lie in a folder made beside the executable, as the archives lie
// beside the program, since a file system kept in memory (tmpfs) makes every
// sync free and the ratios then say nothing of a disk: the folder's file
// system is printed first.
#include <benchmark/benchmark.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include "common/CardArchive.h"
#include "common/HeapTuning.h"
#include "common/RecordLayout.h"
#include "workers/WorkerRecord.h"
#include "support/BenchRegister.h"
#include "support/BenchTiming.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kRecords = 1000;
// The record written over, as the card shows its number (from 1).
constexpr qint64 kMiddle = kRecords / 2;
// A sync takes from a fraction of a millisecond to a few on a disk, and one
// round in a few is held up by whatever else the disk is doing: a median
// needs this many to stay put from run to run.
constexpr int kRounds = 200;

const QTemporaryDir* g_folder = nullptr;

[[noreturn]] void Fail(const char* what, const QString& path, int error = 0)
{
    std::fprintf(stderr, "%s: %s%s%s\n", what, qPrintable(path), error ? ": " : "", error ? std::strerror(error) : "");
    std::abort();
}

QString FileSystemName(const QString& folder)
{
    struct statfs info = {};
    if (::statfs(QFile::encodeName(folder).constData(), &info) != 0)
        Fail("cannot tell the file system", folder, errno);
    struct Known
    {
        std::uint32_t type;
        const char* name;
    };
    // From linux/magic.h and the file systems' own sources; not all of them
    // are in the header.
    static constexpr Known known[] = {
        {0xEF53, "ext4 (or ext2/ext3)"}, {0x58465342, "xfs"},   {0x9123683E, "btrfs"},
        {0x01021994, "tmpfs"},           {0x858458F6, "ramfs"}, {0x794C7630, "overlay"},
        {0x6969, "nfs"},                 {0xFF534D42, "cifs"},  {0xFE534D42, "smb2"},
        {0x65735546, "fuse"},            {0x01021997, "9p"},    {0x2FC12FC1, "zfs"},
        {0xF2F52010, "f2fs"},            {0xCA451A4E, "bcachefs"}, {0x4D44, "vfat"},
        {0x2011BAB0, "exfat"},           {0x5346544E, "ntfs"},  {0x73717368, "squashfs"},
    };
    const auto type = static_cast<std::uint32_t>(info.f_type);
    for (const Known& k : known)
        if (k.type == type)
            return QString::fromLatin1(k.name);
    return u"0x"_s + QString::number(type, 16);
}

// Flushes what is already written, so that neither side's first sync carries
// the thousand records the file was made with.
void SyncToDisk(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0)
        Fail("cannot sync", path, errno);
    ::close(fd);
}


struct SaveCase
{
    const char* reference; // the counters' name
    bool append;
};
constexpr SaveCase kAppend{"append_fdatasync", true};
constexpr SaveCase kOverwrite{"overwrite_fdatasync", false};

// The plain side keeps its file open for the whole run: what it costs is the
// write and the sync alone, the least any save that reaches the disk pays.
// The two sides take turns going first, so that neither always finds the
// disk just flushed by the other.
void BM_Save(benchmark::State& state, const SaveCase& c)
{
    QTemporaryDir folder(g_folder->filePath(u"run-XXXXXX"_s));
    if (!folder.isValid())
        Fail("cannot create a folder in", g_folder->path());
    const RecordLayout& layout = WorkerRecordLayout();
    const QString archive = folder.filePath(u"Tarvolenzi.pro"_s);
    const QString plain = folder.filePath(u"plain.pro"_s);
    WriteRecords(archive, layout, kRecords, SampleWorker);
    WriteRecords(plain, layout, kRecords, SampleWorker);
    SyncToDisk(archive);
    SyncToDisk(plain);
    SyncToDisk(folder.path());

    const int fd = ::open(QFile::encodeName(plain).constData(), O_WRONLY | O_CLOEXEC | (c.append ? O_APPEND : 0));
    if (fd < 0)
        Fail("cannot open", plain, errno);
    const qint64 size = layout.size();
    const off_t middle = off_t((kMiddle - 1) * size);

    Record card(layout);
    SampleWorker(kRecords, card);
    const QString position = c.append ? QString() : QString::number(kMiddle);
    qint64 saves = 0;
    const auto save = [&] {
        const SaveResult r = SaveToArchive(archive, position, card);
        ++saves;
        if (r.failed || r.number != (c.append ? kRecords + saves : kMiddle))
            Fail("the save failed or wrote elsewhere", archive);
    };
    const auto plainWrite = [&] {
        const ssize_t n = c.append ? ::write(fd, card.data(), size) : ::pwrite(fd, card.data(), size, middle);
        if (n != size || ::fdatasync(fd) != 0)
            Fail("cannot write", plain, errno);
    };
    // What only a run's first save pays (the file's blocks looked up, a
    // journal made) is not what a user saving card after card waits for.
    save();
    plainWrite();

    Rounds rounds;
    qint64 round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        // Each round's bytes differ from the last, as a card edited and saved again.
        card.setField(WorkerField::Note, u"Salvataggio n. "_s + QString::number(round));
        const bool plainFirst = round % 2 == 0;
        double plainSeconds = plainFirst ? Seconds(plainWrite) : 0;
        state.ResumeTiming();
        const double saveSeconds = Seconds(save);
        if (!plainFirst) {
            state.PauseTiming();
            plainSeconds = Seconds(plainWrite);
            state.ResumeTiming();
        }
        rounds.add(plainSeconds, saveSeconds);
    }
    ::close(fd);

    // Both sides wrote the same records at the same places.
    QFile a(archive);
    QFile p(plain);
    if (!a.open(QIODevice::ReadOnly) || !p.open(QIODevice::ReadOnly) || a.readAll() != p.readAll())
        Fail("the archive does not hold what the plain file holds", archive);
    rounds.report(state, c.reference);
}

} // namespace

BENCHMARK_CAPTURE(BM_Save, append, kAppend)->Iterations(kRounds)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Save, overwrite, kOverwrite)->Iterations(kRounds)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // As the program itself runs; a save needs no windows.
    KeepFreedHeap();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QTemporaryDir folder(QCoreApplication::applicationDirPath() + u"/bench_save-XXXXXX"_s);
    if (!folder.isValid())
        Fail("cannot create a folder beside", QCoreApplication::applicationFilePath());
    const QString fs = FileSystemName(folder.path());
    std::printf("Saving in %s (%s)%s\n", qPrintable(folder.path()), qPrintable(fs),
                fs == u"tmpfs"_s || fs == u"ramfs"_s ? ": kept in memory, syncs cost nothing here and the ratios "
                                                       "say nothing of a disk"
                                                     : "");
    std::fflush(stdout);
    g_folder = &folder;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
