#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include <QFile>

#include "common/ListLines.h"
#include "common/PickedLine.h"
#include "common/RecordLayout.h"
#include "support/FileBytes.h"
#include "support/TestFolder.h"

using namespace Qt::StringLiterals;

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Two fields of capacity 5: records of 12 bytes, each field a length byte and
// five bytes, whatever follows the value meaningless.
const RecordLayout& TinyLayout()
{
    static const RecordLayout layout{{"Nome", 5}, {"Citta", 5}};
    return layout;
}

QByteArray Field(const QByteArray& value, char filler = '\0')
{
    QByteArray f(1, char(value.size()));
    f += value;
    f += QByteArray(5 - value.size(), filler);
    return f;
}

QString Line(const Record& r)
{
    return PadColumn(r.field(0), 6) + r.field(1);
}

struct Loaded
{
    QString line;
    qint64 number;
};

std::vector<Loaded> Pick(const QString& path, const std::optional<QString>& picked)
{
    std::vector<Loaded> loaded;
    FindPickedRecords(path, TinyLayout(), picked, Line,
                      [&loaded](const Record& r, qint64 n) { loaded.push_back({Line(r), n}); });
    return loaded;
}

} // namespace

TEST(PickedLine, LoadsEveryRecordWithTheSameLineSoTheLastWins)
{
    TestFolder folder;
    const QString path = folder.file(u"tiny.dat"_s);
    ASSERT_TRUE(WriteFileBytes(path, Field("Anna") + Field("Roma")
                                         + Field("Ugo") + Field("Bari", 'x')     // junk after the value
                                         + Field("Anna") + Field("Roma", 'z')    // same line as record 1
                                         + Field("Ugo") + Field("Pisa")
                                         + "\x03" "Eva"));                       // partial tail: never read

    struct Row { std::optional<QString> picked; std::vector<qint64> numbers; };
    const Row rows[] = {
        {u"Anna  Roma"_s, {1, 3}},
        // Compared trimmed on both sides.
        {u"  Ugo   Bari \t"_s, {2}},
        // The padding inside the line is part of it.
        {u"Ugo Bari"_s, {}},
        {u"Eva"_s, {}},
        // Nothing picked: nothing loaded.
        {std::nullopt, {}},
    };
    for (const Row& r : rows) {
        const std::vector<Loaded> loaded = Pick(path, r.picked);
        ASSERT_EQ(loaded.size(), r.numbers.size()) << r.picked.value_or(u"(none)"_s).toStdString();
        for (size_t i = 0; i < loaded.size(); ++i)
            EXPECT_EQ(loaded[i].number, r.numbers[i]);
    }
    EXPECT_EQ(QFile(path).size(), 4 * 12 + 4); // only read
}

TEST(PickedLine, MissingFileIsCreatedEmptyEvenWithNothingPicked)
{
    TestFolder folder;
    const QString path = folder.file(u"nuovo.dat"_s);
    EXPECT_TRUE(Pick(path, std::nullopt).empty());
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(QFile(path).size(), 0);
}
