#include "pay/MonthlySums.h"

#include <new>
#include <optional>

#include "common/RecordFile.h"
#include "common/RecordLayout.h"
#include "common/TextRules.h"
#include "register/WorkRecord.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Trimming without a copy: only U+0000-U+0020 count as blanks.
QStringView TrimmedView(QStringView s)
{
    while (!s.isEmpty() && s.front().unicode() <= 0x20)
        s = s.mid(1);
    while (!s.isEmpty() && s.back().unicode() <= 0x20)
        s.chop(1);
    return s;
}

} // namespace

int CountedMonth(QStringView dateText, QStringView year)
{
    // The date trimmed and followed by ten blanks: positions 4-5 and 7-10
    // then always lie inside it, however short the date is.
    const QStringView date = TrimmedView(dateText);
    const auto at = [&date](qsizetype i) { return i < date.size() ? date[i] : QChar(u' '); };
    const QChar monthChars[2] = {at(3), at(4)};
    const QChar yearChars[4] = {at(6), at(7), at(8), at(9)};
    const QStringView month = TrimmedView(QStringView(monthChars, 2));
    const QStringView yearPart = TrimmedView(QStringView(yearChars, 4));
    if (yearPart != year)
        return -1;
    for (int m = 0; m < int(kMonths.size()); ++m) {
        if (month == kMonths[m].text)
            return m;
    }
    return -1;
}

MonthlyPay SumMonthlyPay(const QString& registerPath, const QString& year)
{
    MonthlyPay pay;
    std::array<double, 12> sums{};
    std::array<bool, 12> counted{};
    // A month's text is its running sum in the general format, "0" until a
    // record counts. Only the last sum's text is ever read, so it is written
    // once, when the scan ends, however it ends.
    const auto writeSums = [&] {
        for (int m = 0; m < 12; ++m)
            pay.labels[m] = counted[m] ? PlainNumberText(sums[m]) : u"0"_s;
    };

    try {
        const RecordLayout& layout = WorkRecordLayout();
        RecordFile file;
        file.OpenOrCreate(registerPath, layout.size());
        Record record(layout);
        while (!file.AtEnd()) {
            file.Read(record);
            const int m = CountedMonth(record.field(WorkField::Data), year);
            if (m < 0)
                continue; // another year's amount is never converted
            const std::optional<double> amount = TextToNumber(record.field(WorkField::TotDovuto));
            if (!amount) {
                pay.stop = CardStop(PayStopKind::AmountNotANumber, file, record);
                writeSums();
                return pay;
            }
            sums[m] += *amount;
            counted[m] = true;
        }
        file.Close();
    } catch (const IoError&) {
        pay.stop = {PayStopKind::Unreadable};
        writeSums();
        return pay;
    } catch (const std::bad_alloc&) {
        // Memory running out ends the sums as a failed read does.
        pay.stop = {PayStopKind::Unreadable};
        writeSums();
        return pay;
    }
    writeSums();

    // What is rounded is the sum as its text holds it (15 significant digits),
    // not the double behind it: a sum that is a hair below a half in binary
    // but reads as the half rounds up. A sum beyond the range of a double has
    // no such text, and is no figure to chart.
    for (int m = 0; m < 12; ++m) {
        const std::optional<double> held = TextToNumber(pay.labels[m]);
        if (!held) {
            pay.stop = {PayStopKind::TotalNotFinite};
            return pay;
        }
        pay.labels[m] = PlainNumberText(Rounder(*held, 0));
    }
    std::array<double, 12> values{};
    for (int m = 0; m < 12; ++m) {
        const std::optional<double> value = TextToNumber(pay.labels[m]);
        if (!value) {
            pay.stop = {PayStopKind::TotalNotFinite};
            return pay;
        }
        values[m] = *value;
    }
    pay.values = values;
    pay.complete = true;
    return pay;
}
