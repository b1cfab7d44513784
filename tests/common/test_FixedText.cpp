/*
 * Checks the fixed-length text fields of records and the Windows-1252 conversion beneath them. A
 * field is a length byte followed by capacity bytes: EncodeFixedText trims blanks and controls at
 * both ends, writes the code page with '?' for characters it lacks, cuts to the capacity and
 * zeroes the rest. DecodeFixedText reads no more than the capacity, whatever the length byte says,
 * and trims again. The Encode and Decode helpers put guards around the field so that writes or
 * reads outside it show.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <vector>

#include <QByteArray>
#include <QString>

#include "common/FixedText.h"
#include "common/Windows1252.h"

using namespace Qt::Literals::StringLiterals;

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
void PrintTo(const QByteArray& b, std::ostream* os) { *os << b.toHex(' ').toStdString(); }

namespace {

QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

// Encodes into a field that starts full of leftovers, and checks that nothing
// past the field was touched.
QByteArray Encode(int capacity, const QString& text)
{
    // One byte more than the field's capacity plus its length byte, all 0xEE: for capacity 5 the
    // buffer has 7 bytes, the field is bytes 0 to 5, and byte 6 must still hold 0xEE afterwards.
    QByteArray buffer(capacity + 2, char(0xEE));
    EncodeFixedText(buffer.data(), capacity, text);
    EXPECT_EQ(buffer.at(capacity + 1), char(0xEE)) << "wrote past the field";
    return buffer.left(capacity + 1);
}

// Decodes from a heap block of exactly the field's size, so that the address
// sanitizer sees any read outside it.
QString Decode(int capacity, const QByteArray& field)
{
    // Takes at most capacity + 1 bytes of the row's field and pads a shorter one with zeros, so
    // decoding sees exactly one field.
    std::vector<char> exact(size_t(capacity + 1), '\0');
    std::copy(field.begin(), field.begin() + qMin<qsizetype>(field.size(), capacity + 1), exact.begin());
    return DecodeFixedText(exact.data(), capacity);
}

} // namespace

TEST(FixedText, EncodesTrimmedConvertedAndCut)
{
    struct Row
    {
        const char* what;
        int capacity;
        QString text;
        QByteArray field;   // length byte, value, then the zeroed rest
    };
    const QString sixty = u"ABCDEFGHIJ"_s.repeated(6);
    const Row rows[] = {
        {"blanks around", 50, u"  Rossi  "_s, "\x05Rossi" + QByteArray(45, '\0')},
        {"only blanks and controls", 4, u" \t\r\n\x01 "_s, QByteArray(5, '\0')},
        {"empty", 3, QString(), QByteArray(4, '\0')},
        {"a-grave", 6, u"Città"_s, Bytes({5, 'C', 'i', 't', 't', 0xE0, 0})},
        {"euro sign", 2, u"€"_s, Bytes({1, 0x80, 0})},
        {"the rest of 0x80-0x9F", 4, u"Š™Ÿ"_s, Bytes({3, 0x8A, 0x99, 0x9F, 0})},
        {"l-with-stroke", 3, u"ł"_s, Bytes({1, 0x3F, 0, 0})},
        {"other missing letters", 4, u"ĀΩж"_s, Bytes({3, '?', '?', '?', 0})},
        {"outside the BMP", 4, u"a😀"_s, Bytes({3, 'a', '?', '?', 0})},
        {"C1 control without a character", 2, u"\u0080"_s, Bytes({1, '?', 0})},
        {"undefined byte read back", 2, u"\u0081\u009D"_s, Bytes({2, 0x81, 0x9D})},
        {"no-break space is not a blank", 4, u" \u00A0x\u00A0 "_s, Bytes({3, 0xA0, 'x', 0xA0, 0})},
        {"inner controls kept", 4, u"a\tb"_s, Bytes({3, 'a', '\t', 'b', 0})},
        {"cut to the capacity", 50, sixty, char(50) + sixty.left(50).toLatin1()},
        {"cut after the trim may end in a blank", 5, u"  abcd efgh"_s, "\x05" "abcd "},
        {"capacity 1", 1, u"M"_s, "\x01M"},
        {"capacity 250", 250, u"x"_s.repeated(300), char(250) + QByteArray(250, 'x')},
    };
    for (const Row& r : rows)
        EXPECT_EQ(Encode(r.capacity, r.text), r.field) << r.what;
}

TEST(FixedText, DecodesTrimmedAndStaysInsideTheField)
{
    struct Row
    {
        const char* what;
        int capacity;
        QByteArray field;
        QString text;
    };
    // A length byte above the capacity is cut to it: 0xFF with capacity 3 reads "abc" and nothing
    // past the field.
    const Row rows[] = {
        {"plain", 8, "\x05Rossi\0\0\0"_ba, u"Rossi"_s},
        {"bytes after the length are ignored", 8, "\x02" "abcdefg"_ba, u"ab"_s},
        {"length 0", 3, "\x00xyz"_ba, QString()},
        {"trimmed on read", 8, Bytes({6, ' ', 'a', 'b', ' ', 0, '\t', 'z', 'z'}), u"ab"_s},
        {"a value cut to end in a blank", 5, "\x05" "abcd "_ba, u"abcd"_s},
        {"only blanks", 3, Bytes({3, ' ', 0x1F, 0}), QString()},
        {"no-break space kept", 3, Bytes({3, 0xA0, 'x', 0xA0}), u"\u00A0x\u00A0"_s},
        {"code page letters", 4, Bytes({4, 0x80, 0xE0, 0x8C, 0x9F}), u"€àŒŸ"_s},
        {"undefined bytes as C1 controls", 5, Bytes({5, 0x81, 0x8D, 0x8F, 0x90, 0x9D}),
         u"\u0081\u008D\u008F\u0090\u009D"_s},
        {"length over the capacity reads the capacity", 3, Bytes({0xFF, 'a', 'b', 'c'}), u"abc"_s},
        {"length one over", 2, Bytes({3, 'a', 'b'}), u"ab"_s},
    };
    for (const Row& r : rows)
        EXPECT_EQ(Decode(r.capacity, r.field), r.text) << r.what;
}

TEST(FixedText, ShortValueOverLongOneReadsOnlyTheShortOne)
{
    // 21 bytes hold capacity 20: the second encoding zeroes the 15 bytes after "breve", so none of
    // the longer note is left.
    QByteArray field(21, '\0');
    EncodeFixedText(field.data(), 20, u"una nota molto lunga"_s);
    EncodeFixedText(field.data(), 20, u"breve"_s);
    EXPECT_EQ(field, QByteArray("\x05" "breve"_ba + QByteArray(15, '\0')));
    EXPECT_EQ(DecodeFixedText(field.constData(), 20), u"breve"_s);
}

TEST(Windows1252, EveryByteReadsAsOneCharacterAndWritesBackUnchanged)
{
    QByteArray all(256, '\0');
    for (int b = 0; b < 256; ++b)
        all[b] = char(b);
    // Each of the 256 bytes must become exactly one UTF-16 unit, so the sizes match and the bytes
    // come back unchanged.
    const QString text = FromWindows1252(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(ToWindows1252(text), all);

    // Spot checks against the code page, the high controls above all, where
    // Latin-1 would get them wrong.
    struct Row { int byte; char16_t unit; };
    const Row rows[] = {
        {0x00, 0x0000}, {0x41, u'A'}, {0x80, 0x20AC}, {0x82, 0x201A}, {0x83, 0x0192},
        {0x85, 0x2026}, {0x8A, 0x0160}, {0x8C, 0x0152}, {0x8E, 0x017D}, {0x91, 0x2018},
        {0x96, 0x2013}, {0x97, 0x2014}, {0x99, 0x2122}, {0x9C, 0x0153}, {0x9E, 0x017E},
        {0x9F, 0x0178}, {0xA0, 0x00A0}, {0xE0, 0x00E0}, {0xEC, 0x00EC}, {0xFF, 0x00FF},
    };
    for (const Row& r : rows)
        EXPECT_EQ(text.at(r.byte).unicode(), r.unit) << "byte " << r.byte;
}

TEST(Windows1252, EveryCodeUnitWritesItsOwnByteOrAQuestionMark)
{
    int mapped = 0;
    // Every BMP code unit, surrogate halves included, must write exactly one byte; a unit that
    // does not read back as itself must have been written as '?'.
    for (int u = 0; u <= 0xFFFF; ++u) {
        const QString one(1, QChar(char16_t(u)));
        const QByteArray b = ToWindows1252(one);
        ASSERT_EQ(b.size(), 1) << "unit " << u;
        const QString back = FromWindows1252(b);
        if (back == one)
            ++mapped;
        else
            ASSERT_EQ(b.at(0), '?') << "unit " << u << " written as a byte of another character";
    }
    // Exactly one unit per byte value reads back as itself, the undefined bytes counting through
    // their C1 controls.
    EXPECT_EQ(mapped, 256);
}
