#include <gtest/gtest.h>

#include <limits>
#include <ostream>

#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/RecordFile.h"
#include "common/RecordLayout.h"
#include "register/WorkRecord.h"
#include "support/FileBytes.h"
#include "support/RegisterBytes.h"
#include "support/ShortWrite.h"
#include "support/TestFolder.h"

using namespace Qt::Literals::StringLiterals;

void PrintTo(const QByteArray& b, std::ostream* os) { *os << b.size() << " bytes " << b.left(16).toHex(' ').toStdString(); }

namespace {

// Records as long as a work register's.
constexpr int S = kWorkRecordSize;

// Record i holds a pattern of its own, so any record read from the wrong
// place, or any shift inside it, shows.
QByteArray Pattern(qint64 i, int salt = 0)
{
    QByteArray r(S, '\0');
    for (int j = 0; j < S; ++j)
        r[j] = char((i * 131 + j * 7 + salt) & 0xFF);
    return r;
}

QByteArray Patterns(qint64 count)
{
    QByteArray all;
    for (qint64 i = 0; i < count; ++i)
        all += Pattern(i);
    return all;
}

QByteArray ReadRecord(RecordFile& file)
{
    QByteArray r(S, '\0');
    file.Read(r.data());
    return r;
}

} // namespace

TEST(RecordFile, MissingFileIsCreatedEmpty)
{
    TestFolder folder;
    const QString path = folder.file(u"2024.lav"_s);
    {
        RecordFile file;
        file.OpenOrCreate(path, S);
        EXPECT_TRUE(file.IsOpen());
        EXPECT_EQ(file.Count(), 0);
        EXPECT_EQ(file.Position(), 0);
        EXPECT_TRUE(file.AtEnd());
        EXPECT_THROW(file.Read(QByteArray(S, '\0').data()), IoError);
        file.Close();
        EXPECT_FALSE(file.IsOpen());
    }
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(QFileInfo(path).size(), 0);
}

TEST(RecordFile, PartialTailIsNeitherCountedNorReadAndAnAppendOverwritesIt)
{
    TestFolder folder;
    const QString path = folder.file(u"tail.lav"_s);
    const QByteArray tail(10, char(0x5A));
    ASSERT_TRUE(WriteFileBytes(path, Patterns(2) + tail));

    RecordFile file;
    file.OpenOrCreate(path, S);
    EXPECT_EQ(file.Count(), 2);
    EXPECT_EQ(ReadRecord(file), Pattern(0));
    EXPECT_EQ(ReadRecord(file), Pattern(1));
    EXPECT_EQ(file.Position(), 2);
    EXPECT_TRUE(file.AtEnd());
    EXPECT_THROW(ReadRecord(file), IoError);

    file.Seek(file.Count());
    const QByteArray added = Pattern(2, 99);
    file.Write(added.constData());
    EXPECT_EQ(file.Count(), 3);
    EXPECT_EQ(file.Position(), 3);
    EXPECT_TRUE(file.AtEnd());
    file.Close();

    EXPECT_EQ(ReadFileBytes(path), Patterns(2) + added);
}

TEST(RecordFile, SeekAndWriteRefuseWhatWouldLeaveTheFile)
{
    TestFolder folder;
    const QString path = folder.file(u"bounds.lav"_s);
    ASSERT_TRUE(WriteFileBytes(path, Patterns(2)));

    RecordFile file;
    file.OpenOrCreate(path, S);
    EXPECT_THROW(file.Seek(-1), IoError);
    EXPECT_EQ(file.Position(), 0);

    // Past the end is accepted; reading or writing there is not.
    file.Seek(5);
    EXPECT_EQ(file.Position(), 5);
    EXPECT_TRUE(file.AtEnd());
    EXPECT_THROW(ReadRecord(file), IoError);
    EXPECT_THROW(file.Write(Pattern(5).constData()), IoError);
    file.Seek(std::numeric_limits<qint64>::max());
    EXPECT_THROW(ReadRecord(file), IoError);
    file.Close();
    EXPECT_EQ(ReadFileBytes(path), Patterns(2));
}

TEST(RecordFile, FolderInPlaceOfTheFileIsLeftUntouched)
{
    // A folder where the file should be: it exists, so it must not be replaced.
    TestFolder folder;
    const QString dirPath = folder.file(u"2023.lav"_s);
    ASSERT_TRUE(QDir().mkdir(dirPath));
    {
        RecordFile file;
        EXPECT_THROW(file.OpenOrCreate(dirPath, S), IoError);
        EXPECT_FALSE(file.IsOpen());
    }
    EXPECT_TRUE(QFileInfo(dirPath).isDir());
}

