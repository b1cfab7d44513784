#include <optional>
#include <ostream>

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "common/TextRules.h"
#include "pay/PaySummary.h"
#include "support/PartedRegister.h"
#include "support/RegisterBytes.h"

using namespace Qt::StringLiterals;

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// A year's register with records of several workers, one of the year before,
// one of the year after and tax codes that differ only in case.
const QList<WorkCard> kRegister = {
    {"A1 Potatura", "01/03/2024", "Rossi", "Mario", "RSSMRA80A01H501U", "333 1234567", "12,50"},
    {"A2 Semina", "31/03/2024", "Bianchi", "Anna", "BNCNNA85B41F205X", "", "7,25"},
    {"A3 Raccolta", "15/03/2024", "Verdi", "Luca", "VRDRSS70C01L219K", "", "0,1"},
    {"A4 Irrigazione", "29/02/2024", "Neri", "Gino", "rssgnn90d01h501z", "", "100"},
    {"A5 Aratura", "15/03/2023", "Gialli", "Ugo", "GLLGUO60A01H501A", "", "1000,00"},
    {"A6 Concimazione", "15/03/2025", "Russo", "Eva", "RSSEVA75A41H501B", "", "9999"},
    {"A7 Trasporto", "10/03/2024", "Dell\xC8", "Ada", "DLL\xC8" "DA", "", "2"},
};

struct Folder
{
    QTemporaryDir dir;
    QString file(const QString& name) const { return dir.filePath(name); }
};

QStringList Activities(const QStringList& lines)
{
    QStringList out;
    for (const QString& line : lines)
        out << line.left(2);
    out.sort();
    return out;
}

} // namespace

TEST(PaySummary, FilterAndPeriod)
{
    Folder folder;
    const QString path = folder.file(u"2024.lav"_s);
    ASSERT_TRUE(WriteWorkRegister(path, kRegister));

    struct Row
    {
        QString filter, start, end;
        QStringList listed;
        QString total, heading;
    };
    const QString march = u"01/03/2024"_s, endMarch = u"31/03/2024"_s;
    const Row rows[] = {
        // The records of March 2023 and March 2025 are never listed.
        {QString(), march, endMarch, {u"A1"_s, u"A2"_s, u"A3"_s, u"A7"_s}, u"21,85"_s, u"Tutti i lavoratori"_s},
        {u"   "_s, march, endMarch, {u"A1"_s, u"A2"_s, u"A3"_s, u"A7"_s}, u"21,85"_s, u"Tutti i lavoratori"_s},
        // At the start of the code or inside it, in either case.
        {u"rss"_s, march, endMarch, {u"A1"_s, u"A3"_s}, u"12,60"_s, u"rss"_s},
        {u"RSS"_s, u"01/01/2024"_s, u"31/12/2024"_s, {u"A1"_s, u"A3"_s, u"A4"_s}, u"112,60"_s, u"RSS"_s},
        // Matched as the heading shows it.
        {u" RSS  "_s, march, endMarch, {u"A1"_s, u"A3"_s}, u"12,60"_s, u"RSS"_s},
        // Only a-z fold.
        {u"dll\u00E8"_s, march, endMarch, {}, u"0,00"_s, u"dll\u00E8"_s},
        {u"dll\u00C8"_s, march, endMarch, {u"A7"_s}, u"2,00"_s, u"dll\u00C8"_s},
        // Both ends of the period are in it.
        {QString(), endMarch, endMarch, {u"A2"_s}, u"7,25"_s, u"Tutti i lavoratori"_s},
        {QString(), march, march, {u"A1"_s}, u"12,50"_s, u"Tutti i lavoratori"_s},
        {QString(), u"02/03/2024"_s, u"30/03/2024"_s, {u"A3"_s, u"A7"_s}, u"2,10"_s, u"Tutti i lavoratori"_s},
        {QString(), u"01/01/2023"_s, u"31/12/2023"_s, {u"A5"_s}, u"1000,00"_s, u"Tutti i lavoratori"_s},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.filter.toStdString() + " " + r.start.toStdString() + "-" + r.end.toStdString());
        const PaySummary s = BuildPaySummary({r.filter, path, r.start, r.end});
        EXPECT_TRUE(s.complete);
        EXPECT_EQ(Activities(s.lines), r.listed);
        EXPECT_EQ(s.total, r.total);
        EXPECT_EQ(s.heading, r.heading);
        EXPECT_EQ(s.filterSet, r.heading != u"Tutti i lavoratori"_s);
        EXPECT_EQ(s.interval, u"Dal   "_s + r.start + u"   al   "_s + r.end);
    }
}

