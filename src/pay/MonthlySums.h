#pragma once

#include <array>

#include <QString>
#include <QStringView>

#include "pay/PayStop.h"

// The pay due recorded in one year's work register, added up month by month
// and rounded to whole euros, as the pay charts show it.

struct MonthEntry
{
    QStringView text;  // what a register date holds as its month, "01".."12"
    QStringView label; // the month's name on the chart
    quint32 rgb;       // the month's colour on the chart, 0xRRGGBB
};

inline constexpr std::array<MonthEntry, 12> kMonths{{
    {u"01", u"Gennaio", 0xFF0000},   {u"02", u"Febbraio", 0x0000FF},
    {u"03", u"Marzo", 0xFFE4C4},     {u"04", u"Aprile", 0xFF00FF},
    {u"05", u"Maggio", 0xC0DCC0},    {u"06", u"Giugno", 0xFFFF00},
    {u"07", u"Luglio", 0x00FF00},    {u"08", u"Agosto", 0xC0C0C0},
    {u"09", u"Settembre", 0xF0FBFF}, {u"10", u"Ottobre", 0x87CEEB},
    {u"11", u"Novembre", 0x800000},  {u"12", u"Dicembre", 0x008000},
}};

// The month (0..11) in which a record dated `dateText` is counted for `year`,
// or -1. The month and the year are read from fixed places of a "dd/mm/yyyy"
// date, so a date written without leading zeros ("5/3/2024") counts nowhere.
int CountedMonth(QStringView dateText, QStringView year);

struct MonthlyPay
{
    // The month texts as the scan leaves them: the running sums with 15
    // significant digits while reading, the whole-euro totals once complete,
    // both in plain digits with a decimal comma ("2000000000000000", never
    // "2E15").
    std::array<QString, 12> labels;
    // The value of each label once complete.
    std::array<double, 12> values{};
    // False when the register could not be opened, created or read, an amount
    // counted for the year is not a number, or a month's sum is not finite;
    // the labels then hold the sums reached so far, and `stop` says which,
    // naming the card.
    bool complete = false;
    PayStop stop;
};

// One sequential pass over the register at `registerPath` (created empty when
// missing). Each month's amounts are added in file order; the running sum is
// kept as text with 15 significant digits, and that text's value is what gets
// rounded half up to whole euros, so that 1,90 + 16,65 + 1,95 gives 21.
// Cards of other years, or whose date does not hold a month of the year in
// its fixed places, are passed over unread.
MonthlyPay SumMonthlyPay(const QString& registerPath, const QString& year);
