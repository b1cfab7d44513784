#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QFileInfo>

#include "common/CardArchive.h"
#include "common/RecordLayout.h"
#include "support/FileBytes.h"
#include "support/HeldLock.h"
#include "support/RecordFields.h"
#include "support/TestFolder.h"
#include "workers/WorkerRecord.h"

using namespace Qt::Literals::StringLiterals;

// Two programs saving into one archive, as on a shared program folder: each
// save locks the file from counting its records to the end of its write.

namespace {

constexpr int kCardsEach = 500;

QString CardName(int program, int card) { return u"P%1-%2"_s.arg(program).arg(card); }

Record CardOf(int program, int card)
{
    Record record(WorkerRecordLayout());
    record.setField(WorkerField::Cognome, CardName(program, card));
    return record;
}

// A forked child that waits for the end of the `start` pipe before its first
// save, so that both programs save at the same time, and writes the number each save reported
// into `numbers`. It exits 0 when every save succeeded.
pid_t StartProgram(int program, const int start[2], const QString& archive, const QString& numbers)
{
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    close(start[1]);
    char go = 0;
    if (read(start[0], &go, 1) < 0)
        _exit(2);
    std::FILE* out = std::fopen(numbers.toLocal8Bit().constData(), "wb");
    if (!out)
        _exit(3);
    int failures = 0;
    for (int card = 0; card < kCardsEach; ++card) {
        const SaveResult saved = SaveToArchive(archive, QString(), CardOf(program, card));
        const qint64 number = saved.failed || !saved.number ? 0 : *saved.number;
        failures += number == 0 ? 1 : 0;
        std::fwrite(&number, sizeof number, 1, out);
    }
    std::fclose(out);
    _exit(failures == 0 ? 0 : 1);
}

int ExitCode(pid_t pid)
{
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

std::vector<qint64> Numbers(const QString& path)
{
    const QByteArray bytes = ReadFileBytes(path);
    std::vector<qint64> numbers(std::size_t(bytes.size()) / sizeof(qint64));
    std::memcpy(numbers.data(), bytes.constData(), numbers.size() * sizeof(qint64));
    return numbers;
}

} // namespace

TEST(ArchiveLock, TwoProgramsAppendingAtOnceGiveEveryCardANumberOfItsOwn)
{
    TestFolder folder;
    const QString archive = folder.file(u"Tarvolenzi.pro"_s);
    int start[2];
    ASSERT_EQ(pipe(start), 0);
    const pid_t first = StartProgram(0, start, archive, folder.file(u"numbers0"_s));
    const pid_t second = StartProgram(1, start, archive, folder.file(u"numbers1"_s));
    close(start[0]);
    close(start[1]); // both start now
    ASSERT_EQ(ExitCode(first), 0);
    ASSERT_EQ(ExitCode(second), 0);

    const QByteArray bytes = ReadFileBytes(archive);
    const int size = WorkerRecordLayout().size();
    ASSERT_EQ(bytes.size(), qsizetype(2 * kCardsEach) * size);
    std::set<qint64> given;
    for (int program = 0; program < 2; ++program) {
        const std::vector<qint64> numbers = Numbers(folder.file(u"numbers%1"_s.arg(program)));
        ASSERT_EQ(numbers.size(), std::size_t(kCardsEach));
        for (int card = 0; card < kCardsEach; ++card) {
            const qint64 n = numbers[std::size_t(card)];
            ASSERT_TRUE(n >= 1 && n <= 2 * kCardsEach) << n;
            EXPECT_TRUE(given.insert(n).second) << "record " << n << " was given twice";
            EXPECT_EQ(bytes.mid((n - 1) * size, size), CardOf(program, card).bytes())
                << "record " << n << " does not hold " << CardName(program, card).toStdString();
        }
    }
}

class ArchiveLockHeld : public testing::TestWithParam<Holder>
{
};

// Another program's save stuck on card 1: a save waits a little, then fails,
// writing nothing; card 1 cannot be read meanwhile, and card 2 can. Once the
// lock is let go, saving works.
TEST_P(ArchiveLockHeld, SaveFailsAndWritesNothingWhileOtherCardsAreRead)
{
    TestFolder folder;
    const QString archive = folder.file(u"Tarvolenzi.pro"_s);
    const QByteArray two = CardOf(0, 0).bytes() + CardOf(0, 1).bytes();
    ASSERT_TRUE(WriteFileBytes(archive, two));
    {
        HeldLock lock(archive, GetParam(), SaveUnderWay(0, WorkerRecordLayout().size()));
        ASSERT_TRUE(lock.held());

        for (const QString& position : {QString(), u"2"_s}) {
            const SaveResult saved = SaveToArchive(archive, position, CardOf(1, 0));
            EXPECT_TRUE(saved.failed);
            EXPECT_FALSE(saved.number);
            EXPECT_EQ(ReadFileBytes(archive), two);
        }

        Record shown(WorkerRecordLayout());
        BrowseResult browsed = BrowseArchive(archive, BrowseStep::Last, QString(), shown);
        EXPECT_FALSE(browsed.failed);
        EXPECT_EQ(browsed.number, 2);
        EXPECT_EQ(shown.bytes(), CardOf(0, 1).bytes());
        // Half written, as far as anyone can tell: it is not shown.
        browsed = BrowseArchive(archive, BrowseStep::First, QString(), shown);
        EXPECT_TRUE(browsed.failed);
    }
    const SaveResult saved = SaveToArchive(archive, QString(), CardOf(1, 0));
    EXPECT_FALSE(saved.failed);
    EXPECT_EQ(saved.number, std::optional<qint64>(3));
}

INSTANTIATE_TEST_SUITE_P(Holders, ArchiveLockHeld,
                         testing::Values(Holder::OtherHandleHere, Holder::OtherProgram),
                         [](const testing::TestParamInfo<Holder>& info) {
                             return info.param == Holder::OtherHandleHere ? "OtherHandleHere" : "OtherProgram";
                         });
