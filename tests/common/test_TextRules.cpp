/*
 * Pins the text conventions of the common text rules with table-driven gtest cases: cut-down
 * substrings, the ASCII digit check, half-up rounding, reading and writing numbers in the
 * decimal-comma form with fifteen significant digits, money normalisation, the stored-amount check
 * and day/month/year dates. Every table runs with Italian as the default locale. Dates take the
 * current year either from an argument or from the clock that FakeServices replaces. Several cases
 * feed one function's output into another, so NumberToText, PlainNumberText and TextToNumber, and
 * also DateToText and TextToDate, must keep agreeing with each other.
 */
#include <cmath>
#include <limits>
#include <ostream>

#include <gtest/gtest.h>

#include "common/TextRules.h"
#include "support/FakeServices.h"
#include "support/ItalianDefaultLocale.h"

using namespace Qt::StringLiterals;

// Readable failures for Qt values.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
void PrintTo(const QDate& d, std::ostream* os) { *os << d.toString(Qt::ISODate).toStdString(); }

namespace {

// Quotes the text in failure messages, so an empty string or one made only of blanks still shows
// where it starts and ends.
std::string show(const QString& s) { return "\"" + s.toStdString() + "\""; }

} // namespace

// The tables below run under the Italian default, where Qt itself reads
// "1.234" as 1234.
TEST(ItalianDefaultLocale, IsInForce)
{
    // Guards the premise of the tables: with another default locale, rejecting "8.5" or "1.234" in
    // TextToNumber would no longer show that the functions ignore what QLocale itself would
    // accept.
    EXPECT_EQ(QLocale().language(), QLocale::Italian);
    EXPECT_EQ(QLocale().toDouble(u"1.234"_s), 1234.0);
}

TEST(Substrings, CountsAndPositionsStayInBounds)
{
    const QString abc = u"abc"_s;
    const QString abcdef = u"abcdef"_s;
    // A count beyond the length returns the whole text, and a zero count or an empty source gives
    // an empty string.
    EXPECT_EQ(LeftStr(abc, 5), abc);
    EXPECT_EQ(LeftStr(abcdef, 2), u"ab"_s);
    EXPECT_EQ(LeftStr(abcdef, 0), QString());
    EXPECT_EQ(LeftStr(QString(), 3), QString());
    // A list column: value plus blanks, cut to the width.
    EXPECT_EQ(LeftStr(u"Rossi"_s + QString(10, u' '), 8), u"Rossi   "_s);

    // RightStr mirrors LeftStr: it takes the last characters, at most the whole text.
    EXPECT_EQ(RightStr(abc, 5), abc);
    EXPECT_EQ(RightStr(abcdef, 2), u"ef"_s);
    EXPECT_EQ(RightStr(abcdef, 0), QString());
    EXPECT_EQ(RightStr(abcdef, 6), abcdef);

    // MidStr counts positions from 1 and treats 0 as 1, so (0, 2) and (1, 2) both give "ab". A
    // count running past the end stops at the last character, and a start past the end gives an
    // empty string.
    EXPECT_EQ(MidStr(abcdef, 0, 2), u"ab"_s);
    EXPECT_EQ(MidStr(abcdef, 1, 2), u"ab"_s);
    EXPECT_EQ(MidStr(abcdef, 3, 2), u"cd"_s);
    EXPECT_EQ(MidStr(abcdef, 5, 10), u"ef"_s);
    EXPECT_EQ(MidStr(abcdef, 6, 1), u"f"_s);
    EXPECT_EQ(MidStr(abc, 4, 1), QString());
    EXPECT_EQ(MidStr(abcdef, 2, 0), QString());
    // Very large start and count values stay in bounds: an out-of-range start gives an empty
    // string, and a huge count gives the rest of the text.
    EXPECT_EQ(MidStr(abc, 65535, 65535), QString());
    EXPECT_EQ(MidStr(abc, 0, 65535), abc);
    // Office code of a VAT number.
    EXPECT_EQ(MidStr(u"01234567890"_s, 8, 3), u"789"_s);
}

