/*
 * Tests the hour and pay arithmetic of the work card. ComputeHours turns the four hour and minute
 * texts of a shift into a total of hours with a comma decimal, or reports a wrong order or a text
 * that is no time of day. ComputePay runs that first, then multiplies those hours by the hourly
 * pay; when the order is wrong it falls back on the hours already shown. HourlyPayText reformats a
 * typed pay to two decimals.
 */
#include <gtest/gtest.h>

#include "register/WorkHours.h"
#include "support/ItalianDefaultLocale.h"

using namespace Qt::Literals::StringLiterals;

namespace {

ShiftTimes shift(const QString& start, const QString& end)
{
    // Splits two HH:MM texts into the four ShiftTimes parts in the order start hour, start minute,
    // end hour, end minute; it assumes two-digit parts around a colon.
    return {start.left(2), start.mid(3, 2), end.left(2), end.mid(3, 2)};
}

std::string str(const QString& s) { return s.toStdString(); }

} // namespace

TEST(WorkHours, HoursBetweenStartAndEnd)
{
    struct Row
    {
        QString start, end, hours;
    };
    // Minutes become hours rounded to two decimals, with trailing zeros dropped. For example,
    // 08:05 to 17:40 is 575 minutes, which is 9.583 hours and shows as 9,58. 20 minutes shows as
    // 0,33, and whole or half hours show as 8 or 8,5.
    const Row rows[] = {
        {u"08:00"_s, u"16:30"_s, u"8,5"_s},
        {u"09:00"_s, u"09:20"_s, u"0,33"_s},
        {u"08:00"_s, u"08:40"_s, u"0,67"_s},
        {u"09:00"_s, u"09:10"_s, u"0,17"_s},
        {u"08:05"_s, u"17:40"_s, u"9,58"_s},
        {u"07:30"_s, u"12:00"_s, u"4,5"_s},
        {u"00:00"_s, u"23:59"_s, u"23,98"_s},
        {u"23:00"_s, u"23:59"_s, u"0,98"_s},
        {u"23:59"_s, u"23:59"_s, u"0"_s},
        {u"10:00"_s, u"10:00"_s, u"0"_s},
        {u"00:00"_s, u"00:01"_s, u"0,02"_s},
        {u"08:00"_s, u"16:00"_s, u"8"_s},
        {u"08:00"_s, u"15:45"_s, u"7,75"_s},
    };
    for (const Row& r : rows) {
        const HoursResult h = ComputeHours(shift(r.start, r.end));
        EXPECT_EQ(h.outcome, HoursResult::Computed) << str(r.start) << '-' << str(r.end);
        EXPECT_EQ(str(h.totOre), str(r.hours)) << str(r.start) << '-' << str(r.end);
    }
}

TEST(WorkHours, StartAfterEndIsRefused)
{
    // A start one minute past the end is already refused, and no hours text is produced.
    EXPECT_EQ(ComputeHours(shift(u"14:00"_s, u"09:00"_s)).outcome, HoursResult::StartAfterEnd);
    EXPECT_EQ(ComputeHours(shift(u"10:01"_s, u"10:00"_s)).outcome, HoursResult::StartAfterEnd);
    EXPECT_TRUE(ComputeHours(shift(u"14:00"_s, u"09:00"_s)).totOre.isEmpty());
    EXPECT_TRUE(StartAfterEnd(shift(u"14:00"_s, u"09:00"_s)));
    // Equal times are not out of order; above, they give 0 hours.
    EXPECT_FALSE(StartAfterEnd(shift(u"10:00"_s, u"10:00"_s)));
    EXPECT_FALSE(StartAfterEnd(shift(u"09:59"_s, u"10:00"_s)));
    // Blanks around the boxes' texts do not count.
    EXPECT_FALSE(StartAfterEnd({u" 09"_s, u"00 "_s, u"10"_s, u"00"_s}));
}