TEST(RecordFile, ExistingFileWithoutPermissionsIsLeftUntouched)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not stop root";
    TestFolder folder;
    const QString path = folder.file(u"Tarvolenzi.pro"_s);
    ASSERT_TRUE(WriteFileBytes(path, Patterns(1)));
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::Permissions()));
    {
        RecordFile file;
        EXPECT_THROW(file.OpenOrCreate(path, S), IoError);
    }
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    EXPECT_EQ(ReadFileBytes(path), Patterns(1));
}

TEST(RecordFile, SequentialReadsAcrossBlocksReturnEveryRecord)
{
    TestFolder folder;
    const QString path = folder.file(u"long.lav"_s);
    // Enough records for the read-ahead to grow to its largest block and refill
    // it several times; the odd tail checks the last block's end.
    constexpr qint64 n = 1500;
    ASSERT_TRUE(WriteFileBytes(path, Patterns(n) + QByteArray(S - 1, 'x')));

    RecordFile file;
    file.OpenOrCreate(path, S);
    ASSERT_EQ(file.Count(), n);
    qint64 i = 0;
    while (!file.AtEnd()) {
        ASSERT_EQ(ReadRecord(file), Pattern(i)) << "record " << i;
        ++i;
    }
    EXPECT_EQ(i, n);
    EXPECT_THROW(ReadRecord(file), IoError);

    // Jumps backwards and forwards, inside and outside what was read ahead.
    for (qint64 k : {qint64(700), qint64(3), qint64(4), qint64(1499), qint64(0), qint64(22), qint64(21)}) {
        file.Seek(k);
        ASSERT_EQ(ReadRecord(file), Pattern(k)) << "record " << k;
        EXPECT_EQ(file.Position(), k + 1);
    }
}

TEST(RecordFile, WriteAfterReadsLandsAtTheIndexAndIsReadBack)
{
    TestFolder folder;
    const QString path = folder.file(u"rewrite.lav"_s);
    constexpr qint64 n = 40;
    ASSERT_TRUE(WriteFileBytes(path, Patterns(n)));

    RecordFile file;
    file.OpenOrCreate(path, S);
    // The reads have pulled records ahead of the index into memory, and the
    // file's own position lies past them.
    EXPECT_EQ(ReadRecord(file), Pattern(0));
    EXPECT_EQ(ReadRecord(file), Pattern(1));
    const QByteArray second = Pattern(2, 1);
    file.Write(second.constData());
    EXPECT_EQ(file.Position(), 3);
    EXPECT_EQ(ReadRecord(file), Pattern(3));

    file.Seek(1);
    const QByteArray first = Pattern(1, 2);
    file.Write(first.constData());
    EXPECT_EQ(ReadRecord(file), second);
    file.Seek(1);
    EXPECT_EQ(ReadRecord(file), first);
    EXPECT_EQ(file.Count(), n);
    file.Close();

    QByteArray expected = Patterns(n);
    expected.replace(1 * S, S, first);
    expected.replace(2 * S, S, second);
    EXPECT_EQ(ReadFileBytes(path), expected);
}

TEST(RecordFile, RecordsOfALayoutAndAClosedHandle)
{
    TestFolder folder;
    const QString path = folder.file(u"layout.dat"_s);
    const RecordLayout layout{{"A", 3}, {"B", 5}};
    const RecordLayout other{{"A", 4}};

    RecordFile file;
    file.OpenOrCreate(path, layout.size());
    Record r(layout);
    for (const QString& v : {u"uno"_s, u"due"_s, u"tre"_s}) {
        r.setField(0, v);
        r.setField(1, v + v);
        file.Write(r);
    }
    EXPECT_EQ(file.Count(), 3);
    Record wrongSize(other);
    file.Seek(0);
    EXPECT_THROW(file.Read(wrongSize), IoError);
    EXPECT_THROW(file.Write(wrongSize), IoError);
    file.Seek(1);
    Record back(layout);
    file.Read(back);
    EXPECT_EQ(back.field(0), u"due"_s);
    EXPECT_EQ(back.field(1), u"duedu"_s);
    file.Close();
    file.Close();

    EXPECT_EQ(ReadFileBytes(path), "\x03uno\x05unoun\x03" "due\x05" "duedu\x03tre\x05tretr"_ba);
    EXPECT_THROW(file.Count(), IoError);
    EXPECT_THROW(file.Read(back), IoError);
    EXPECT_THROW(file.Write(back), IoError);
    EXPECT_THROW(file.Seek(0), IoError);
    EXPECT_THROW(file.AtEnd(), IoError);

    // The handle opens again for the next action, at the start.
    file.OpenOrCreate(path, layout.size());
    EXPECT_EQ(file.Position(), 0);
    EXPECT_EQ(file.Count(), 3);
}