TEST(IsStrANumber, OnlyAsciiDigits)
{
    // An empty string counts as a number here. Only the ten ASCII digits pass; blanks, signs,
    // separators and digits from other Unicode blocks all fail.
    struct Row { QString text; bool digits; };
    const Row rows[] = {
        {QString(), true},
        {u"0123"_s, true},
        {u"9876543210"_s, true},
        {u"12 3"_s, false},
        {u" 123"_s, false},
        {u"-1"_s, false},
        {u"1,5"_s, false},
        {u"12a"_s, false},
        {u"\u0661\u0662"_s, false},   // Arabic-Indic digits
        {u"\uFF11\uFF12"_s, false},   // fullwidth digits
        {u"\u00B2"_s, false},         // superscript two
    };
    for (const Row& r : rows)
        EXPECT_EQ(IsStrANumber(r.text), r.digits) << show(r.text);
}

TEST(Rounder, HalfUpOnTheStoredDouble)
{
    struct Row { double x; int n; double expected; };
    // Rounding is half away from zero on the value the double really holds, not on its decimal
    // spelling. A negative digit count rounds to a whole number in these rows (7.6 at -3 gives 8),
    // and 8.5 at 22 digits comes back as given.
    const Row rows[] = {
        {2.5, 0, 3.0},
        {0.125, 2, 0.13},
        {7.0, -1, 7.0},
        {7.6, -3, 8.0},
        {12.5, 0, 13.0},
        {12.49, 0, 12.0},
        {1.235, 2, 1.24},
        // Doubles just below a half round down; plain double arithmetic
        // would push the first two up.
        {2.675, 2, 2.67},
        {1.115, 2, 1.11},
        {1.005, 2, 1.0},
        {0.00005, 4, 0.0001},
        {0.00001, 4, 0.0},
        {19.999, 2, 20.0},
        {0.0, 2, 0.0},
        // Beyond the 64-bit integer range once scaled.
        {999999999999999.0, 4, 999999999999999.0},
        {1e300, 2, 1e300},
        {8.5, 22, 8.5},
        // Negative values mirror their absolute value.
        {-8.5, 0, -9.0},
        {-1.2, 2, -1.2},
        {-2.675, 2, -2.67},
        {-0.125, 2, -0.13},
    };
    // EXPECT_EQ compares doubles exactly, so each expected value must be the very double the
    // rounding produces, e.g. 0.13 from 0.125 at 2 digits.
    for (const Row& r : rows)
        EXPECT_EQ(Rounder(r.x, r.n), r.expected) << r.x << " to " << r.n;
}

TEST(TextToNumber, AcceptsTheDecimalCommaForm)
{
    struct Row { QString text; double value; };
    // Accepted shape: optional spaces around the text, an optional sign, digits with at most one
    // comma that may stand alone or at either end, and an optional E exponent with its own sign.
    // Results below the smallest double read as zero, and a zero mantissa with a huge exponent
    // still reads as 0.
    const Row rows[] = {
        {u"8,5"_s, 8.5},
        {u"  8,5  "_s, 8.5},
        {u"-8,5"_s, -8.5},
        {u"+3"_s, 3.0},
        {u"0001"_s, 1.0},
        {u","_s, 0.0},
        {u"5,"_s, 5.0},
        {u",25"_s, 0.25},
        {u"-,5"_s, -0.5},
        {u"1E3"_s, 1000.0},
        {u"1e-3"_s, 0.001},
        {u"1,5E+2"_s, 150.0},
        {u"2,5e2 "_s, 250.0},
        {u"0E99999999999999999999"_s, 0.0},
        {u"0,1"_s, 0.1},
        {u"999999999999999"_s, 999999999999999.0},
        {u"1,7976931348623157E308"_s, std::numeric_limits<double>::max()},
        {u"1E-400"_s, 0.0},
        {u"0,00000000000000000000000000000000000000000000000000000000000000000000000001E-300"_s, 0.0},
    };
    // ASSERT leaves the test at the first text that fails to parse, because the next line
    // dereferences the optional and an empty one would be undefined.
    for (const Row& r : rows) {
        const std::optional<double> v = TextToNumber(r.text);
        ASSERT_TRUE(v.has_value()) << show(r.text);
        EXPECT_EQ(*v, r.value) << show(r.text);
    }
    // Too small for a double keeps its sign, as any other zero.
    EXPECT_TRUE(std::signbit(*TextToNumber(u"-1E-400"_s)));
}

