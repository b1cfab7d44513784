/*
 * Computes a shift's hours and its pay from the card's texts and returns texts again.
 * ShiftTimeText builds "h:m:00" from two boxes, and TimeTextToSeconds checks that it is a time of
 * day. ComputeHours rejects a bad time first, then a start after the end, and otherwise rounds the
 * difference to hours. ComputePay runs ComputeHours, keeps the shown hours after a start-after-end
 * warning, and checks the hourly pay. It then multiplies the two and formats both amounts with two
 * decimals. resetPay is the shared shape of every failure that clears all three values.
 */
#include "register/WorkHours.h"

#include <cmath>
#include <cstdlib>

#include "common/TextCase.h"
#include "common/TextRules.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Only ASCII digits; QChar::isDigit would also accept digits of other scripts.
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// One or two digits '0'-'9' no larger than `max`.
std::optional<int> timePart(QStringView part, int max)
{
    // "" and "123" are rejected; "7" and "07" both give 7.
    if (part.isEmpty() || part.size() > 2)
        return std::nullopt;
    int value = 0;
    for (QChar c : part) {
        if (!isDigit(c))
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    if (value > max)
        return std::nullopt;
    return value;
}

// Zero hours and zero money, marked failed, keeping how the hours step ended.
PayResult resetPay(HoursResult::Outcome hoursOutcome)
{
    PayResult r;
    r.hoursOutcome = hoursOutcome;
    r.totOre = u"0"_s;
    r.compensoOra = u"0,00"_s;
    r.totDovuto = u"0,00"_s;
    r.failed = true;
    return r;
}

} // namespace

QString ShiftTimeText(const QString& hours, const QString& minutes)
{
    // No padding: "8" and "30" give "8:30:00".
    return TrimControls(hours) + u':' + TrimControls(minutes) + u":00"_s;
}

std::optional<int> TimeTextToSeconds(const QString& text)
{
    // Exactly three parts are required; e.g. "8:30:00" gives 8*3600 + 30*60 + 0 = 30600.
    const QList<QStringView> parts = QStringView(text).split(u':');
    if (parts.size() != 3)
        return std::nullopt;
    const std::optional<int> h = timePart(parts[0], 23);
    const std::optional<int> m = timePart(parts[1], 59);
    const std::optional<int> s = timePart(parts[2], 59);
    if (!h || !m || !s)
        return std::nullopt;
    return *h * 3600 + *m * 60 + *s;
}

bool StartAfterEnd(const ShiftTimes& times)
{
    return ShiftTimeText(times.daOre, times.daMin) > ShiftTimeText(times.aOre, times.aMin);
}

QString BadTimeText(const QString& timeText)
{
    return u"Attenzione: '"_s + timeText + u"' non è un orario valido."_s;
}

HoursResult ComputeHours(const ShiftTimes& times)
{
    HoursResult r;
    const QString start = ShiftTimeText(times.daOre, times.daMin);
    const QString end = ShiftTimeText(times.aOre, times.aMin);
    const std::optional<int> startSeconds = TimeTextToSeconds(start);
    const std::optional<int> endSeconds = TimeTextToSeconds(end);
    if (!startSeconds || !endSeconds) {
        r.outcome = HoursResult::BadTime;
        // When the start converts, the end must be the bad one; when both are bad, only the start
        // is named.
        r.badTimeText = BadTimeText(startSeconds ? end : start);
        return r;
    }
    // Compared as text only after both converted; equal times pass and give "0".
    if (start > end) {
        r.outcome = HoursResult::StartAfterEnd;
        return r;
    }
    // E.g. 08:00 to 16:30: 30600 seconds, 30600000 ms, 8.5 hours, printed "8,5".
    const double milliseconds = double(std::abs(*endSeconds - *startSeconds)) * 1000.0;
    // Rounded to two decimals before anything multiplies them: a 20-minute
    // shift is 0,33 hours, and its pay is computed from 0,33.
    const double hours = milliseconds / 3600.0 / 1000.0;
    r.totOre = NumberToText(Rounder(hours, 2));
    return r;
}

std::optional<double> HourlyPayValue(const QString& text)
{
    const QString t = TrimControls(text);
    if (t.isEmpty())
        return std::nullopt;
    // Only digits and commas are allowed: "12,50" passes, "1.5" and "1,2,3" do not.
    int commas = 0;
    for (QChar c : t) {
        if (c == u',')
            ++commas;
        else if (!isDigit(c))
            return std::nullopt;
    }
    if (commas > 1)
        return std::nullopt;
    return TextToNumber(t);
}

QString HourlyPayText(const QString& text)
{
    // The same check as the pay step, so the box and the computation agree on what is an amount.
    if (!HourlyPayValue(text))
        return u"0,00"_s;
    return NormalizeMoneyText(TrimControls(text), 2);
}

PayResult ComputePay(const ShiftTimes& times, const QString& totOre, const QString& compensoOra)
{
    const HoursResult hours = ComputeHours(times);
    // A bad time clears hours and pay alike.
    if (hours.outcome == HoursResult::BadTime)
        return resetPay(hours.outcome);

    PayResult r;
    r.hoursOutcome = hours.outcome;
    // After the start-after-end warning the pay goes on with the hours shown.
    r.totOre = hours.outcome == HoursResult::Computed ? hours.totOre : totOre;
    // A blank hours box counts as zero hours, so the pay becomes zero instead of failing.
    if (TrimControls(r.totOre).isEmpty())
        r.totOre = u"0"_s;
    // After a start-after-end warning the shown hours are used, and they may not convert.
    const std::optional<double> hourCount = TextToNumber(r.totOre);
    if (!hourCount)
        return resetPay(hours.outcome);

    const std::optional<double> hourlyPay = HourlyPayValue(compensoOra);
    if (!hourlyPay) {
        // No amount to multiply: nothing is due, but the hours worked stand.
        r.compensoOra = u"0,00"_s;
        r.totDovuto = u"0,00"_s;
        r.failed = true;
        return r;
    }
    // The product uses the hourly pay as typed, before it is rounded to cents.
    const double due = *hourCount * *hourlyPay;
    // A product too large for a double would give no finite amount to format.
    if (!std::isfinite(due))
        return resetPay(hours.outcome);
    r.compensoOra = NormalizeMoneyText(TrimControls(compensoOra), 2);
    r.totDovuto = NormalizeMoneyText(NumberToText(due), 2);
    return r;
}