TEST(RecordFile, OverwriteCutShortLeavesTheOldRecordWhole)
{
    // Record 3 of 3 is overwritten while the disk fills up `cut` bytes into
    // it: the record must come out as it was, and the failure be reported.
    // The journal, written first, is smaller than the records before it, so
    // the limit stops the record itself; a limit of half a record stops the
    // journal first, and nothing is written at all.
    TestFolder folder;
    const QString path = folder.file(u"2024.lav"_s);
    const QByteArray before = Patterns(3);
    const QByteArray replacement = Pattern(2, 99);
    for (const qint64 limit : {qint64(2 * S), qint64(2 * S + 1), qint64(2 * S + 100), qint64(3 * S - 1),
                               qint64(S / 2)}) {
        ASSERT_TRUE(WriteFileBytes(path, before));
        RecordFile file;
        file.OpenOrCreate(path, S);
        // Read first, as browsing does, so the old record sits in the read-ahead.
        EXPECT_EQ(ReadRecord(file), Pattern(0));
        file.Seek(2);
        {
            const FileSizeLimit cut(rlim_t{static_cast<rlim_t>(limit)});
            EXPECT_THROW(file.Write(replacement.constData()), IoError) << "limit " << limit;
        }
        EXPECT_EQ(file.Count(), 3);
        file.Seek(2);
        EXPECT_EQ(ReadRecord(file), Pattern(2)) << "limit " << limit;
        file.Close();
        EXPECT_EQ(ReadFileBytes(path), before) << "limit " << limit;
    }
}

TEST(RecordFile, AnAppendCutShortIsCutBackAndAPartialTailLeftOtherwiseGoesWithTheNextAppend)
{
    TestFolder folder;
    const QString path = folder.file(u"2024.lav"_s);
    ASSERT_TRUE(WriteFileBytes(path, Patterns(2)));
    RecordFile file;
    file.OpenOrCreate(path, S);
    file.Seek(file.Count());
    {
        const FileSizeLimit limit(rlim_t(2 * S + 100));
        EXPECT_THROW(file.Write(Pattern(2).constData()), IoError);
    }
    file.Close();
    EXPECT_EQ(ReadFileBytes(path), Patterns(2));

    // A partial card from elsewhere (a copy cut short, a program that kept
    // no entry for its appends) is no card, and the next append replaces it.
    ASSERT_TRUE(WriteFileBytes(path, Patterns(2) + Pattern(7).left(100)));
    file.OpenOrCreate(path, S);
    EXPECT_EQ(file.Count(), 2);
    file.Seek(file.Count());
    file.Write(Pattern(2).constData());
    file.Close();
    EXPECT_EQ(ReadFileBytes(path), Patterns(3));
}

TEST(RecordFile, InPlaceReadsShowEveryRecordAndCopyOnlyWhenChanged)
{
    TestFolder folder;
    const QString path = folder.file(u"inplace.lav"_s);
    constexpr qint64 n = 1500; // several refills of the read-ahead
    ASSERT_TRUE(WriteFileBytes(path, Patterns(n)));
    const RecordLayout& layout = WorkRecordLayout();
    ASSERT_EQ(layout.size(), S);

    RecordFile file;
    file.OpenOrCreate(path, S);
    Record r(layout);
    for (qint64 i = 0; i < n; ++i) {
        file.ReadInPlace(r);
        ASSERT_EQ(r.bytes(), Pattern(i)) << "record " << i;
    }
    EXPECT_THROW(file.ReadInPlace(r), IoError);

    // Changing a record read in place changes that record only: not what the
    // next read shows, not the file.
    file.Seek(5);
    file.ReadInPlace(r);
    r.setField(0, u"cambiato"_s);
    EXPECT_EQ(r.field(0), u"cambiato"_s);
    file.Seek(5);
    file.ReadInPlace(r);
    EXPECT_EQ(r.bytes(), Pattern(5));
    file.Close();
    EXPECT_EQ(ReadFileBytes(path), Patterns(n));

    Record wrongSize(RecordLayout{{"A", 4}});
    file.OpenOrCreate(path, S);
    EXPECT_THROW(file.ReadInPlace(wrongSize), IoError);
}