TEST(TextToNumber, RejectsEverythingElse)
{
    // Rejected: the point as separator or for grouping, inner blanks, tabs and no-break spaces,
    // lone signs or exponents, a second comma, inf, nan, hex, fullwidth digits, and any value
    // beyond the largest double, 1,8E308 and the huge negative one included.
    const QString rows[] = {
        QString(), u" "_s, u"."_s, u"8.5"_s, u"1.000,5"_s, u"1.234"_s, u"1 000"_s,
        u"\t8"_s, u"8\t"_s, u"\u00A08"_s, u"8,5,"_s, u"abc"_s, u"8a"_s,
        u"+"_s, u"-"_s, u"- 5"_s, u"+-5"_s, u"E5"_s, u"1E"_s, u"1E+"_s, u"1E5,5"_s,
        u"inf"_s, u"nan"_s, u"0x10"_s, u"\uFF18"_s,
        u"1E400"_s, u"1,8E308"_s, u"-1E99999999999999999999"_s,
    };
    for (const QString& text : rows)
        EXPECT_FALSE(TextToNumber(text).has_value()) << show(text);
}

TEST(NumberToText, GeneralFormatWithFifteenDigits)
{
    struct Row { double value; QString text; };
    // General format with at most fifteen significant digits, the comma as separator and trailing
    // zeros dropped. The plain form holds from 1E-4 up to just under 1E15; outside it the text
    // switches to an E exponent, e.g. 0,0001 but 1E-5, and 123456789012345 but 1E15. Negative zero
    // prints as 0.
    const Row rows[] = {
        {8.5, u"8,5"_s},
        {8.0, u"8"_s},
        {1.0 / 3.0, u"0,333333333333333"_s},
        {1.2345, u"1,2345"_s},
        {0.0001, u"0,0001"_s},
        {0.00001, u"1E-5"_s},
        {1e15, u"1E15"_s},
        {12345678901234567.0, u"1,23456789012346E16"_s},
        {0.0, u"0"_s},
        {-0.0, u"0"_s},
        {-8.5, u"-8,5"_s},
        {-0.00001, u"-1E-5"_s},
        {0.1 + 0.2, u"0,3"_s},
        {2.675, u"2,675"_s},
        {100.0, u"100"_s},
        {123456789012345.0, u"123456789012345"_s},
        {0.000099999, u"9,9999E-5"_s},
        {1.5e-7, u"1,5E-7"_s},
        {1e100, u"1E100"_s},
        {std::numeric_limits<double>::max(), u"1,79769313486232E308"_s},
        {std::numeric_limits<double>::denorm_min(), u"4,94065645841247E-324"_s},
        // Rounding to fifteen digits decides the form.
        {999999999999999.9, u"1E15"_s},
        {0.00009999999999999999, u"0,0001"_s},
        // Exact halves at the sixteenth digit round up.
        {100000000000000.5, u"100000000000001"_s},
        {12345678901234.25, u"12345678901234,3"_s},
        {0.1000213623046875, u"0,100021362304688"_s},
    };
    for (const Row& r : rows)
        EXPECT_EQ(NumberToText(r.value), r.text) << r.value;
}

TEST(NumberToText, TypedAmountsReadBackUnchanged)
{
    // Amounts a user types, with up to fifteen significant digits, survive the trip through a
    // double and back as the same text; "99999999999999,9" holds exactly fifteen.
    const QString rows[] = {
        u"12,34"_s, u"0,07"_s, u"1234567,89"_s, u"99999999999999,9"_s, u"-3,14159"_s, u"0,3333"_s,
    };
    // Dereferenced without a check because every listed text is a valid decimal-comma number.
    for (const QString& text : rows)
        EXPECT_EQ(NumberToText(*TextToNumber(text)), text) << show(text);
}

