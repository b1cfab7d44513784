#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <numeric>
#include <ostream>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <QByteArray>
#include <QString>

#include "common/ListScan.h"
#include "common/ReadInParts.h"
#include "common/RecordFile.h"
#include "register/RigaScheda.h"
#include "register/WorkRecord.h"
#include "support/FileBytes.h"
#include "support/PartedRegister.h"
#include "support/RegisterBytes.h"
#include "support/TestFolder.h"

using namespace Qt::Literals::StringLiterals;

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Small records that hold their own number, so that a record read twice, read
// by the wrong part or skipped shows.
constexpr int kSmall = 8;

QByteArray Numbered(qint64 count)
{
    QByteArray bytes;
    for (qint64 i = 0; i < count; ++i)
        bytes += QByteArray::number(i).rightJustified(kSmall, '0');
    return bytes;
}

struct PartRead
{
    qint64 last = -1;
    std::vector<qint64> numbers;
};

// Reads the file in `parts` parts, each noting the numbers of the records it
// read; `stopAt` throws IoError in place of reading that record.
std::vector<bool> ReadNumbered(const QString& path, qint64 records, unsigned parts, std::vector<PartRead>& read,
                               qint64 stopAt = -1)
{
    RecordFile file;
    file.OpenOrCreate(path, kSmall);
    read.assign(parts, {});
    return ReadInParts(file, records, parts, [&](unsigned part, RecordFile& in, qint64 last) {
        read[part].last = last;
        QByteArray record(kSmall, '\0');
        while (in.Position() < last && !in.AtEnd()) {
            if (in.Position() == stopAt)
                throw IoError("unreadable record");
            in.Read(record.data());
            read[part].numbers.push_back(record.toLongLong());
        }
    });
}

// The work cards of a register large enough to be read in parts, with
// activities that give each card a line of its own; none where this machine
// reads every register in one go.
QList<WorkCard> ManyCards()
{
    const qint64 count = PartedRecordCount(7);
    QList<WorkCard> cards;
    for (qint64 i = 0; i < count; ++i) {
        WorkCard card = SampleCard();
        card.attivita = "Attivita " + QByteArray::number(i);
        card.totDovuto = QByteArray::number(i % 90 + 10) + ",25";
        cards.append(card);
    }
    return cards;
}

// A register written for a scan that reads it in parts.
class LargeRegister : public testing::Test
{
protected:
    void SetUp() override
    {
        if (cards.isEmpty())
            GTEST_SKIP() << "one processor here: a large file is read in one go, as every other";
        ASSERT_TRUE(WriteWorkRegister(path, cards));
    }

    TestFolder folder;
    const QString path = folder.file(u"2024.lav"_s);
    const QList<WorkCard> cards = ManyCards();
};

} // namespace

TEST(ReadInParts, EveryRecordOnceInItsPartAndInOrder)
{
    TestFolder folder;
    const QString path = folder.file(u"numeri.dat"_s);
    struct Case
    {
        qint64 records;
        unsigned parts;
    };
    for (const Case c : {Case{0, 3}, Case{1, 1}, Case{2, 4}, Case{3, 5}, Case{10, 3}, Case{97, 4}}) {
        SCOPED_TRACE(testing::Message() << c.records << " records in " << c.parts << " parts");
        ASSERT_TRUE(WriteFileBytes(path, Numbered(c.records)));
        std::vector<PartRead> read;
        const std::vector<bool> whole = ReadNumbered(path, c.records, c.parts, read);
        EXPECT_EQ(whole, std::vector<bool>(c.parts, true));
        std::vector<qint64> all;
        qint64 from = 0;
        for (const PartRead& part : read) {
            // Each part reads exactly its own stretch, which begins where the
            // one before ended.
            EXPECT_EQ(part.last, c.records * (&part - read.data() + 1) / c.parts);
            for (const qint64 n : part.numbers)
                EXPECT_EQ(n, from++);
            EXPECT_EQ(from, part.last);
            all.insert(all.end(), part.numbers.begin(), part.numbers.end());
        }
        EXPECT_EQ(qint64(all.size()), c.records);
    }
}

