#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <random>
#include <thread>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include "common/CardArchive.h"
#include "common/ListScan.h"
#include "common/RecordFile.h"
#include "common/RecordFileSeam.h"
#include "common/RecordLayout.h"
#include "support/CardGenerations.h"
#include "support/FileBytes.h"
#include "support/PowerCut.h"
#include "support/HeldLock.h"
#include "support/PartedRegister.h"
#include "support/RegisterBytes.h"
#include "support/ShortWrite.h"
#include "support/TestFolder.h"
#include "register/WorkRecord.h"
#include "workers/WorkerRecord.h"

using namespace Qt::Literals::StringLiterals;

// An overwrite stopped at any moment, by a kill or a power cut, leaves the
// record old whole or new whole to every reader and to the next save; reads
// never see half of another program's save; saves get through while others
// read, and land in the file that is at the path.

namespace {

const RecordLayout& Layout() { return WorkerRecordLayout(); }

} // namespace

TEST(SaveJournal, EveryStoppingPointOfAnOverwriteLeavesTheOldOrTheNewCardWhole)
{
    // Card 2 of 3 (it spans two pages and nine sectors) goes from generation 1
    // to generation 3, and the save is stopped after each write and each
    // sync, with what was not synced torn at random.
    TestFolder folder;
    const QString archive = folder.file(u"Tarvolenzi.pro"_s);
    const SaveStep steps[] = {SaveStep::JournalWritten, SaveStep::JournalSynced, SaveStep::RecordWritten,
                              SaveStep::RecordSynced, SaveStep::JournalDropped};
    for (const SaveStep stop : steps) {
        for (unsigned seed = 0; seed < 12; ++seed) {
            SCOPED_TRACE(testing::Message() << "step " << int(stop) << ", tearing " << seed);
            ASSERT_TRUE(WriteFileBytes(archive, Cards({0, 1, 2})));
            std::mt19937 random(seed);
            ASSERT_EQ(SaveStoppedAt(archive, u"2"_s, Generation(3), stop,
                                    [&](const Unsynced& unsynced) { return PowerCut(unsynced, random); }),
                      0);
            const bool mustBeOld = stop == SaveStep::JournalWritten || stop == SaveStep::JournalSynced;
            const bool mustBeNew = stop == SaveStep::RecordSynced || stop == SaveStep::JournalDropped;
            const auto expectWhole = [&](const QByteArray& bytes, const char* seenBy) {
                const int g = GenerationOf(bytes, 4);
                EXPECT_TRUE(g == 1 || g == 3) << seenBy << " sees generation " << g;
                if (mustBeOld) {
                    EXPECT_EQ(g, 1) << seenBy;
                }
                if (mustBeNew) {
                    EXPECT_EQ(g, 3) << seenBy;
                }
                return g;
            };

            // Browsing.
            Record shown(Layout());
            const BrowseResult browsed = BrowseArchive(archive, BrowseStep::Next, u"1"_s, shown);
            ASSERT_FALSE(browsed.failed);
            const int browsedAs = expectWhole(shown.bytes(), "browsing");

            // A list.
            QList<QByteArray> listed;
            const ListScan scan = ScanRecordFile(
                archive, Layout(), [](const Record&) { return true; },
                [&listed](const Record& r) {
                    // A copy: a scan shows each record where it was read.
                    listed.append(QByteArray(r.data(), r.size()));
                    return QString();
                });
            ASSERT_FALSE(scan.failed);
            ASSERT_EQ(listed.size(), 3);
            EXPECT_EQ(expectWhole(listed[1], "a list"), browsedAs);

            // Nothing was written yet: the file is not changed by reading it.
            EXPECT_EQ(ReadFileBytes(archive).left(Layout().size()), Generation(0).bytes());

            // The next save, of another card, puts the disk right.
            const SaveResult saved = SaveToArchive(archive, QString(), Generation(4));
            ASSERT_FALSE(saved.failed);
            EXPECT_EQ(saved.number, std::optional<qint64>(4));
            EXPECT_EQ(GenerationOf(RecordOnDisk(archive, 1), 4), browsedAs) << "on disk after the next save";
            EXPECT_TRUE(JournalDropped(archive));
            EXPECT_EQ(RecordOnDisk(archive, 0), Generation(0).bytes());
            EXPECT_EQ(RecordOnDisk(archive, 2), Generation(2).bytes());
        }
    }
}