// The same fifteen digits with the exponent worked into them: what a total or
// a chart figure shows, never "2E15".
TEST(PlainNumberText, FifteenDigitsWithoutAnExponent)
{
    struct Row { double value; QString text; };
    // The fifteen rounded digits are shifted by the exponent and padded with zeros:
    // 12345678901234567 rounds to 1,23456789012346E16, and those digits moved sixteen places give
    // 12345678901234600.
    const Row rows[] = {
        {2e15, u"2000000000000000"_s},
        {12345678901234567.0, u"12345678901234600"_s},
        {-1.5e16, u"-15000000000000000"_s},
        {1e-5, u"0,00001"_s},
        {-1.5e-7, u"-0,00000015"_s},
        {1.25e15, u"1250000000000000"_s},
        {1.2345678901234e-3, u"0,0012345678901234"_s},
        // Forms without an exponent are left as they are.
        {999999999999999.0, u"999999999999999"_s},
        {8.5, u"8,5"_s},
        {0.0, u"0"_s},
        {std::numeric_limits<double>::infinity(), u"INF"_s},
    };
    for (const Row& r : rows)
        EXPECT_EQ(PlainNumberText(r.value), r.text) << r.value;
    // Every digit the general format gives, and the value it reads back as.
    const QString max = PlainNumberText(std::numeric_limits<double>::max());
    // The largest double rounds to 1,79769313486232E308. Its fifteen digits are followed by 308 −
    // 14 = 294 zeros, 309 digits in all.
    EXPECT_EQ(max, u"179769313486232"_s + QString(294, u'0'));
    // The read-back values are compared rather than the texts, because the plain and exponent
    // spellings differ but must stand for the same double.
    for (double v : {2e15, 12345678901234567.0, 1e-5, 1e300, -4.2e-20})
        EXPECT_EQ(TextToNumber(PlainNumberText(v)), TextToNumber(NumberToText(v))) << v;
}

TEST(NormalizeMoneyText, RoundsAndPads)
{
    // d picks 2 or 4 decimals to round to, yet every row shows at least two: "8,5" gives "8,50"
    // under both, while "0,333333" gives "0,33" or "0,3333". Anything TextToNumber rejects, and
    // 1E400, becomes "0,00", and "-0,001" at 2 loses its sign.
    struct Row { QString text; int d; QString out; };
    const Row rows[] = {
        {u"8,5"_s, 2, u"8,50"_s},
        {u"8,5"_s, 4, u"8,50"_s},
        {u"8"_s, 2, u"8,00"_s},
        {u"8"_s, 4, u"8,00"_s},
        {u"12,50"_s, 2, u"12,50"_s},
        {u"12,50"_s, 4, u"12,50"_s},
        {u"0,333333"_s, 4, u"0,3333"_s},
        {u"0,333333"_s, 2, u"0,33"_s},
        {u"1,2345"_s, 4, u"1,2345"_s},
        {u"1,2345"_s, 2, u"1,23"_s},
        {u"19,999"_s, 2, u"20,00"_s},
        {u"0,00001"_s, 4, u"0,00"_s},
        {u"0,00005"_s, 4, u"0,0001"_s},
        {u","_s, 2, u"0,00"_s},
        {u","_s, 4, u"0,00"_s},
        {u"abc"_s, 2, u"0,00"_s},
        {u"abc"_s, 4, u"0,00"_s},
        {u"8.5"_s, 2, u"0,00"_s},
        {u"8.5"_s, 4, u"0,00"_s},
        {u"   "_s, 2, u"0,00"_s},
        {u"   "_s, 4, u"0,00"_s},
        {u"  8,5  "_s, 2, u"8,50"_s},
        {u"  8,5  "_s, 4, u"8,50"_s},
        {u"999999999999999"_s, 4, u"999999999999999,00"_s},
        {QString(), 2, u"0,00"_s},
        {u"\t\r\n"_s, 4, u"0,00"_s},
        {u"\t8,5"_s, 2, u"0,00"_s},
        {u"2,675"_s, 2, u"2,67"_s},
        {u"0,1"_s, 4, u"0,10"_s},
        {u"1,10"_s, 4, u"1,10"_s},
        {u"-8,5"_s, 2, u"-8,50"_s},
        {u"-0,001"_s, 2, u"0,00"_s},
        {u"1,5E1"_s, 2, u"15,00"_s},
        {u"1E15"_s, 4, u"1E15,00"_s},
        {u"12345678901234567"_s, 4, u"1,23456789012346E16"_s},
        {u"1E400"_s, 2, u"0,00"_s},
    };
    for (const Row& r : rows)
        EXPECT_EQ(NormalizeMoneyText(r.text, r.d), r.out) << show(r.text) << " D=" << r.d;
}

