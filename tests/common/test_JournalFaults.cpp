#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <utility>

#include <dlfcn.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include "common/CardArchive.h"
#include "common/FileLock.h"
#include "common/ListScan.h"
#include "common/RecordFileSeam.h"
#include "common/RecordLayout.h"
#include "common/SaveJournal.h"
#include "support/CardGenerations.h"
#include "support/FileBytes.h"
#include "support/FolderSyncWatch.h"
#include "support/HeldLock.h"
#include "support/PowerCut.h"
#include "support/ShortWrite.h"
#include "support/TestFolder.h"
#include "workers/WorkerRecord.h"

using namespace Qt::Literals::StringLiterals;

// What the journal may drop or overwrite, and when a save is reported failed:
// a card whose save was killed, or whose sync failed, stays old or new and
// whole whatever comes after; a journal read that fails, a replaced archive,
// a name made anew or a failing close never cost a card.
//
// The system calls below stand in for the C library's in this program, so
// that a sync, a read, a look at a path or a close can be made to fail once,
// and the data syncs counted. Each does nothing of the kind until armed.

namespace {

struct Faults
{
    // fdatasync of `syncFd` fails with EIO this many more times.
    std::atomic<int> syncFd{-1};
    std::atomic<int> failedSyncs{0};
    // The next pread of a journal asking for this many bytes (or more than
    // the header, for -1) fails with EIO.
    std::atomic<qint64> journalReadBytes{0};
    // The next stat of a path fails with this error.
    std::atomic<int> statError{0};
    // The close of this handle closes it and then reports EIO.
    std::atomic<int> closeFd{-1};
    // statx tells no birth time, and one inode number for every file, as a
    // file system that hands a freed number to the next new file at once.
    std::atomic<bool> hideBirth{false};
    // The inode's generation the same for every file, too.
    std::atomic<bool> sameGeneration{false};
    // The files a data sync reached, by device and inode.
    std::set<std::pair<dev_t, ino_t>> synced;
};

Faults& faults()
{
    static Faults f;
    return f;
}

template <typename F>
F real(const char* name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

bool isJournal(int fd)
{
    char link[4096];
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = readlink(self.c_str(), link, sizeof link - 1);
    if (n <= 0)
        return false;
    link[n] = '\0';
    const std::string path(link);
    return path.size() > 8 && path.compare(path.size() - 8, 8, "-journal") == 0;
}

ssize_t faultyPread(ssize_t (*call)(int, void*, size_t, off_t), int fd, void* into, size_t n, off_t at)
{
    const qint64 armed = faults().journalReadBytes.load();
    if (armed != 0 && (armed < 0 ? qint64(n) > SaveJournal::kHeaderBytes : qint64(n) == armed) && isJournal(fd)) {
        faults().journalReadBytes = 0;
        errno = EIO;
        return -1;
    }
    return call(fd, into, n, at);
}

int faultyStat(int (*call)(const char*, struct stat*), const char* path, struct stat* info)
{
    if (const int error = faults().statError.exchange(0)) {
        errno = error;
        return -1;
    }
    return call(path, info);
}

} // namespace

extern "C" {
int TestFdatasync(int fd) __asm__("fdatasync");
ssize_t TestPread(int fd, void* into, size_t n, off_t at) __asm__("pread");
ssize_t TestPread64(int fd, void* into, size_t n, off_t at) __asm__("pread64");
int TestStat(const char* path, struct stat* info) __asm__("stat");
int TestStat64(const char* path, struct stat* info) __asm__("stat64");
int TestClose(int fd) __asm__("close");
int TestStatx(int dirfd, const char* path, int flags, unsigned mask, struct statx* info) __asm__("statx");
int TestIoctl(int fd, unsigned long request, void* argument) __asm__("ioctl");

int TestFdatasync(int fd)
{
    static const auto call = real<int (*)(int)>("fdatasync");
    if (fd == faults().syncFd && faults().failedSyncs > 0) {
        --faults().failedSyncs;
        errno = EIO;
        return -1;
    }
    const int rc = call(fd);
    struct stat info = {};
    if (rc == 0 && fstat(fd, &info) == 0)
        faults().synced.insert({info.st_dev, info.st_ino});
    return rc;
}

ssize_t TestPread(int fd, void* into, size_t n, off_t at)
{
    static const auto call = real<ssize_t (*)(int, void*, size_t, off_t)>("pread");
    return faultyPread(call, fd, into, n, at);
}

ssize_t TestPread64(int fd, void* into, size_t n, off_t at)
{
    static const auto call = real<ssize_t (*)(int, void*, size_t, off_t)>("pread64");
    return faultyPread(call, fd, into, n, at);
}

int TestStat(const char* path, struct stat* info)
{
    static const auto call = real<int (*)(const char*, struct stat*)>("stat");
    return faultyStat(call, path, info);
}

int TestStat64(const char* path, struct stat* info)
{
    static const auto call = real<int (*)(const char*, struct stat*)>("stat64");
    return faultyStat(call, path, info);
}

int TestClose(int fd)
{
    static const auto call = real<int (*)(int)>("close");
    const int rc = call(fd);
    int armed = fd;
    if (fd >= 0 && faults().closeFd.compare_exchange_strong(armed, -1) && rc == 0) {
        errno = EIO;
        return -1;
    }
    return rc;
}

int TestStatx(int dirfd, const char* path, int flags, unsigned mask, struct statx* info)
{
    static const auto call = real<int (*)(int, const char*, int, unsigned, struct statx*)>("statx");
    const int rc = call(dirfd, path, flags, mask, info);
    if (rc == 0 && faults().hideBirth) {
        info->stx_mask &= ~unsigned(STATX_BTIME);
        info->stx_ino = 12;
    }
    return rc;
}
int TestIoctl(int fd, unsigned long request, void* argument)
{
    static const auto call = real<int (*)(int, unsigned long, ...)>("ioctl");
    const int rc = call(fd, request, argument);
    if (rc == 0 && request == FS_IOC_GETVERSION && faults().sameGeneration)
        *static_cast<int*>(argument) = 7;
    return rc;
}
} // extern "C"

namespace {

const RecordLayout& Layout() { return WorkerRecordLayout(); }

// The cards a list of the whole archive shows, by generation (-1: mixed).
QList<int> Listed(const QString& archive)
{
    // As lines: a large file is listed in parts side by side.
    const ListScan scan = ScanRecordFile(
        archive, Layout(), [](const Record&) { return true; },
        [](const Record& r) { return QString::number(GenerationOf(QByteArray(r.data(), r.size()))); });
    QList<int> generations;
    for (const QString& line : scan.lines)
        generations.append(line.toInt());
    if (scan.failed)
        generations.append(-2);
    return generations;
}

// The cards on disk, whole ones by generation, anything else -1, and a
// partial one at the end -2.
QList<int> OnDisk(const QString& archive)
{
    const QByteArray bytes = ReadFileBytes(archive);
    const qint64 size = Layout().size();
    QList<int> generations;
    for (qint64 at = 0; at < bytes.size(); at += size)
        generations.append(at + size <= bytes.size() ? GenerationOf(bytes.mid(at, size)) : -2);
    return generations;
}

int Shown(const QString& archive, int number)
{
    Record shown(Layout());
    if (BrowseArchive(archive, BrowseStep::Next, QString::number(number - 1), shown).failed)
        return -2;
    return GenerationOf(shown.bytes());
}

bool SyncedSince(const QString& path)
{
    struct stat info = {};
    return ::stat(path.toLocal8Bit().constData(), &info) == 0 && faults().synced.count({info.st_dev, info.st_ino}) > 0;
}

// A save of `card` at `position` in a child stopped (SIGSTOP) at `stop`.
pid_t SaveStoppedThere(const QString& archive, const QString& position, int card, SaveStep stop)
{
    int stopped[2];
    if (pipe(stopped) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(stopped[0]);
        SetSaveStepHook([&](SaveStep step, const Unsynced&) {
            if (step != stop)
                return;
            const char here = 1;
            if (write(stopped[1], &here, 1) != 1)
                _exit(3);
            raise(SIGSTOP);
        });
        _exit(SaveToArchive(archive, position, Generation(card)).failed ? 4 : 2);
    }
    close(stopped[1]);
    char here = 0;
    const bool reached = child > 0 && read(stopped[0], &here, 1) == 1;
    close(stopped[0]);
    int status = 0;
    if (!reached || waitpid(child, &status, WUNTRACED) != child || !WIFSTOPPED(status))
        return -1;
    return child;
}

// The next save of a new card into an archive of cards 0, 1 and 2 goes
// through as card 4, and leaves those four cards whole and no entry.
void ExpectTheNextSaveAddsTheFourthCard(const QString& archive)
{
    const SaveResult next = SaveToArchive(archive, QString(), Generation(4));
    ASSERT_FALSE(next.failed);
    EXPECT_EQ(next.number, std::optional<qint64>(4));
    EXPECT_EQ(ReadFileBytes(archive), Cards({0, 1, 2, 4}));
    EXPECT_TRUE(JournalDropped(archive));
}

} // namespace

TEST(JournalFaults, AKilledCardStaysWholeThroughAPowerCutAtAnyStepOfTheNextSave)
{
    // A save killed right after its card's write leaves the card whole in
    // the cache and maybe torn on disk, its entry live. The next save, of
    // another card, is cut short by a power cut at each of its steps: the
    // killed card's bytes tear too unless a sync of the file has reached
    // them since. Whatever is left, the killed card reads old or new and
    // whole, and the save after that leaves it so on disk.
    struct Killed
    {
        const char* name;
        QString position;
        qint64 index;
        int before; // generation, -1 for none
    };
    const Killed killedSaves[] = {{"killed overwrite of card 2", u"2"_s, 1, 1}, {"killed append", QString(), 3, -1}};
    const QString nextSaves[] = {u"1"_s, QString()};
    const SaveStep steps[] = {SaveStep::StoppedSaveDropped, SaveStep::TailCut,       SaveStep::TailCutSynced,
                              SaveStep::FolderSynced,       SaveStep::JournalWritten, SaveStep::JournalSynced,
                              SaveStep::RecordWritten,      SaveStep::RecordSynced,  SaveStep::JournalDropped};
    for (const Killed& killed : killedSaves) {
        for (const QString& next : nextSaves) {
            for (const SaveStep stop : steps) {
                for (unsigned seed = 0; seed < 6; ++seed) {
                    SCOPED_TRACE(testing::Message() << killed.name << ", next save at '" << next.toStdString()
                                                    << "', power cut at step " << int(stop) << ", seed " << seed);
                    TestFolder folder;
                    const QString archive = folder.file(u"Tarvolenzi.pro"_s);
                    ASSERT_TRUE(WriteFileBytes(archive, Cards({0, 1, 2})));
                    ASSERT_EQ(SaveStoppedAt(archive, killed.position, Generation(3), SaveStep::RecordWritten,
                                            [](const Unsynced&) { return true; }),
                              0);

                    std::mt19937 random(seed);
                    faults().synced.clear(); // the next save's child counts its own
                    const int status = SaveStoppedAt(archive, next, Generation(4), stop, [&](const Unsynced& unsynced) {
                        Unsynced all = unsynced;
                        if (!SyncedSince(archive)) {
                            const int fd = open(archive.toLocal8Bit().constData(), O_RDWR);
                            const QByteArray before = killed.before < 0 ? QByteArray()
                                                                        : Generation(killed.before).bytes();
                            all.writes.insert(all.writes.begin(), UnsyncedWrite{fd, killed.index * Layout().size(),
                                                                                before, Generation(3).bytes()});
                        }
                        return PowerCut(all, random);
                    });
                    ASSERT_TRUE(status == 0 || status == 2) << "status " << status;
                    if (status == 2)
                        continue; // the save has no such step

                    // Every card whole; the killed one old or new, the next
                    // save's old or new.
                    const QList<int> listed = Listed(archive);
                    ASSERT_GE(listed.size(), 3);
                    ASSERT_FALSE(listed.contains(-1) || listed.contains(-2)) << "listed " << listed.size();
                    EXPECT_TRUE(listed[0] == 0 || listed[0] == 4);
                    EXPECT_EQ(listed[2], 2);
                    if (killed.before >= 0) {
                        EXPECT_TRUE(listed[1] == 1 || listed[1] == 3) << listed[1];
                        EXPECT_LE(listed.size(), 4);
                    } else {
                        EXPECT_EQ(listed[1], 1);
                        EXPECT_LE(listed.size(), 5);
                    }

                    // The save after: every card on disk as listed.
                    ASSERT_FALSE(SaveToArchive(archive, u"3"_s, Generation(5)).failed);
                    QList<int> expected = listed;
                    expected[2] = 5;
                    EXPECT_EQ(OnDisk(archive), expected);
                    EXPECT_TRUE(JournalDropped(archive));
                }
            }
        }
    }
}

TEST(JournalFaults, ACardWhoseSyncFailsIsUndoneBeforeTheSaveFails)
{
    // The card's sync fails: the user is told the save failed, and must
    // find the card as it was, whatever the next save does, whether or not
    // the undo can be synced at once.
    struct Case
    {
        const char* name;
        QString position;
        int failures;
    };
    for (const Case& c : {Case{"overwrite", u"2"_s, 1}, Case{"overwrite, the undo's sync failing too", u"2"_s, 2},
                          Case{"append", QString(), 1}, Case{"append, the undo's sync failing too", QString(), 2}}) {
        SCOPED_TRACE(c.name);
        TestFolder folder;
        const QString archive = folder.file(u"Tarvolenzi.pro"_s);
        ASSERT_TRUE(WriteFileBytes(archive, Cards({0, 1, 2})));
        SetSaveStepHook([&](SaveStep step, const Unsynced& unsynced) {
            if (step == SaveStep::RecordWritten) {
                faults().syncFd = unsynced.writes.back().fd;
                faults().failedSyncs = c.failures;
            }
        });
        const SaveResult saved = SaveToArchive(archive, c.position, Generation(3));
        SetSaveStepHook({});
        faults().syncFd = -1;
        EXPECT_TRUE(saved.failed);
        EXPECT_EQ(faults().failedSyncs, 0);

        EXPECT_EQ(Listed(archive), QList<int>({0, 1, 2}));
        EXPECT_EQ(Shown(archive, 2), 1);
        ExpectTheNextSaveAddsTheFourthCard(archive);
    }
}

TEST(JournalFaults, TwoSavesIntoTheOldAndTheNewArchiveNeverShareTheJournal)
{
    // A save stopped (before its entry, or after it) in the archive; a copy
    // is renamed over it, and another program saves into the copy, killed
    // with card 2 torn. The stopped save's entry and the other's are never
    // cleared or written over by the other program, and card 2 of the file
    // now at the path is mended.
    const ShortLockWait wait(std::chrono::milliseconds(300));
    for (const SaveStep stop : {SaveStep::JournalSynced, SaveStep::FolderSynced}) {
        SCOPED_TRACE(testing::Message() << "first save stopped at step " << int(stop));
        TestFolder folder;
        const QString archive = folder.file(u"Tarvolenzi.pro"_s);
        const QString copy = folder.file(u"copia.pro"_s);
        ASSERT_TRUE(WriteFileBytes(archive, Cards({0, 1, 2})));
        ASSERT_TRUE(WriteFileBytes(copy, Cards({0, 1, 2})));
        const pid_t first = SaveStoppedThere(archive, QString(), 3, stop);
        ASSERT_GT(first, 0);
        ASSERT_EQ(std::rename(copy.toLocal8Bit().constData(), archive.toLocal8Bit().constData()), 0);
        const QByteArray journal = ReadFileBytes(JournalOf(archive));

        const auto tornSave = [&] {
            return SaveStoppedAt(archive, u"2"_s, Generation(5), SaveStep::RecordWritten,
                                 [](const Unsynced& unsynced) { return TearForCertain(unsynced.writes.back()); });
        };
        // Held up by the stopped save, the other program's save fails.
        EXPECT_EQ(tornSave(), 4);
        EXPECT_EQ(ReadFileBytes(JournalOf(archive)), journal);
        EXPECT_EQ(ReadFileBytes(archive), Cards({0, 1, 2}));

        // The stopped save goes on into the old file, and says so.
        kill(first, SIGCONT);
        EXPECT_EQ(ExitStatus(first), 4);
        EXPECT_EQ(Listed(archive), QList<int>({0, 1, 2}));

        // Now the other program's save gets through to card 2, and is killed.
        ASSERT_EQ(tornSave(), 0);
        EXPECT_EQ(Shown(archive, 2), 1);
        ASSERT_FALSE(SaveToArchive(archive, QString(), Generation(4)).failed);
        EXPECT_EQ(ReadFileBytes(archive), Cards({0, 1, 2, 4}));
        EXPECT_TRUE(JournalDropped(archive));
    }
}

TEST(JournalFaults, ASaveThatWaitedForTheJournalWritesTheOneAtItsName)
{
    // A save stopped in the archive holds the journal; a copy is renamed
    // over the archive, and another program's save into it waits for the
    // journal, which is removed meanwhile. Once it has the journal, that save
    // writes its entry into the one at the name, where the next save finds
    // it: its card, torn by a kill, is mended.
    TestFolder folder;
    const QString archive = folder.file(u"Tarvolenzi.pro"_s);
    const QString copy = folder.file(u"copia.pro"_s);
    ASSERT_TRUE(WriteFileBytes(archive, Cards({0, 1, 2})));
    ASSERT_TRUE(WriteFileBytes(copy, Cards({0, 1, 2})));
    const pid_t first = SaveStoppedThere(archive, QString(), 3, SaveStep::JournalSynced);
    ASSERT_GT(first, 0);
    ASSERT_EQ(std::rename(copy.toLocal8Bit().constData(), archive.toLocal8Bit().constData()), 0);
    int status = -1;
    std::thread save([&] {
        status = SaveStoppedAt(archive, u"2"_s, Generation(5), SaveStep::RecordWritten,
                               [](const Unsynced& unsynced) { return TearForCertain(unsynced.writes.back()); });
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(QFile::remove(JournalOf(archive)));
    kill(first, SIGCONT);
    EXPECT_EQ(ExitStatus(first), 4);
    save.join();
    ASSERT_EQ(status, 0);
    EXPECT_EQ(Shown(archive, 2), 1);
    ASSERT_FALSE(SaveToArchive(archive, QString(), Generation(4)).failed);
    EXPECT_EQ(ReadFileBytes(archive), Cards({0, 1, 2, 4}));
    EXPECT_TRUE(JournalDropped(archive));
}

TEST(JournalFaults, NamesMadeAnewAreSyncedWhereTheFileSystemTellsNoBirthTime)
{
    // As on ext4 with 128-byte inodes or ext3: no birth time, and a freed
    // inode number handed to the next new file at once. Each file made anew,
    // by this program or by another, has its folder synced before the card.
    // Where even the inode's generation comes back alike, only the file this
    // save made itself can be told new, and is.
    for (const bool alike : {false, true}) {
        SCOPED_TRACE(alike ? "generations alike" : "generations told apart");
        TestFolder folder;
        const QString archive = folder.file(u"Tarvolenzi.pro"_s);
        ASSERT_EQ(RunInChild([&] { return SaveToArchive(archive, QString(), Generation(0)).failed ? 1 : 0; }), 0);
        const int result = RunInChild([&] {
            faults().hideBirth = true;
            faults().sameGeneration = alike;
            FolderSyncWatch folderSyncs;
            const auto save = [&](const QString& position, int g) {
                folderSyncs.nextSave();
                folderSyncs.beforeCard = true;
                const bool ok = !SaveToArchive(archive, position, Generation(g)).failed;
                return ok && folderSyncs.beforeCard ? folderSyncs.syncs : -1;
            };
            const auto remake = [&](const QString& path, const QByteArray& bytes) {
                return QFile::remove(path) && WriteFileBytes(path, bytes);
            };
            int bits = 0;
            if (save(QString(), 1) != 1)
                bits |= 1; // new to this program
            // The journal removed, and made again by this save.
            if (!QFile::remove(JournalOf(archive)) || save(u"1"_s, 2) != 1)
                bits |= 2;
            if (!alike) {
                // The journal, and then the archive, removed and made again
                // by another program.
                if (!remake(JournalOf(archive), QByteArray(8, '\0')) || save(u"2"_s, 3) != 1)
                    bits |= 4;
                if (!remake(archive, Cards({2, 3})) || save(QString(), 4) != 1)
                    bits |= 8;
                // Known to this program: synced no more where the file
                // system tells the inode's generation.
                long generation = 0;
                const int fd = open(archive.toLocal8Bit().constData(), O_RDONLY);
                const bool generations = fd >= 0 && ioctl(fd, FS_IOC_GETVERSION, &generation) == 0;
                close(fd);
                if (generations && save(u"2"_s, 5) != 0)
                    bits |= 16;
            }
            // The archive removed, and made again by this save.
            if (!QFile::remove(archive) || save(QString(), 6) != 1)
                bits |= 32;
            return bits;
        });
        EXPECT_EQ(result, 0);
        EXPECT_EQ(ReadFileBytes(archive), Cards({6}));
    }
}

TEST(JournalFaults, AJournalReadThatFailsLeavesTheEntryForTheNextSave)
{
    // An overwrite of card 2 killed with the card torn: its entry holds the
    // only whole copy of the old card. A read of the journal that fails once
    // while the next save settles (the mark, or the entry) fails that save,
    // and leaves the entry for the save after it, which mends the card.
    struct Case
    {
        const char* name;
        qint64 bytes;
    };
    for (const Case c : {Case{"the mark", SaveJournal::kMarkBytes}, Case{"the entry", -1}}) {
        SCOPED_TRACE(c.name);
        TestFolder folder;
        const QString archive = folder.file(u"Tarvolenzi.pro"_s);
        ASSERT_TRUE(WriteFileBytes(archive, Cards({0, 1, 2})));
        ASSERT_EQ(SaveStoppedAt(archive, u"2"_s, Generation(3), SaveStep::RecordWritten,
                                [](const Unsynced& unsynced) { return TearForCertain(unsynced.writes.back()); }),
                  0);
        const QByteArray torn = ReadFileBytes(archive);
        const QByteArray journal = ReadFileBytes(JournalOf(archive));

        faults().journalReadBytes = c.bytes;
        const SaveResult failed = SaveToArchive(archive, QString(), Generation(4));
        EXPECT_EQ(faults().journalReadBytes, 0) << "the read was not made";
        faults().journalReadBytes = 0;
        EXPECT_TRUE(failed.failed);
        EXPECT_EQ(ReadFileBytes(archive), torn);
        EXPECT_EQ(ReadFileBytes(JournalOf(archive)), journal);

        EXPECT_EQ(Shown(archive, 2), 1);
        ExpectTheNextSaveAddsTheFourthCard(archive);
    }
}

TEST(JournalFaults, ACardOnDiskIsReportedSavedWhateverFailsAfterItsSync)
{
    // After the card's sync, a close that fails, or a look at the path that
    // fails without saying the path names another file: the save is done,
    // with its number, and the card is there once.
    struct Case
    {
        const char* name;
        int statError; // 0: the close fails instead
    };
    for (const Case c : {Case{"close fails", 0}, Case{"stat: EIO", EIO}, Case{"stat: ESTALE", ESTALE},
                         Case{"stat: EACCES", EACCES}}) {
        for (const QString& position : {QString(), u"2"_s}) {
            SCOPED_TRACE(testing::Message() << c.name << ", at '" << position.toStdString() << "'");
            TestFolder folder;
            const QString archive = folder.file(u"Tarvolenzi.pro"_s);
            ASSERT_TRUE(WriteFileBytes(archive, Cards({0, 1, 2})));
            int dataFd = -1;
            SetSaveStepHook([&](SaveStep step, const Unsynced& unsynced) {
                if (step == SaveStep::RecordWritten)
                    dataFd = unsynced.writes.back().fd;
                if (step == SaveStep::RecordSynced) {
                    if (c.statError)
                        faults().statError = c.statError;
                    else
                        faults().closeFd = dataFd;
                }
            });
            const SaveResult saved = SaveToArchive(archive, position, Generation(3));
            SetSaveStepHook({});
            EXPECT_EQ(faults().statError.exchange(0), 0) << "no look at the path";
            EXPECT_EQ(faults().closeFd.exchange(-1), -1) << "no close";
            EXPECT_FALSE(saved.failed);
            EXPECT_EQ(saved.number, std::optional<qint64>(position.isEmpty() ? 4 : 2));
            EXPECT_EQ(ReadFileBytes(archive), position.isEmpty() ? Cards({0, 1, 2, 3}) : Cards({0, 3, 2}));
        }
    }
}
