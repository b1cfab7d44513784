#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include "common/CardArchive.h"
#include "common/FileLock.h"
#include "common/ListScan.h"
#include "common/RecordFile.h"
#include "common/RecordFileSeam.h"
#include "common/RecordLayout.h"
#include "support/CardGenerations.h"
#include "support/FileBytes.h"
#include "support/FolderSyncWatch.h"
#include "support/HeldLock.h"
#include "support/PowerCut.h"
#include "support/ShortWrite.h"
#include "support/TestFolder.h"
#include "workers/WorkerRecord.h"

using namespace Qt::Literals::StringLiterals;

// A new card is absent or whole after a kill, a power cut, or both in a row;
// a save stopped anywhere holds up no reader of the cards that are there.

namespace {

const RecordLayout& Layout() { return WorkerRecordLayout(); }

// The cards a list of the whole archive shows, by generation.
QList<int> Listed(const QString& archive, bool* failed = nullptr)
{
    QList<int> generations;
    const ListScan scan = ScanRecordFile(
        archive, Layout(), [](const Record&) { return true; },
        [&generations](const Record& r) {
            generations.append(GenerationOf(QByteArray(r.data(), r.size())));
            return QString();
        });
    if (failed)
        *failed = scan.failed;
    return generations;
}

enum class Before {
    Nothing,        // three whole cards
    KilledAppend,   // a save killed while it wrote card 4, part of it written
    ForeignPartial, // a partial card with no entry for it (a copy cut short)
};

} // namespace

TEST(AppendJournal, EveryStoppingPointOfAnAppendLeavesTheNewCardAbsentOrWhole)
{
    // Card 4 (generation 3) is appended to three, and the save is stopped at
    // each step with what was not synced left as a power cut may leave it.
    const SaveStep steps[] = {SaveStep::FolderSynced,  SaveStep::TailCut,       SaveStep::TailCutSynced,
                              SaveStep::JournalWritten, SaveStep::JournalSynced, SaveStep::RecordWritten,
                              SaveStep::RecordSynced,  SaveStep::JournalDropped};
    for (const Before before : {Before::Nothing, Before::KilledAppend, Before::ForeignPartial}) {
        for (const SaveStep stop : steps) {
            for (unsigned seed = 0; seed < 8; ++seed) {
                SCOPED_TRACE(testing::Message() << "before " << int(before) << ", step " << int(stop)
                                                << ", power cut " << seed);
                TestFolder folder;
                const QString archive = folder.file(u"Tarvolenzi.pro"_s);
                ASSERT_TRUE(WriteFileBytes(archive, Cards({0, 1, 2})));
                if (before == Before::KilledAppend) {
                    // Killed with part of the card written: a killed write
                    // stops at a page of the file.
                    ASSERT_EQ(SaveStoppedAt(archive, QString(), Generation(7), SaveStep::RecordWritten,
                                            [](const Unsynced& unsynced) {
                                                const UnsyncedWrite& card = unsynced.writes.back();
                                                return ftruncate(card.fd, off_t((card.offset / 4096 + 1) * 4096)) == 0;
                                            }),
                              0);
                } else if (before == Before::ForeignPartial) {
                    ASSERT_TRUE(WriteFileBytes(archive, Cards({0, 1, 2}) + Generation(8).bytes().left(1500)));
                }

                std::mt19937 random(seed);
                const int status = SaveStoppedAt(archive, QString(), Generation(3), stop, [&](const Unsynced& unsynced) {
                    return PowerCut(unsynced, random);
                });
                // Only a file that ends in whole cards has no tail to cut.
                const bool reached = before != Before::Nothing
                    || (stop != SaveStep::TailCut && stop != SaveStep::TailCutSynced);
                ASSERT_EQ(status, reached ? 0 : 2);
                if (!reached)
                    continue;
                const bool mustBeAbsent = stop != SaveStep::RecordWritten && stop != SaveStep::RecordSynced
                    && stop != SaveStep::JournalDropped;
                const bool mustBeThere = stop == SaveStep::RecordSynced || stop == SaveStep::JournalDropped;

                // A list, and browsing to the last card, agree: three cards,
                // or four with the new one whole.
                bool failed = true;
                const QList<int> listed = Listed(archive, &failed);
                ASSERT_FALSE(failed);
                ASSERT_TRUE(listed == QList<int>({0, 1, 2}) || listed == QList<int>({0, 1, 2, 3}))
                    << "listed " << listed.size();
                if (mustBeAbsent) {
                    EXPECT_EQ(listed.size(), 3);
                }
                if (mustBeThere) {
                    EXPECT_EQ(listed.size(), 4);
                }
                Record shown(Layout());
                const BrowseResult last = BrowseArchive(archive, BrowseStep::Last, QString(), shown);
                ASSERT_FALSE(last.failed);
                EXPECT_EQ(last.number, listed.size());
                EXPECT_EQ(GenerationOf(shown.bytes()), listed.back());

                // The next save, a new card or a change of card 1, leaves the
                // disk with whole cards only, the new one right after those
                // shown.
                const bool appends = seed % 2 == 0;
                const SaveResult next = SaveToArchive(archive, appends ? QString() : u"1"_s, Generation(4));
                ASSERT_FALSE(next.failed);
                EXPECT_EQ(next.number, std::optional<qint64>(appends ? listed.size() + 1 : 1));
                QByteArray expected = listed.size() == 4 ? Cards({0, 1, 2, 3}) : Cards({0, 1, 2});
                if (appends)
                    expected += Generation(4).bytes();
                else
                    expected.replace(0, Layout().size(), Generation(4).bytes());
                const QByteArray onDisk = ReadFileBytes(archive);
                if (before == Before::ForeignPartial && !appends) {
                    // A partial card that no entry speaks for stays until an
                    // append replaces it: no reader counts it.
                    EXPECT_EQ(onDisk.left(expected.size()), expected);
                    EXPECT_LT(onDisk.size() - expected.size(), Layout().size());
                } else {
                    EXPECT_EQ(onDisk, expected);
                }
                EXPECT_TRUE(JournalDropped(archive));
            }
        }
    }
}