TEST(SaveJournal, ACopyOfAFileWithATornCardIsMendedToo)
{
    // A save stopped with card 2 torn, then the archive replaced by a copy of
    // itself (a backup put back): the copy's card 2 is just as torn, and is
    // shown and put back old all the same.
    TestFolder folder;
    const QString archive = folder.file(u"Tarvolenzi.pro"_s);
    const QString copy = folder.file(u"copia.pro"_s);
    ASSERT_TRUE(WriteFileBytes(archive, Cards({0, 1, 2})));
    // Every other sector old: torn for certain.
    ASSERT_EQ(SaveStoppedAt(archive, u"2"_s, Generation(3), SaveStep::RecordWritten,
                            [](const Unsynced& unsynced) { return TearForCertain(unsynced.writes.front()); }),
              0);
    ASSERT_EQ(GenerationOf(RecordOnDisk(archive, 1), 4), -1) << "the card should be torn on disk";
    ASSERT_TRUE(QFile::copy(archive, copy));
    ASSERT_EQ(std::rename(copy.toLocal8Bit().constData(), archive.toLocal8Bit().constData()), 0);

    Record shown(Layout());
    ASSERT_FALSE(BrowseArchive(archive, BrowseStep::Next, u"1"_s, shown).failed);
    EXPECT_EQ(shown.bytes(), Generation(1).bytes());
    ASSERT_FALSE(SaveToArchive(archive, QString(), Generation(4)).failed);
    EXPECT_EQ(ReadFileBytes(archive), Cards({0, 1, 2, 4}));
    EXPECT_TRUE(JournalDropped(archive));
}

TEST(SaveJournal, KilledAtRandomMomentsOfOverwritesTheCardIsAlwaysWhole)
{
    // A program overwriting a card again and again, killed at a random moment,
    // two thousand times: each time what the next program reads is one save
    // whole, and after its own save so is the disk.
    TestFolder folder;
    const QString archive = folder.file(u"Tarvolenzi.pro"_s);
    ASSERT_TRUE(WriteFileBytes(archive, Cards({0, 1, 2})));
    constexpr int kKills = 2000;
    constexpr int kGenerations = 8;
    std::mt19937 random(2024);
    int last = 1;
    int changed = 0;
    for (int round = 0; round < kKills; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int g = 0;; g = (g + 1) % kGenerations)
                SaveToArchive(archive, u"2"_s, Generation(g));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 6000));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);

        Record shown(Layout());
        const BrowseResult browsed = BrowseArchive(archive, BrowseStep::Next, u"1"_s, shown);
        ASSERT_FALSE(browsed.failed);
        const int g = GenerationOf(shown.bytes(), kGenerations);
        ASSERT_NE(g, -1) << "a mixed card after kill " << round;
        changed += g != last ? 1 : 0;
        last = g;
        if (round % 10 == 0) {
            // A save puts the disk right, and leaves the other cards alone.
            ASSERT_FALSE(SaveToArchive(archive, u"3"_s, Generation(2)).failed);
            ASSERT_EQ(GenerationOf(RecordOnDisk(archive, 1), kGenerations), g) << "after kill " << round;
            ASSERT_EQ(RecordOnDisk(archive, 0), Generation(0).bytes());
        }
    }
    // The kills did fall while saves were being made.
    EXPECT_GT(changed, kKills / 10) << changed;
}

TEST(SaveJournal, ACardLoadedWhileAnotherProgramOverwritesItIsOneSaveWhole)
{
    TestFolder folder;
    const QString archive = folder.file(u"Tarvolenzi.pro"_s);
    ASSERT_TRUE(WriteFileBytes(archive, Cards({0, 1})));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        for (int g = 0;; g = 1 - g)
            SaveToArchive(archive, u"1"_s, Generation(g));
    }
    constexpr int kLoads = 100000;
    int mixed = 0;
    int failed = 0;
    int seen[2] = {0, 0};
    for (int load = 0; load < kLoads; ++load) {
        Record shown(Layout());
        const BrowseResult browsed = BrowseArchive(archive, BrowseStep::First, QString(), shown);
        if (browsed.failed) {
            ++failed;
            continue;
        }
        const int g = GenerationOf(shown.bytes(), 2);
        if (g < 0)
            ++mixed;
        else
            ++seen[g];
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_EQ(mixed, 0);
    EXPECT_EQ(failed, 0);
    // Both saves were seen: the loads did meet the overwrites.
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
}