TEST(ReadInParts, FailuresStayWithTheirPart)
{
    TestFolder folder;
    const QString path = folder.file(u"numeri.dat"_s);
    ASSERT_TRUE(WriteFileBytes(path, Numbered(40)));

    // A record that cannot be read stops its part there; the others go on.
    std::vector<PartRead> read;
    EXPECT_EQ(ReadNumbered(path, 40, 4, read, 25), (std::vector<bool>{true, true, false, true}));
    EXPECT_EQ(read[2].numbers, (std::vector<qint64>{20, 21, 22, 23, 24}));
    EXPECT_EQ(read[3].numbers.size(), 10u);

    // A file found shorter than the scan began with: the parts it no longer
    // reaches fail rather than come back empty as if read through.
    EXPECT_EQ(ReadNumbered(path, 80, 4, read), (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(read[1].numbers.back(), 39);
    EXPECT_TRUE(read[2].numbers.empty());
}

TEST(ReadInParts, PartsReadTheFileTheScanBeganOnWhenThePathIsReplaced)
{
    // A backup put back, or a sync client renaming a copy over the file, while
    // the scan is under way: the scan still reads one file through.
    TestFolder folder;
    const QString path = folder.file(u"numeri.dat"_s);
    const QString copy = folder.file(u"copia.dat"_s);
    ASSERT_TRUE(WriteFileBytes(path, Numbered(40)));
    QByteArray other = Numbered(80).mid(40 * kSmall);
    ASSERT_TRUE(WriteFileBytes(copy, other));

    RecordFile file;
    file.OpenOrCreate(path, kSmall);
    ASSERT_EQ(std::rename(copy.toLocal8Bit().constData(), path.toLocal8Bit().constData()), 0);
    std::vector<qint64> numbers;
    std::mutex m;
    const std::vector<bool> whole = ReadInParts(file, 40, 4, [&](unsigned, RecordFile& in, qint64 last) {
        QByteArray record(kSmall, '\0');
        while (in.Position() < last && !in.AtEnd()) {
            in.Read(record.data());
            const std::lock_guard<std::mutex> hold(m);
            numbers.push_back(record.toLongLong());
        }
    });
    EXPECT_EQ(whole, std::vector<bool>(4, true));
    std::sort(numbers.begin(), numbers.end());
    std::vector<qint64> expected(40);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(numbers, expected);
}

TEST(ReadInParts, APartReadsNoRecordOfTheNextOne)
{
    // A save under way on the first record of the third of four stretches
    // holds that stretch up, and the second, whose blocks end just before
    // that record, not at all.
    TestFolder folder;
    const QString path = folder.file(u"numeri.dat"_s);
    ASSERT_TRUE(WriteFileBytes(path, Numbered(40)));
    const int fd = open(path.toLocal8Bit().constData(), O_RDWR);
    ASSERT_GE(fd, 0);
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 20 * kSmall;
    lock.l_len = kSmall;
    ASSERT_EQ(fcntl(fd, F_OFD_SETLK, &lock), 0);

    std::vector<PartRead> read;
    EXPECT_EQ(ReadNumbered(path, 40, 4, read), (std::vector<bool>{true, true, false, true}));
    EXPECT_EQ(read[1].numbers.size(), 10u);
    EXPECT_TRUE(read[2].numbers.empty());
    close(fd);
}

TEST_F(LargeRegister, ListsEveryLineInFileOrder)
{
    // Every third card is taken, so that the parts list different numbers of
    // lines; the lines are those a record-by-record reading builds.
    std::vector<QString> expected;
    for (const WorkCard& card : cards) {
        if (card.attivita.mid(9).toLongLong() % 3 != 0)
            continue;
        const QByteArray bytes = WorkCardRecord(card);
        Record record(WorkRecordLayout());
        record.showBytes(bytes.constData());
        expected.push_back(RigaScheda(record));
    }
    const ListScan scan = ScanRecordFile(
        path, WorkRecordLayout(),
        [](const Record& r) { return r.field(WorkField::Attivita).mid(9).toLongLong() % 3 == 0; }, RigaScheda);
    EXPECT_TRUE(scan.opened);
    EXPECT_FALSE(scan.failed);
    EXPECT_EQ(std::vector<QString>(scan.lines.begin(), scan.lines.end()), expected);
}

TEST_F(LargeRegister, FailureInALaterPartKeepsTheLinesBeforeIt)
{
    // Far into the file, so that the failure falls in a part after the first
    // while the parts after it are read through.
    const qint64 failAt = cards.size() * 3 / 4 - 5;
    const ListScan scan = ScanRecordFile(
        path, WorkRecordLayout(),
        [failAt](const Record& r) {
            if (r.field(WorkField::Attivita).mid(9).toLongLong() == failAt)
                throw IoError("unreadable record");
            return true;
        },
        [](const Record& r) { return r.field(WorkField::Attivita); });
    EXPECT_TRUE(scan.failed);
    ASSERT_EQ(scan.lines.size(), failAt);
    for (qint64 i = 0; i < failAt; i += 997)
        EXPECT_EQ(scan.lines[i], u"Attivita "_s + QString::number(i));
    EXPECT_EQ(scan.lines.last(), u"Attivita "_s + QString::number(failAt - 1));
}
