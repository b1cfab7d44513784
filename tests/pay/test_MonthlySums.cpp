#include <gtest/gtest.h>

#include <ostream>

#include <QDir>
#include <QFileInfo>
#include <QString>

#include "pay/MonthlySums.h"
#include "pay/RegisterFixture.h"
#include "support/TestFolder.h"

using namespace Qt::Literals::StringLiterals;

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

TEST(MonthlySums, MonthAndYearComeFromFixedPlacesOfTheDate)
{
    struct Row { QString date; QString year; int month; };
    const Row rows[] = {
        {u"05/03/2024"_s, u"2024"_s, 2},
        {u"31/12/2024"_s, u"2024"_s, 11},
        {u"01/01/2024"_s, u"2024"_s, 0},
        {u"  05/03/2024 "_s, u"2024"_s, 2},  // blanks around the date are trimmed first
        {u"05/03/2023"_s, u"2024"_s, -1},
        {u"5/3/2024"_s, u"2024"_s, -1},      // no leading zeros: counted nowhere
        {u"05/3/2024"_s, u"2024"_s, -1},
        {u"05/00/2024"_s, u"2024"_s, -1},
        {u"05/13/2024"_s, u"2024"_s, -1},
        {u"05-03-2024"_s, u"2024"_s, 2},     // only the places matter, not the separators
        {u"05/03/24"_s, u"2024"_s, -1},
        {u"05/03/2024x"_s, u"2024"_s, 2},    // characters past the year are not looked at
        {u""_s, u"2024"_s, -1},
        {u"05/ 3/2024"_s, u"2024"_s, -1},
    };
    for (const Row& r : rows)
        EXPECT_EQ(CountedMonth(r.date, r.year), r.month) << r.date.toStdString();
}

TEST(MonthlySums, AddsEachMonthAndRoundsTheHeldSumHalfUp)
{
    TestFolder folder;
    const QString path = folder.file(u"2024.lav"_s);
    ASSERT_TRUE(WriteFixtureRegister(path, {
        {"01/01/2024", "1,90"},     // 1,90 + 16,65 + 1,95 is a hair below 20,5 in
        {"02/01/2024", "16,65"},    // binary, but the sum held as text is 20,5
        {"03/01/2024", "1,95"},
        {"15/02/2024", "2,5"},      // a tie rounds up, never to even
        {"05/03/2024", "12,30"},
        {"05/03/2023", "abc"},      // another year: its amount is never converted
        {"28/03/2024", "0,25"},
        {"10/04/2024", "12,49"},
        {"11/05/2024", "0,5"},
        {"5/6/2024", "100,00"},     // unpadded date: not counted
        {"05/13/2024", "7,00"},     // no such month
        {"", "nothing"},
        {"12/06/2024", "0,005"},
        {"01/07/2024", "1234,5"},
        {"02/07/2024", "0,01"},
        {"24/12/2024", "1E3"},
        {"31/12/2024", "0,4"},
    }));

    const MonthlyPay pay = SumMonthlyPay(path, u"2024"_s);
    ASSERT_TRUE(pay.complete);
    const QString labels[12] = {u"21"_s, u"3"_s,    u"13"_s, u"12"_s, u"1"_s, u"0"_s,
                                u"1235"_s, u"0"_s, u"0"_s,  u"0"_s,  u"0"_s, u"1000"_s};
    const double values[12] = {21, 3, 13, 12, 1, 0, 1235, 0, 0, 0, 0, 1000};
    for (int m = 0; m < 12; ++m) {
        EXPECT_EQ(pay.labels[m], labels[m]) << "month " << m + 1;
        EXPECT_EQ(pay.values[m], values[m]) << "month " << m + 1;
    }

    // The same file for a year it does not hold: twelve zeros.
    const MonthlyPay other = SumMonthlyPay(path, u"2025"_s);
    ASSERT_TRUE(other.complete);
    for (int m = 0; m < 12; ++m) {
        EXPECT_EQ(other.labels[m], u"0"_s);
        EXPECT_EQ(other.values[m], 0);
    }
}

TEST(MonthlySums, MissingRegisterIsCreatedEmpty)
{
    TestFolder folder;
    const QString path = folder.file(u"2031.lav"_s);
    const MonthlyPay pay = SumMonthlyPay(path, u"2031"_s);
    ASSERT_TRUE(pay.complete);
    for (int m = 0; m < 12; ++m)
        EXPECT_EQ(pay.values[m], 0);
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(QFileInfo(path).size(), 0);
}

TEST(MonthlySums, FailuresAreReportedWithTheSumsReachedSoFar)
{
    TestFolder folder;
    // The card that stops the sums is named by its number and date.
    struct Row { const char* what; QList<FixtureCard> cards; QString march; PayStop stop; };
    const Row rows[] = {
        {"empty amount", {{"05/03/2024", "12,30"}, {"06/03/2024", ""}, {"07/03/2024", "1,00"}}, u"12,3"_s,
         {PayStopKind::AmountNotANumber, 2, u"06/03/2024"_s, QString()}},
        {"not a number", {{"05/03/2024", "12,30"}, {"01/01/2023", "x"}, {"06/03/2024", "12.30"}}, u"12,3"_s,
         {PayStopKind::AmountNotANumber, 3, u"06/03/2024"_s, u"12.30"_s}},
        {"grouped thousands", {{"05/03/2024", "1.500,00"}}, u"0"_s,
         {PayStopKind::AmountNotANumber, 1, u"05/03/2024"_s, u"1.500,00"_s}},
        {"sum out of range", {{"05/03/2024", "1E308"}, {"06/03/2024", "1E308"}}, u"INF"_s,
         {PayStopKind::TotalNotFinite}},
    };
    for (const Row& r : rows) {
        const QString path = folder.file(u"2024.lav"_s);
        QFile::remove(path);
        ASSERT_TRUE(WriteFixtureRegister(path, r.cards));
        const MonthlyPay pay = SumMonthlyPay(path, u"2024"_s);
        EXPECT_FALSE(pay.complete) << r.what;
        EXPECT_EQ(pay.labels[2], r.march) << r.what;
        EXPECT_EQ(pay.labels[0], u"0"_s) << r.what;
        EXPECT_EQ(int(pay.stop.kind), int(r.stop.kind)) << r.what;
        EXPECT_EQ(pay.stop.card, r.stop.card) << r.what;
        EXPECT_EQ(pay.stop.date, r.stop.date) << r.what;
        EXPECT_EQ(pay.stop.amount, r.stop.amount) << r.what;
    }

    // A register that cannot be opened (here a folder in its place) is left as it is.
    const QString blocked = folder.file(u"2019.lav"_s);
    ASSERT_TRUE(QDir().mkdir(blocked));
    const MonthlyPay pay = SumMonthlyPay(blocked, u"2019"_s);
    EXPECT_FALSE(pay.complete);
    EXPECT_EQ(int(pay.stop.kind), int(PayStopKind::Unreadable));
    EXPECT_TRUE(QFileInfo(blocked).isDir());
}