TEST(PaySummary, ListsTheWorkLineOfEachRecord)
{
    Folder folder;
    const QString path = folder.file(u"2024.lav"_s);
    ASSERT_TRUE(WriteWorkRegister(path, {kRegister[0], kRegister[6]}));
    const PaySummary s = BuildPaySummary({u"RSSMRA"_s, path, u"01/03/2024"_s, u"01/03/2024"_s});
    ASSERT_EQ(s.lines.size(), 1);
    EXPECT_EQ(s.lines[0],
              u"A1 Potatura"_s + QString(33, u' ') + u" Data: 01/03/2024  Rossi Mario"_s + QString(17, u' ')
                  + u"  C.F. RSSMRA80A01H501U  Tel. 333 1234567"_s + QString(3, u' ') + u"  Tot. \u20AC 12,50"_s);
}

// Dates and amounts as the text rules read them, not only in the form the work
// card writes.
TEST(PaySummary, DatesAndAmountsAsTheRulesReadThem)
{
    Folder folder;
    const QString path = folder.file(u"2024.lav"_s);
    ASSERT_TRUE(WriteWorkRegister(path, {
        {"B1", "5/3/2024", "", "", "", "", "1"},
        {"B2", "20/03/24", "", "", "", "", "1E1"},
        {"B3", "\x01" "5/03/2024", "", "", "", "", "100,00006"},
        {"B7", "01/04/2024", "", "", "", "", "1000"},
        {"B8", "31/03/2024", "", "", "", "", " +0,5"},
    }));
    const PaySummary s = BuildPaySummary({QString(), path, u"01/03/2024"_s, u"31/03/2024"_s});
    EXPECT_TRUE(s.complete);
    EXPECT_EQ(Activities(s.lines), (QStringList{u"B1"_s, u"B2"_s, u"B3"_s, u"B8"_s}));
    EXPECT_EQ(s.total, u"111,5001"_s);
}

TEST(PaySummary, MissingRegisterIsCreatedEmpty)
{
    Folder folder;
    const QString path = folder.file(u"2031.lav"_s);
    const PaySummary s = BuildPaySummary({QString(), path, u"01/01/2031"_s, u"31/12/2031"_s});
    EXPECT_TRUE(s.complete);
    EXPECT_TRUE(s.lines.isEmpty());
    EXPECT_EQ(s.total, u"0,00"_s);
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(QFileInfo(path).size(), 0);
}