TEST(WorkHours, TimeTextsThatAreNoTimeOfDay)
{
    struct Row
    {
        ShiftTimes times;
        QString shown; // the time named in the error text
    };
    // The error shows the hour text, a colon, the minute text and :00, just as typed, so two empty
    // parts give ::00. Hour 24, minute 60, letters, a sign and three digits are all refused.
    const Row rows[] = {
        {{u"24"_s, u"00"_s, u"10"_s, u"00"_s}, u"24:00:00"_s},
        {{u"08"_s, u"60"_s, u"10"_s, u"00"_s}, u"08:60:00"_s},
        {{u"08"_s, u"00"_s, u"1a"_s, u"00"_s}, u"1a:00:00"_s},
        {{u""_s, u""_s, u"10"_s, u"00"_s}, u"::00"_s},
        {{u"08"_s, u"00"_s, u"-1"_s, u"00"_s}, u"-1:00:00"_s},
        {{u"08"_s, u"00"_s, u"100"_s, u"00"_s}, u"100:00:00"_s},
        // Converted before compared: a bad end is reported, not the order.
        {{u"14"_s, u"00"_s, u"0x"_s, u"00"_s}, u"0x:00:00"_s},
    };
    for (const Row& r : rows) {
        const HoursResult h = ComputeHours(r.times);
        EXPECT_EQ(h.outcome, HoursResult::BadTime) << str(r.shown);
        EXPECT_EQ(str(h.badTimeText), str(BadTimeText(r.shown)));
    }
    // One-digit parts are still times of day.
    EXPECT_EQ(str(ComputeHours({u"8"_s, u"0"_s, u"9"_s, u"30"_s}).totOre), "1,5");
}

TEST(WorkHours, PayDue)
{
    struct Row
    {
        QString start, end, pay, compensoAfter, dueAfter;
    };
    // The amount due is the rounded hours text times the pay as typed, rounded to two decimals.
    // For example, 7,75 × 9,33 = 72,3075, which gives 72,31. The pay shown is rounded on its own.
    const Row rows[] = {
        {u"08:00"_s, u"16:30"_s, u"12,50"_s, u"12,50"_s, u"106,25"_s},
        // 0,33 hours first, then 9,90: not 10,00.
        {u"09:00"_s, u"09:20"_s, u"30"_s, u"30,00"_s, u"9,90"_s},
        {u"08:00"_s, u"16:00"_s, u"9,99"_s, u"9,99"_s, u"79,92"_s},
        {u"08:00"_s, u"15:45"_s, u"9,33"_s, u"9,33"_s, u"72,31"_s},
        // The product takes the pay as typed: 9,58 x 11,111 = 106,44338.
        {u"08:05"_s, u"17:40"_s, u"11,111"_s, u"11,11"_s, u"106,44"_s},
        {u"08:00"_s, u"16:30"_s, u"12,"_s, u"12,00"_s, u"102,00"_s},
        {u"08:00"_s, u"16:30"_s, u",5"_s, u"0,50"_s, u"4,25"_s},
        {u"08:00"_s, u"16:30"_s, u","_s, u"0,00"_s, u"0,00"_s},
        {u"10:00"_s, u"10:00"_s, u"12,50"_s, u"12,50"_s, u"0,00"_s},
        {u"08:00"_s, u"16:30"_s, u"0012,30"_s, u"12,30"_s, u"104,55"_s},
    };
    for (const Row& r : rows) {
        // The hours-shown argument of 0 has no effect while the times are valid.
        const PayResult p = ComputePay(shift(r.start, r.end), u"0"_s, r.pay);
        EXPECT_FALSE(p.failed) << str(r.pay);
        EXPECT_EQ(str(p.compensoOra), str(r.compensoAfter)) << str(r.pay);
        EXPECT_EQ(str(p.totDovuto), str(r.dueAfter)) << str(r.start) << '-' << str(r.end) << ' ' << str(r.pay);
    }
}