TEST(AppendJournal, ABackupPutBackBesideAStoppedAppendLosesNoCard)
{
    // An append stopped with its card torn; then the archive is replaced by a
    // backup with one card more than the append began on, or one fewer.
    struct Case
    {
        const char* name;
        QByteArray backup;
        QList<int> shown;
    };
    const Case cases[] = {
        {"one card more", Cards({0, 1, 2, 5}), {0, 1, 2, 5}},
        {"one card fewer", Cards({0, 1}), {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestFolder folder;
        const QString archive = folder.file(u"Tarvolenzi.pro"_s);
        ASSERT_TRUE(WriteFileBytes(archive, Cards({0, 1, 2})));
        // Every other sector zeros.
        ASSERT_EQ(SaveStoppedAt(archive, QString(), Generation(3), SaveStep::RecordWritten,
                                [](const Unsynced& unsynced) { return TearForCertain(unsynced.writes.back()); }),
                  0);
        ASSERT_FALSE(JournalDropped(archive));
        const QString backup = folder.file(u"backup.pro"_s);
        ASSERT_TRUE(WriteFileBytes(backup, c.backup));
        ASSERT_EQ(rename(backup.toLocal8Bit().constData(), archive.toLocal8Bit().constData()), 0);

        EXPECT_EQ(Listed(archive), c.shown);
        const SaveResult next = SaveToArchive(archive, QString(), Generation(4));
        ASSERT_FALSE(next.failed);
        EXPECT_EQ(next.number, std::optional<qint64>(c.shown.size() + 1));
        EXPECT_EQ(ReadFileBytes(archive), c.backup + Generation(4).bytes());
        EXPECT_TRUE(JournalDropped(archive));
    }
}

TEST(AppendJournal, AnAppendStoppedAtAnyStepHoldsUpNoReader)
{
    // Another program stopped (SIGSTOP) in the middle of an append, holding
    // the end of the file: every read of the cards that are there goes on at
    // once, and leaves the card under way out.
    const ShortLockWait wait(std::chrono::milliseconds(500));
    for (const SaveStep stop : {SaveStep::JournalSynced, SaveStep::RecordWritten, SaveStep::RecordSynced}) {
        SCOPED_TRACE(testing::Message() << "step " << int(stop));
        TestFolder folder;
        const QString archive = folder.file(u"Tarvolenzi.pro"_s);
        ASSERT_TRUE(WriteFileBytes(archive, Cards({0, 1, 2})));
        int stopped[2];
        ASSERT_EQ(pipe(stopped), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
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
            SaveToArchive(archive, QString(), Generation(3));
            _exit(0);
        }
        close(stopped[1]);
        char here = 0;
        ASSERT_EQ(read(stopped[0], &here, 1), 1);
        close(stopped[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
        ASSERT_TRUE(WIFSTOPPED(status));

        bool failed = true;
        EXPECT_EQ(Listed(archive, &failed), QList<int>({0, 1, 2}));
        EXPECT_FALSE(failed);
        for (const auto& [step, position, number] :
             {std::tuple{BrowseStep::Last, u""_s, 3}, std::tuple{BrowseStep::Next, u"2"_s, 3},
              std::tuple{BrowseStep::Previous, u"3"_s, 2}, std::tuple{BrowseStep::First, u""_s, 1}}) {
            Record shown(Layout());
            const BrowseResult browsed = BrowseArchive(archive, step, position, shown);
            EXPECT_FALSE(browsed.failed) << int(step);
            EXPECT_EQ(browsed.number, number) << int(step);
            EXPECT_EQ(GenerationOf(shown.bytes()), number - 1) << int(step);
        }
        // Past the last card there is nothing to browse to, and no waiting.
        Record shown(Layout());
        EXPECT_FALSE(BrowseArchive(archive, BrowseStep::Next, u"3"_s, shown).failed);

        kill(child, SIGCONT);
        EXPECT_EQ(ExitStatus(child), 0);
        EXPECT_EQ(Listed(archive), QList<int>({0, 1, 2, 3}));
    }
}

TEST(AppendJournal, BrowsingBesideAHeldCardDoesNotWait)
{
    // Card 10 of 20 held by a stuck overwrite: its neighbours load, it does not.
    const ShortLockWait wait(std::chrono::milliseconds(300));
    TestFolder folder;
    const QString archive = folder.file(u"Tarvolenzi.pro"_s);
    QByteArray cards;
    for (int g = 0; g < 20; ++g)
        cards += Generation(g).bytes();
    ASSERT_TRUE(WriteFileBytes(archive, cards));
    const HeldLock held(archive, Holder::OtherProgram, SaveUnderWay(9, Layout().size()));
    ASSERT_TRUE(held.held());
    struct Case
    {
        BrowseStep step;
        QString position;
        bool loads;
        qint64 number;
    };
    for (const Case& c : {Case{BrowseStep::Next, u"8"_s, true, 9}, Case{BrowseStep::Previous, u"10"_s, true, 9},
                          Case{BrowseStep::Next, u"10"_s, true, 11}, Case{BrowseStep::Previous, u"12"_s, true, 11},
                          Case{BrowseStep::Next, u"4"_s, true, 5}, Case{BrowseStep::Next, u"9"_s, false, 0}}) {
        SCOPED_TRACE(testing::Message() << int(c.step) << " from " << c.position.toStdString());
        Record shown(Layout());
        const BrowseResult browsed = BrowseArchive(archive, c.step, c.position, shown);
        EXPECT_EQ(browsed.failed, !c.loads);
        if (c.loads) {
            EXPECT_EQ(browsed.number, c.number);
            EXPECT_EQ(GenerationOf(shown.bytes()), c.number - 1);
        }
    }
}

TEST(AppendJournal, TheFolderIsSyncedWheneverTheFileOrItsJournalIsNewToThisProgram)
{
    // A program that did not make the file or the journal cannot know their
    // names reached the disk (the program that made them may have been killed
    // before syncing the folder): it syncs the folder before its first card,
    // and again whenever either has been made anew since.
    TestFolder folder;
    const QString archive = folder.file(u"Tarvolenzi.pro"_s);
    // Made by another program.
    ASSERT_EQ(RunInChild([&] { return SaveToArchive(archive, QString(), Generation(0)).failed ? 1 : 0; }), 0);
    const int result = RunInChild([&] {
        FolderSyncWatch folderSyncs;
        const auto save = [&](const QString& position, int g) {
            folderSyncs.nextSave();
            const bool ok = !SaveToArchive(archive, position, Generation(g)).failed;
            return ok ? folderSyncs.syncs : -1;
        };
        int bits = 0;
        if (save(QString(), 1) != 1 || !folderSyncs.beforeCard)
            bits |= 1; // new to this program
        if (save(u"1"_s, 2) != 0 || save(QString(), 3) != 0)
            bits |= 2; // known: no sync
        if (!QFile::remove(JournalOf(archive)) || save(QString(), 4) != 1 || !folderSyncs.beforeCard)
            bits |= 4; // a new journal
        const QString copy = archive + u".copia"_s;
        if (!QFile::copy(archive, copy)
            || rename(copy.toLocal8Bit().constData(), archive.toLocal8Bit().constData()) != 0
            || save(u"2"_s, 5) != 1)
            bits |= 8; // a new file at the path
        return bits;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadFileBytes(archive), Cards({2, 5, 3, 4}));
}