// A register that cannot be read through gives no list at all: a part of it
// under a total of "0,00" would print as a true summary.
TEST(PaySummary, FailureListsNothing)
{
    Folder folder;
    const QString path = folder.file(u"2024.lav"_s);
    QList<WorkCard> cards = kRegister;
    cards.append({"A8 Potatura", "20/03/2024", "Rossi", "Mario", "RSSMRA80A01H501U", "", "dodici"});
    ASSERT_TRUE(WriteWorkRegister(path, cards));

    struct Row
    {
        QString name, filter, path, start, end;
        bool complete;
        qsizetype lines;
    };
    const Row rows[] = {
        // A counted record whose pay due is no number.
        {u"bad amount counted"_s, QString(), path, u"01/03/2024"_s, u"31/03/2024"_s, false, 0},
        // The same record outside the filter or the period does no harm.
        {u"bad amount filtered out"_s, u"BNC"_s, path, u"01/03/2024"_s, u"31/03/2024"_s, true, 1},
        {u"bad amount outside the period"_s, QString(), path, u"01/03/2024"_s, u"19/03/2024"_s, true, 3},
        // The register cannot be opened: a folder stands where it should be.
        {u"unreadable register"_s, QString(), folder.dir.path(), u"01/03/2024"_s, u"31/03/2024"_s, false, 0},
        // A period that is no period, once a record needs it.
        {u"no start date"_s, u"BNC"_s, path, u"31/02/2024"_s, u"31/03/2024"_s, false, 0},
        {u"no record needs the period"_s, u"ZZZ"_s, path, u"31/02/2024"_s, u"31/03/2024"_s, true, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name.toStdString());
        const PaySummary s = BuildPaySummary({r.filter, r.path, r.start, r.end});
        EXPECT_EQ(s.complete, r.complete);
        EXPECT_EQ(s.lines.size(), r.lines);
        if (!r.complete) {
            EXPECT_EQ(s.total, u"0,00"_s);
        }
        // Heading and period are shown whatever happened.
        EXPECT_EQ(s.interval, u"Dal   "_s + r.start + u"   al   "_s + r.end);
        EXPECT_EQ(s.heading, r.filter.isEmpty() ? u"Tutti i lavoratori"_s : r.filter);
    }
    EXPECT_TRUE(QFileInfo(folder.dir.path()).isDir());
}

// A card the summary must count, or place in its period, and cannot: the
// summary stops there, lists nothing, totals 0,00 and names the card by its
// number in the register, its date and its amount. A card the filter leaves
// out is never looked at, whatever it holds.
TEST(PaySummary, ACardThatCannotBeCountedStopsTheSummaryAndIsNamed)
{
    struct Row
    {
        QByteArray date, amount; // of the second card, worker "Russo"
        QString filter;
        PayStopKind stop;
    };
    const Row rows[] = {
        {"01-03-2024", "80,00", QString(), PayStopKind::DateNotADate},
        {"01.03.2024", "80,00", QString(), PayStopKind::DateNotADate},
        {"32/03/2024", "80,00", QString(), PayStopKind::DateNotADate},
        {"", "80,00", QString(), PayStopKind::DateNotADate},
        {"00/03/2024", "80,00", QString(), PayStopKind::DateNotADate},
        {"29/02/2023", "80,00", QString(), PayStopKind::DateNotADate},
        {"01/03/0000", "80,00", QString(), PayStopKind::DateNotADate},
        {"01-03-2024", "80,00", u"rss"_s, PayStopKind::DateNotADate},
        {"02/03/2024", "12,5x", QString(), PayStopKind::AmountNotANumber},
        {"02/03/2024", "1.500,00", u"RSS"_s, PayStopKind::AmountNotANumber},
        {"02/03/2024", "", QString(), PayStopKind::AmountNotANumber},
        // Left out by the filter: the other two are counted.
        {"01-03-2024", "80,00", u"BNC"_s, PayStopKind::None},
        {"", "80,00", u"BNC"_s, PayStopKind::None},
        {"02/03/2024", "12,5x", u"BNC"_s, PayStopKind::None},
    };
    Folder folder;
    const QString path = folder.file(u"2024.lav"_s);
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.date) + " " + std::string(r.amount) + " " + r.filter.toStdString());
        ASSERT_TRUE(WriteWorkRegister(path, {
            {"D1", "01/03/2024", "Bianchi", "Anna", "BNCNNA85B41F205X", "", "10,00"},
            {"D2", r.date, "Russo", "Eva", "RSSEVA75A41H501B", "", r.amount},
            {"D3", "05/03/2024", "Bianchi", "Anna", "BNCNNA85B41F205X", "", "5,00"},
        }));
        const PaySummary s = BuildPaySummary({r.filter, path, u"01/03/2024"_s, u"31/03/2024"_s});
        EXPECT_EQ(int(s.stop.kind), int(r.stop));
        if (r.stop == PayStopKind::None) {
            EXPECT_TRUE(s.complete);
            EXPECT_EQ(Activities(s.lines), (QStringList{u"D1"_s, u"D3"_s}));
            EXPECT_EQ(s.total, u"15,00"_s);
            continue;
        }
        EXPECT_FALSE(s.complete);
        EXPECT_TRUE(s.lines.isEmpty());
        EXPECT_EQ(s.total, u"0,00"_s);
        EXPECT_EQ(s.stop.card, 2);
        EXPECT_EQ(s.stop.date, QString::fromLatin1(r.date));
        EXPECT_EQ(s.stop.amount, QString::fromLatin1(r.amount));
    }
}