TEST(WorkHours, HourlyPayThatIsNoAmountKeepsTheHours)
{
    // Empty, two commas, or pasted past the key filter: no pay is due, and the
    // hours just computed stand.
    const QString bad[] = {u""_s, u"   "_s, u"1,2,3"_s, u"-5"_s, u"1E5"_s, u"+5"_s, u"8.5"_s, u"12 50"_s,
                           u"abc"_s};
    // With valid times the shown 3 is ignored and the computed 8,5 stays. Pay and due drop to 0,00
    // and failed is set. A dot decimal, an exponent, a sign or an inner blank all count as no
    // amount.
    for (const QString& pay : bad) {
        const PayResult p = ComputePay(shift(u"08:00"_s, u"16:30"_s), u"3"_s, pay);
        EXPECT_TRUE(p.failed) << str(pay);
        EXPECT_EQ(str(p.totOre), "8,5") << str(pay);
        EXPECT_EQ(str(p.compensoOra), "0,00") << str(pay);
        EXPECT_EQ(str(p.totDovuto), "0,00") << str(pay);
    }
}

TEST(WorkHours, PayAfterStartAfterEndUsesTheHoursShown)
{
    // No hours can be worked out from 14:00 to 09:00, so the shown 3 is used: 3 × 12,50 = 37,50,
    // and failed stays false.
    PayResult p = ComputePay(shift(u"14:00"_s, u"09:00"_s), u"3"_s, u"12,5"_s);
    EXPECT_EQ(p.hoursOutcome, HoursResult::StartAfterEnd);
    EXPECT_FALSE(p.failed);
    EXPECT_EQ(str(p.totOre), "3");
    EXPECT_EQ(str(p.compensoOra), "12,50");
    EXPECT_EQ(str(p.totDovuto), "37,50");

    // No hours shown count as 0.
    p = ComputePay(shift(u"14:00"_s, u"09:00"_s), u" "_s, u"12,5"_s);
    EXPECT_EQ(str(p.totOre), "0");
    EXPECT_EQ(str(p.totDovuto), "0,00");

    // Hours that are no number (a foreign record) reset everything.
    p = ComputePay(shift(u"14:00"_s, u"09:00"_s), u"tre"_s, u"12,5"_s);
    // Unlike a bad pay, a bad hours text also resets the hours.
    EXPECT_TRUE(p.failed);
    EXPECT_EQ(str(p.totOre), "0");
    EXPECT_EQ(str(p.compensoOra), "0,00");
    EXPECT_EQ(str(p.totDovuto), "0,00");
}

TEST(WorkHours, PayWithATimeThatIsNoTimeOfDayResetsEverything)
{
    // Hour 25 means the end is no time of day, so even the shown 8,5 is replaced by 0.
    const PayResult p = ComputePay({u"08"_s, u"00"_s, u"25"_s, u"00"_s}, u"8,5"_s, u"12,50"_s);
    EXPECT_EQ(p.hoursOutcome, HoursResult::BadTime);
    EXPECT_TRUE(p.failed);
    EXPECT_EQ(str(p.totOre), "0");
    EXPECT_EQ(str(p.compensoOra), "0,00");
    EXPECT_EQ(str(p.totDovuto), "0,00");
}

TEST(WorkHours, HourlyPayOnLeavingTheBox)
{
    struct Row
    {
        QString typed, shown;
    };
    // The pay is rounded to two decimals: 7,257 gives 7,26 and 7,254 gives 7,25, yet 2,675 gives
    // 2,67. Blanks around the text are trimmed, and any text that is no amount shows as 0,00.
    const Row rows[] = {
        {u"12,5"_s, u"12,50"_s}, {u"10"_s, u"10,00"_s},     {u"7,257"_s, u"7,26"_s},
        {u"7,254"_s, u"7,25"_s}, {u"12,"_s, u"12,00"_s},    {u",5"_s, u"0,50"_s},
        {u","_s, u"0,00"_s},     {u"0012,30"_s, u"12,30"_s}, {u""_s, u"0,00"_s},
        {u"1,2,3"_s, u"0,00"_s}, {u"-5"_s, u"0,00"_s},      {u"1E5"_s, u"0,00"_s},
        {u" 8,5 "_s, u"8,50"_s}, {u"2,675"_s, u"2,67"_s},
    };
    for (const Row& r : rows)
        EXPECT_EQ(str(HourlyPayText(r.typed)), str(r.shown)) << str(r.typed);
}