TEST(SaveJournal, SavesGetThroughWhileAListIsReadInPartsOverAndOver)
{
    const qint64 count = PartedRecordCount(3);
    if (count == 0)
        GTEST_SKIP() << "one processor here: a large file is read in one go";
    TestFolder folder;
    const QString path = folder.file(u"2024.lav"_s);
    QList<WorkCard> cards;
    for (qint64 i = 0; i < count; ++i)
        cards.append(SampleCard());
    ASSERT_TRUE(WriteWorkRegister(path, cards));
    const RecordLayout& layout = WorkRecordLayout();

    std::atomic<bool> stop = false;
    std::atomic<int> lists = 0;
    std::atomic<int> failedLists = 0;
    std::thread reader([&] {
        while (!stop) {
            const ListScan scan = ScanRecordFile(path, layout, [](const Record&) { return false; },
                                                 [](const Record&) { return QString(); });
            ++lists;
            failedLists += scan.failed ? 1 : 0;
        }
    });
    // Saves spread over the whole file, while the parts read it.
    const QByteArray sample = WorkCardRecord(SampleCard());
    Record changed(layout);
    std::memcpy(changed.data(), sample.constData(), size_t(sample.size()));
    changed.setField(WorkField::Attivita, u"Cambiata"_s);
    // At least three whole lists read while saving, however fast this disk.
    int failedSaves = 0;
    int saves = 0;
    constexpr int kSpread = 60;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while ((saves < kSpread || lists < 3) && std::chrono::steady_clock::now() < giveUp) {
        const qint64 number = 1 + (count - 1) * (saves % kSpread) / (kSpread - 1);
        failedSaves += SaveToArchive(path, QString::number(number), changed).failed ? 1 : 0;
        ++saves;
    }
    stop = true;
    reader.join();
    EXPECT_EQ(failedSaves, 0) << "of " << saves;
    EXPECT_EQ(failedLists, 0);
    EXPECT_GE(lists, 3);
}