// Totals are written in plain digits however large; one that is not a finite
// number is no total at all.
TEST(PaySummary, LargeTotalsInPlainDigitsAndNoTotalBeyondThem)
{
    struct Row
    {
        QList<QByteArray> amounts;
        QString total; // empty: the total cannot be written
    };
    const Row rows[] = {
        {{"2E15"}, u"2000000000000000,00"_s},
        {{"1E15", "1E15"}, u"2000000000000000,00"_s},
        {{"1,23456789E16", "0,01"}, u"12345678900000000,00"_s},
        {{"9E307", "9E307"}, QString()},
    };
    Folder folder;
    const QString path = folder.file(u"2024.lav"_s);
    for (const Row& r : rows) {
        QList<WorkCard> cards;
        for (const QByteArray& amount : r.amounts)
            cards.append({"E" + QByteArray::number(cards.size() + 1), "10/03/2024", "", "", "", "", amount});
        ASSERT_TRUE(WriteWorkRegister(path, cards));
        const PaySummary s = BuildPaySummary({QString(), path, u"01/03/2024"_s, u"31/03/2024"_s});
        SCOPED_TRACE(r.amounts.join(' ').toStdString());
        if (r.total.isEmpty()) {
            EXPECT_FALSE(s.complete);
            EXPECT_EQ(int(s.stop.kind), int(PayStopKind::TotalNotFinite));
            EXPECT_TRUE(s.lines.isEmpty());
            EXPECT_EQ(s.total, u"0,00"_s);
        } else {
            EXPECT_TRUE(s.complete);
            EXPECT_EQ(s.lines.size(), r.amounts.size());
            EXPECT_EQ(s.total, r.total);
        }
    }
}

// A register large enough to be read in parts side by side sums and lists as
// one pass over it does, whatever amount turns up in a late part.
TEST(PaySummary, LargeRegisterAsOnePassGivesIt)
{
    const qint64 count = PartedRecordCount(5);
    if (count == 0)
        GTEST_SKIP() << "one processor here: a large register is read in one go, as every other";
    QList<WorkCard> cards;
    for (qint64 i = 0; i < count; ++i) {
        // March counts, April does not.
        cards.append({"C" + QByteArray::number(i), i % 4 == 3 ? "02/04/2024" : "15/03/2024", "Rossi", "Mario",
                      "RSSMRA80A01H501U", "", QByteArray::number(i % 97) + "," + QByteArray::number(i % 100)});
    }
    struct Row
    {
        const char* name;
        QByteArray lateAmount; // the pay due of a counted card near the end
        QByteArray earlyDate;  // the date of the second card
        bool complete;
        qint64 stoppedAt;      // the card named, from 1
    };
    const Row rows[] = {
        {"exact amounts", "12,5", "15/03/2024", true, 0},
        {"an amount the exact sum cannot take", "0,00001", "15/03/2024", true, 0},
        {"an amount that is no number", "dodici", "15/03/2024", false, count - 2},
        // Each part stops at its own card: the first in the file is named.
        {"a date that is no date before it", "dodici", "15.03.2024", false, 2},
    };
    Folder folder;
    const QString path = folder.file(u"2024.lav"_s);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        cards[count - 3].totDovuto = r.lateAmount;
        cards[1].data = r.earlyDate;
        ASSERT_TRUE(WriteWorkRegister(path, cards));
        PayTotal total;
        QStringList lines;
        for (const WorkCard& card : cards) {
            if (card.data.startsWith("02/04"))
                continue;
            total.add(QString::fromLatin1(card.totDovuto));
            lines << QString::fromLatin1(card.attivita);
        }
        const PaySummary s = BuildPaySummary({QString(), path, u"01/03/2024"_s, u"31/03/2024"_s});
        EXPECT_EQ(s.complete, r.complete);
        if (!r.complete) {
            EXPECT_TRUE(s.lines.isEmpty());
            EXPECT_EQ(s.total, u"0,00"_s);
            EXPECT_EQ(s.stop.card, r.stoppedAt);
            continue;
        }
        EXPECT_EQ(s.total, total.text());
        ASSERT_EQ(s.lines.size(), lines.size());
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (!s.lines[i].startsWith(lines[i] + u' ')) {
                ADD_FAILURE() << "line " << i << ": " << s.lines[i].toStdString();
                break;
            }
        }
    }
}