TEST(StoredAmountReadsBack, OnlyAmountsTheFieldGivesBackWhole)
{
    struct Row { QString text; int capacity; bool readsBack; };
    // In these rows an amount reads back only when its trimmed text fits the capacity in
    // characters and TextToNumber accepts it. "999999999999,99" fits exactly at 15; one digit more
    // is cut and fails. A capacity of 0 leaves nothing to read.
    const Row rows[] = {
        {u"12,50"_s, 15, true},
        {u"  12,50 "_s, 15, true},              // stored trimmed, same value
        {u"0,00"_s, 15, true},
        {u"999999999999,99"_s, 15, true},       // exactly 15 characters
        {u"9999999999999,99"_s, 15, false},     // 16: cut to "9999999999999,9"
        {u"999999999999999,00"_s, 15, false},   // cut, even though the cut reads the same
        {u"999999999999999,00"_s, 50, true},    // a wider field keeps it
        {u"1E15,00"_s, 15, false},              // no number at all
        {u"7,99999999999999E15"_s, 15, false},  // cut to "7,9999999999999"
        {u"1,23456789012346E16"_s, 50, true},   // the rule reads the exponent form
        {u"1E15"_s, 15, true},
        {u"12.50"_s, 15, false},
        {u"12,5€"_s, 15, false},
        {QString(), 15, false},
        {u"   "_s, 15, false},
        {u"1,00"_s, 0, false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(StoredAmountReadsBack(r.text, r.capacity), r.readsBack) << show(r.text) << " in " << r.capacity;
}

TEST(TextToDate, ReadsDayMonthAndOptionalYear)
{
    struct Row { QString text; QDate date; };
    // Day and month may have one or two digits, with blanks around each part. The year is
    // optional, and one trailing slash is allowed. Years of one or two digits follow the current
    // year passed in (2024 here), so 73 gives 2073 and 74 gives 1974; three or four digits are
    // taken as written, so "080" is year 80.
    const Row rows[] = {
        {u"31/12/2024"_s, QDate(2024, 12, 31)},
        {u"1/2/2024"_s, QDate(2024, 2, 1)},
        {u"01/02/24"_s, QDate(2024, 2, 1)},
        {u"1/2"_s, QDate(2024, 2, 1)},
        {u"01/02/2024/"_s, QDate(2024, 2, 1)},
        {u" 01 / 02 / 2024 "_s, QDate(2024, 2, 1)},
        {u"01/02/2024 / "_s, QDate(2024, 2, 1)},
        {u"29/02/2024"_s, QDate(2024, 2, 29)},
        {u"1/1/80"_s, QDate(1980, 1, 1)},
        {u"1/1/73"_s, QDate(2073, 1, 1)},
        {u"1/1/74"_s, QDate(1974, 1, 1)},
        {u"1/1/0"_s, QDate(2000, 1, 1)},
        {u"1/1/00"_s, QDate(2000, 1, 1)},
        {u"1/1/080"_s, QDate(80, 1, 1)},
        {u"1/1/0080"_s, QDate(80, 1, 1)},
        {u"0001/0001/0001"_s, QDate(1, 1, 1)},
        {u"31/12/9999"_s, QDate(9999, 12, 31)},
    };
    for (const Row& r : rows)
        EXPECT_EQ(TextToDate(r.text, 2024), std::optional<QDate>(r.date)) << show(r.text);
}

TEST(TextToDate, RejectsWhatIsNotADate)
{
    // Rejected: impossible days, other separators or orders, stray text or a second trailing
    // slash, empty parts, zero or out-of-range numbers, year 0 or five digits, a tab, a sign and
    // fullwidth digits.
    const QString rows[] = {
        QString(), u" "_s, u"31/02/2024"_s, u"29/02/2023"_s, u"2024-02-01"_s, u"01-02-2024"_s,
        u"01/02/2024x"_s, u"01/02/2024 x"_s, u"01/02/2024//"_s, u"1/2/"_s, u"1/2 /"_s, u"1//2024"_s,
        u"/1/2024"_s, u"1"_s, u"1/"_s, u"0/1/2024"_s, u"1/0/2024"_s, u"1/13/2024"_s, u"32/1/2024"_s,
        u"1/1/0000"_s, u"1/1/10000"_s, u"12345/1/2024"_s, u"1\t/2/2024"_s, u"1.2.2024"_s,
        u"\uFF11/2/2024"_s, u"-1/2/2024"_s,
    };
    for (const QString& text : rows)
        EXPECT_FALSE(TextToDate(text, 2024).has_value()) << show(text);
}

TEST(TextToDate, TwoDigitYearsAndMissingYearFollowTheCurrentYear)
{
    struct Row { QString text; int currentYear; QDate date; };
    // The two-digit window runs from 50 years before the current year to 49 after it. In 2031, 80
    // gives 2080 and 81 gives 1981; in 2000, 49 gives 2049 and 50 gives 1950. A missing year is
    // the current year, so 29/2 exists only in leap years.
    const Row rows[] = {
        {u"1/1/80"_s, 2031, QDate(2080, 1, 1)},
        {u"1/1/81"_s, 2031, QDate(1981, 1, 1)},
        {u"1/1/49"_s, 2000, QDate(2049, 1, 1)},
        {u"1/1/50"_s, 2000, QDate(1950, 1, 1)},
        {u"5/6"_s, 1999, QDate(1999, 6, 5)},
        {u"29/2"_s, 2028, QDate(2028, 2, 29)},
    };
    for (const Row& r : rows)
        EXPECT_EQ(TextToDate(r.text, r.currentYear), std::optional<QDate>(r.date))
            << show(r.text) << " in " << r.currentYear;
    // 2027 is not a leap year, so 29 February without a year fails.
    EXPECT_FALSE(TextToDate(u"29/2"_s, 2027).has_value());
}

TEST(TextToDate, CurrentYearComesFromTheClock)
{
    // The fakes stay alive for the whole test, so the one-argument TextToDate and IsDate read
    // their clock; these first checks expect its default date to fall in 2024.
    FakeServices fakes;
    EXPECT_EQ(TextToDate(u"1/2"_s), std::optional<QDate>(QDate(2024, 2, 1)));
    EXPECT_EQ(TextToDate(u"1/1/74"_s), std::optional<QDate>(QDate(1974, 1, 1)));
    EXPECT_TRUE(IsDate(u"29/02"_s));

    // Moving the clock to 2023 moves both the missing year and the two-digit window: 73 now gives
    // 1973, and 29/02 alone is no date.
    fakes.clock.when = QDateTime(QDate(2023, 3, 1), QTime(9, 0));
    EXPECT_FALSE(IsDate(u"29/02"_s));
    EXPECT_FALSE(IsDate(u"29/02/2023"_s));
    EXPECT_TRUE(IsDate(u"29/02/2024"_s));
    EXPECT_EQ(TextToDate(u"1/1/73"_s), std::optional<QDate>(QDate(1973, 1, 1)));
}

TEST(DateToText, TwoDigitDayAndMonthFourDigitYear)
{
    // Day and month are zero-padded to two digits and the year to four, so year 80 prints as 0080.
    // An invalid QDate gives an empty string.
    EXPECT_EQ(DateToText(QDate(2024, 2, 1)), u"01/02/2024"_s);
    EXPECT_EQ(DateToText(QDate(1999, 12, 31)), u"31/12/1999"_s);
    EXPECT_EQ(DateToText(QDate(80, 7, 4)), u"04/07/0080"_s);
    EXPECT_EQ(DateToText(QDate()), QString());
    const QDate date(2031, 10, 9);
    // The output must read back through TextToDate as the same date.
    EXPECT_EQ(TextToDate(DateToText(date), 2024), std::optional<QDate>(date));
}