TEST(SaveJournal, ASaveWaitingWhileTheFileIsReplacedSavesIntoTheFileAtThePath)
{
    // Another program's save holds the queue; meanwhile a copy with five cards
    // is renamed over the archive. The waiting save must land in the copy.
    for (const Holder holder : {Holder::OtherHandleHere, Holder::OtherProgram}) {
        TestFolder folder;
        const QString archive = folder.file(u"Tarvolenzi.pro"_s);
        const QString copy = folder.file(u"copia.pro"_s);
        ASSERT_TRUE(WriteFileBytes(archive, Cards({0, 1, 2, 3, 4})));
        ASSERT_TRUE(WriteFileBytes(copy, Cards({0, 1, 2, 3, 4})));
        std::optional<HeldLock> lock;
        lock.emplace(archive, holder, std::vector<LockedBytes>{{off_t(kSaveQueueByte), 1}});
        ASSERT_TRUE(lock->held());
        SaveResult appended;
        SaveResult overwritten;
        std::thread save([&] {
            appended = SaveToArchive(archive, QString(), Generation(5));
            overwritten = SaveToArchive(archive, u"2"_s, Generation(6));
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        ASSERT_EQ(std::rename(copy.toLocal8Bit().constData(), archive.toLocal8Bit().constData()), 0);
        lock.reset();
        save.join();
        EXPECT_FALSE(appended.failed);
        EXPECT_EQ(appended.number, std::optional<qint64>(6));
        EXPECT_FALSE(overwritten.failed);
        EXPECT_EQ(ReadFileBytes(archive), Cards({0, 6, 2, 3, 4, 5}));
    }
}

TEST(SaveJournal, AFileReplacedBeforeTheSaveEndsIsAFailedSave)
{
    // Replaced after the bytes reached the disk but before the save ended: the
    // card is in a file no longer at the path, and the save says so.
    TestFolder folder;
    const QString archive = folder.file(u"Tarvolenzi.pro"_s);
    const QString copy = folder.file(u"copia.pro"_s);
    for (const QString& position : {QString(), u"1"_s}) {
        ASSERT_TRUE(WriteFileBytes(archive, Cards({0, 1})));
        ASSERT_TRUE(WriteFileBytes(copy, Cards({0, 1})));
        SetSaveStepHook([&](SaveStep step, const Unsynced&) {
            if (step == SaveStep::RecordSynced)
                std::rename(copy.toLocal8Bit().constData(), archive.toLocal8Bit().constData());
        });
        const SaveResult saved = SaveToArchive(archive, position, Generation(2));
        SetSaveStepHook({});
        EXPECT_TRUE(saved.failed) << position.toStdString();
        EXPECT_FALSE(saved.number);
        EXPECT_EQ(ReadFileBytes(archive), Cards({0, 1}));
    }
}

TEST(SaveJournal, AJournalThatIsALinkIsRefused)
{
    // A journal name that leads to the archive itself, or to any file that
    // another name shares: writing the old card there would wreck that file.
    struct Case
    {
        const char* name;
        bool symbolic;
        bool toArchive;
    };
    for (const Case c : {Case{"link to the archive", true, true}, Case{"hard link to the archive", false, true},
                         Case{"link to another file", true, false}, Case{"hard link to another file", false, false}}) {
        SCOPED_TRACE(c.name);
        TestFolder folder;
        const QString archive = folder.file(u"Tarvolenzi.pro"_s);
        const QString other = folder.file(u"altro.txt"_s);
        ASSERT_TRUE(WriteFileBytes(archive, Cards({0, 1})));
        ASSERT_TRUE(WriteFileBytes(other, "non toccare"));
        const QByteArray target = (c.toArchive ? archive : other).toLocal8Bit();
        const QByteArray journal = (archive + u"-journal"_s).toLocal8Bit();
        ASSERT_EQ(c.symbolic ? symlink(target.constData(), journal.constData())
                             : link(target.constData(), journal.constData()),
                  0);

        EXPECT_TRUE(SaveToArchive(archive, u"2"_s, Generation(2)).failed);
        EXPECT_TRUE(SaveToArchive(archive, QString(), Generation(3)).failed);
        EXPECT_EQ(ReadFileBytes(archive), Cards({0, 1}));
        EXPECT_EQ(ReadFileBytes(other), "non toccare");
        Record shown(Layout());
        EXPECT_FALSE(BrowseArchive(archive, BrowseStep::First, QString(), shown).failed);
        EXPECT_EQ(shown.bytes(), Generation(0).bytes());
    }
}

TEST(SaveJournal, ASaveWithoutAJournalWritesNothing)
{
    // A folder the user may not write to takes no journal: the overwrite and
    // the append fail, and the file stays as it was.
    TestFolder folder;
    const QString archive = folder.file(u"Tarvolenzi.pro"_s);
    ASSERT_TRUE(WriteFileBytes(archive, Cards({0, 1})));
    ASSERT_TRUE(QFile::setPermissions(archive, QFileDevice::Permissions(0x6666)));
    ASSERT_TRUE(QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner
                                                         | QFileDevice::ReadOther | QFileDevice::ExeOther));
    const int result = RunInChild([&] {
        if (!BecomeOrdinaryUser())
            return 10;
        const SaveResult over = SaveToArchive(archive, u"1"_s, Generation(2));
        const SaveResult added = SaveToArchive(archive, QString(), Generation(3));
        return (over.failed ? 0 : 1) | (added.failed ? 0 : 2);
    });
    ASSERT_TRUE(QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                         | QFileDevice::ExeOwner));
    ASSERT_NE(result, 10) << "cannot run as an ordinary user";
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadFileBytes(archive), Cards({0, 1}));

    // A disk that fills up before the journal is written: the same.
    const qint64 journalLimit = Layout().size() / 2;
    ASSERT_TRUE(QFile::remove(JournalOf(archive)) || !QFileInfo::exists(JournalOf(archive)));
    const int limited = RunInChild([&] {
        const FileSizeLimit limit{rlim_t(journalLimit)};
        return SaveToArchive(archive, u"1"_s, Generation(2)).failed ? 0 : 1;
    });
    EXPECT_EQ(limited, 0);
    EXPECT_EQ(ReadFileBytes(archive), Cards({0, 1}));
}