TEST(PayTotal, WrittenWithTwoToFourDecimals)
{
    struct Row
    {
        QStringList amounts;
        QString total;
    };
    const Row rows[] = {
        {{}, u"0,00"_s},
        {{u"12,50"_s, u"7,25"_s}, u"19,75"_s},
        {{u"10"_s}, u"10,00"_s},
        {{u"0,1"_s, u"0,2"_s}, u"0,30"_s},
        {{u"1,2345"_s, u"0,0001"_s}, u"1,2346"_s},
        {{u"0,00005"_s}, u"0,0001"_s},      // a fifth decimal rounds half up
        {{u"1,23456"_s, u"1"_s}, u"2,2346"_s},
        {{u"1E2"_s, u"0,5"_s}, u"100,50"_s}, // any text the number rule reads
        {{u" 3,5 "_s, u","_s}, u"3,50"_s},
        {{u"20"_s, u"-7,5"_s}, u"12,50"_s},
    };
    for (const Row& r : rows) {
        PayTotal total;
        for (const QString& a : r.amounts)
            ASSERT_TRUE(total.add(a)) << a.toStdString();
        EXPECT_EQ(total.text(), r.total) << r.amounts.join(u' ').toStdString();
    }
    PayTotal total;
    total.add(u"5"_s);
    for (const QString& bad : {QString(), u"abc"_s, u"8.5"_s, u"-"_s, u"1,5E"_s})
        EXPECT_FALSE(total.add(bad)) << bad.toStdString();
    EXPECT_EQ(total.text(), u"5,00"_s);
}

TEST(PayTotal, NoTextBeyondTheLargestNumber)
{
    struct Row
    {
        QStringList amounts;
        std::optional<QString> total;
    };
    const Row rows[] = {
        {{u"9E307"_s, u"9E307"_s}, std::nullopt},
        // Finite, but its fifteen digits read as more than any double holds.
        {{u"1,7976931348623157E308"_s}, std::nullopt},
        {{u"1E308"_s, u"1E308"_s, u"-1E308"_s, u"-1E308"_s}, u"0,00"_s},
        {{u"2E15"_s}, u"2000000000000000,00"_s},
        {{u"1E-5"_s}, u"0,00"_s},
    };
    for (const Row& r : rows) {
        PayTotal total;
        for (const QString& a : r.amounts)
            ASSERT_TRUE(total.add(a)) << a.toStdString();
        EXPECT_EQ(total.text(), r.total) << r.amounts.join(u' ').toStdString();
    }
}

// A year of amounts added as running doubles drifts into the decimals shown;
// the total must be the exact sum.
TEST(PayTotal, NoDriftOverAYearOfAmounts)
{
    constexpr int kAmounts = 100000;
    PayTotal total;
    double running = 0;
    for (int i = 0; i < kAmounts; ++i) {
        ASSERT_TRUE(total.add(u"12345,67"_s));
        running += 12345.67;
    }
    // The plain running double would show 1234566999,9994.
    ASSERT_NE(NormalizeMoneyText(NumberToText(running), 4), u"1234567000,00"_s);
    EXPECT_EQ(total.text(), u"1234567000,00"_s);

    // One amount the exact sum cannot hold carries on in compensated precision.
    ASSERT_TRUE(total.add(u"1E0"_s));
    for (int i = 0; i < kAmounts; ++i)
        ASSERT_TRUE(total.add(u"0,01"_s));
    EXPECT_EQ(total.text(), u"1234568001,00"_s);
}
