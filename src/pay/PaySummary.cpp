#include "pay/PaySummary.h"

#include <cmath>
#include <exception>
#include <optional>
#include <vector>

#include <QDate>

#include "common/CoreServices.h"
#include "common/ReadInParts.h"
#include "common/RecordFile.h"
#include "common/RecordLayout.h"
#include "common/TextCase.h"
#include "common/TextRules.h"
#include "common/Windows1252Table.h"
#include "register/RigaScheda.h"
#include "register/WorkRecord.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr long long kUnitsPerEuro = 10000; // four decimals

// The amount in ten-thousandths when it is written as a plain decimal: blanks,
// an optional sign, digits, optionally ',' and digits of which only the first
// four may be other than '0', blanks. Every text read this way converts to
// the same value by the number rule; any other text (an exponent, a fifth
// decimal, a value too large) gives nothing and is left to the number rule.
// Works on UTF-16 units and on the record's bytes alike: every character it
// accepts is ASCII, the same in both.
template <typename Unit>
std::optional<long long> ExactUnits(const Unit* s, qsizetype n)
{
    qsizetype pos = 0;
    while (pos < n && s[pos] == ' ')
        ++pos;
    bool negative = false;
    if (pos < n && (s[pos] == '+' || s[pos] == '-'))
        negative = s[pos++] == '-';

    const auto digit = [](Unit c) { return c >= '0' && c <= '9'; };
    long long whole = 0;
    int wholeDigits = 0;
    for (; pos < n && digit(s[pos]); ++pos, ++wholeDigits) {
        if (__builtin_mul_overflow(whole, 10, &whole) || __builtin_add_overflow(whole, s[pos] - '0', &whole))
            return std::nullopt;
    }
    bool separator = false;
    long long fraction = 0;
    int fractionDigits = 0;
    if (pos < n && s[pos] == ',') {
        separator = true;
        for (++pos; pos < n && digit(s[pos]); ++pos, ++fractionDigits) {
            if (fractionDigits < 4)
                fraction = fraction * 10 + (s[pos] - '0');
            else if (s[pos] != '0')
                return std::nullopt;
        }
    }
    if (wholeDigits == 0 && fractionDigits == 0 && !separator)
        return std::nullopt;
    while (pos < n && s[pos] == ' ')
        ++pos;
    if (pos != n)
        return std::nullopt;
    for (int d = fractionDigits; d < 4; ++d)
        fraction *= 10;

    long long units = 0;
    if (__builtin_mul_overflow(whole, kUnitsPerEuro, &units) || __builtin_add_overflow(units, fraction, &units))
        return std::nullopt;
    return negative ? -units : units;
}

std::optional<long long> ExactUnits(const QString& text)
{
    return ExactUnits(reinterpret_cast<const char16_t*>(text.utf16()), text.size());
}

// "1234,5600": the exact value of a count of ten-thousandths.
QString UnitsText(long long units)
{
    const bool negative = units < 0;
    // Through unsigned, so that the most negative count has a magnitude too.
    const unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(units) : static_cast<unsigned long long>(units);
    const unsigned long long whole = magnitude / kUnitsPerEuro;
    const unsigned long long fraction = magnitude % kUnitsPerEuro;
    return (negative ? u"-"_s : QString()) + QString::number(whole) + u',' + u"%1"_s.arg(fraction, 4, 10, QChar(u'0'));
}

// Dates compare as yyyymmdd; 0 is no date.
int DateKey(const std::optional<QDate>& date)
{
    return date ? date->year() * 10000 + date->month() * 100 + date->day() : 0;
}

// The record's date. The work card always writes "dd/mm/yyyy", which is read
// here straight from the bytes; any other text goes through the date rule.
int RecordDateKey(const Record& record, int currentYear)
{
    const FixedTextBytes f = record.fieldBytes(WorkField::Data);
    const unsigned char* s = f.bytes;
    const auto digit = [](unsigned char c) { return c >= '0' && c <= '9'; };
    if (f.size == 10 && s[2] == '/' && s[5] == '/' && digit(s[0]) && digit(s[1]) && digit(s[3]) && digit(s[4])
        && digit(s[6]) && digit(s[7]) && digit(s[8]) && digit(s[9])) {
        const int day = (s[0] - '0') * 10 + (s[1] - '0');
        const int month = (s[3] - '0') * 10 + (s[4] - '0');
        const int year = (s[6] - '0') * 1000 + (s[7] - '0') * 100 + (s[8] - '0') * 10 + (s[9] - '0');
        return year >= 1 && QDate::isValid(year, month, day) ? year * 10000 + month * 100 + day : 0;
    }
    return DateKey(TextToDate(record.field(WorkField::Data), currentYear));
}

// The tax code holds the key, with only A-Z taken as a-z; read straight from
// the field's bytes, since most records of a filtered summary go no further.
bool HoldsKey(const FixedTextBytes& field, const QString& lowerKey, const char16_t* table)
{
    const qsizetype m = lowerKey.size();
    const auto* key = reinterpret_cast<const char16_t*>(lowerKey.utf16());
    const auto lowered = [table](unsigned char byte) {
        const char16_t c = table[byte];
        return (c >= u'A' && c <= u'Z') ? char16_t(c - u'A' + u'a') : c;
    };
    for (qsizetype at = 0; at + m <= field.size; ++at) {
        qsizetype i = 0;
        while (i < m && lowered(field.bytes[at + i]) == key[i])
            ++i;
        if (i == m)
            return true;
    }
    return false;
}

enum class ReadResult { Complete, Incomplete };

// What one part of the register gave: the total of its counted records, or
// nothing but Incomplete, with the card that stopped it if one did (a part
// left Incomplete without one stopped at the file). Their lines go into the
// scan's PartedLines.
struct PartSums
{
    PayTotal total;
    ReadResult result = ReadResult::Incomplete;
    PayStop stop;
};

// Reads part `part` of the register, the records up to `last` from where
// `file` stands, counting into `sums` and `lines`. A failure stops the part
// with sums.result still Incomplete.
void ReadPart(RecordFile& file, unsigned part, qint64 last, int start, int end, int currentYear, bool filterSet,
              const QString& lowerKey, PartSums& sums, PartedLines& lines)
{
    const char16_t* table = Windows1252Table();
    Record record(WorkRecordLayout());
    while (file.Position() < last && !file.AtEnd()) {
        // Shown where it was read: a whole year is read once, and copying
        // every record would cost a good part of reading them.
        file.ReadInPlace(record);
        // Each test looks only at its own field's bytes; a record is decoded
        // into its line only once it counts.
        if (filterSet && !HoldsKey(record.fieldBytes(WorkField::CodFisc), lowerKey, table))
            continue;
        // A period that is not one can only show once a record needs it.
        if (start == 0 || end == 0)
            return;
        // A date that is not one cannot be placed in or out of the period:
        // passing it over would leave its pay out of a total that looks whole.
        const int date = RecordDateKey(record, currentYear);
        if (date == 0) {
            sums.stop = CardStop(PayStopKind::DateNotADate, file, record);
            return;
        }
        if (date < start || end < date)
            continue;
        const FixedTextBytes amount = record.fieldBytes(WorkField::TotDovuto);
        if (const std::optional<long long> units = ExactUnits(amount.bytes, amount.size)) {
            sums.total.addTenThousandths(*units);
        } else if (!sums.total.add(record.field(WorkField::TotDovuto))) {
            sums.stop = CardStop(PayStopKind::AmountNotANumber, file, record);
            return;
        }
        lines.append(part, RigaScheda(record));
    }
    sums.result = ReadResult::Complete;
}

// The stop of the first part, in file order, that was not read through: the
// one a single pass over the register would have met first.
PayStop FirstStop(const std::vector<PartSums>& sums)
{
    for (const PartSums& part : sums) {
        if (part.result == ReadResult::Incomplete)
            return part.stop.kind == PayStopKind::None ? PayStop{PayStopKind::Unreadable} : part.stop;
    }
    return {};
}

ReadResult ReadRegister(const PaySummaryRequest& request, const QString& lowerKey, PaySummary& summary,
                        PayTotal& total)
{
    // The period's ends and two-digit years are read once for the whole pass.
    const int currentYear = Today().year();
    const int start = DateKey(TextToDate(request.dataInizio, currentYear));
    const int end = DateKey(TextToDate(request.dataFine, currentYear));

    const int recordSize = WorkRecordLayout().size();
    RecordFile file; // closes itself on every path out
    file.OpenOrCreate(request.registerPath, recordSize);
    const qint64 records = file.Count();
    std::optional<PartedLines> lines;
    const auto readAll = [&](unsigned parts) {
        // A part that fails, or never starts, is left Incomplete.
        std::vector<PartSums> sums(parts);
        lines.emplace(records, parts);
        ReadInParts(file, records, parts,
                    [&](unsigned part, RecordFile& in, qint64 last) {
                        ReadPart(in, part, last, start, end, currentYear, summary.filterSet, lowerKey, sums[part],
                                 *lines);
                    });
        return sums;
    };
    std::vector<PartSums> sums = readAll(ScanPartCount(records, recordSize));
    const auto incomplete = [&] {
        summary.stop = FirstStop(sums);
        return summary.stop.kind != PayStopKind::None;
    };
    if (incomplete())
        return ReadResult::Incomplete;
    // Exact totals add up the same in parts; a total that had to leave the
    // exact sum depends on the order of every addition, so then the register
    // is read again in one go for the very figure a single pass gives.
    bool exact = true;
    for (const PartSums& part : sums)
        exact = exact && total.addExactly(part.total);
    if (!exact) {
        sums = readAll(1);
        if (incomplete())
            return ReadResult::Incomplete;
        total = sums.front().total;
    }
    summary.lines = lines->take(sums.size());
    if (lines->cut()) {
        summary.stop = {PayStopKind::Unreadable}; // memory ran out joining the parts
        return ReadResult::Incomplete;
    }
    file.Close();
    return ReadResult::Complete;
}

} // namespace

bool PayTotal::add(const QString& amount)
{
    if (const std::optional<long long> units = ExactUnits(amount)) {
        addTenThousandths(*units);
        return true;
    }
    const std::optional<double> value = TextToNumber(amount);
    if (!value)
        return false;
    addInexact(*value);
    return true;
}

bool PayTotal::addExactly(const PayTotal& other)
{
    long long sum = 0;
    if (!m_exact || !other.m_exact || __builtin_add_overflow(m_units, other.m_units, &sum))
        return false;
    m_units = sum;
    return true;
}

void PayTotal::addTenThousandths(long long units)
{
    long long sum = 0;
    if (m_exact && !__builtin_add_overflow(m_units, units, &sum)) {
        m_units = sum;
        return;
    }
    addInexact(static_cast<long double>(units) / static_cast<long double>(kUnitsPerEuro));
}

void PayTotal::addInexact(long double value)
{
    if (m_exact)
        leaveExact();
    // Kahan: the low bits each addition loses are carried into the next one.
    const long double y = value - m_carry;
    const long double t = m_sum + y;
    m_carry = (t - m_sum) - y;
    m_sum = t;
}

void PayTotal::leaveExact()
{
    m_sum = static_cast<long double>(m_units) / static_cast<long double>(kUnitsPerEuro);
    m_carry = 0;
    m_exact = false;
}

std::optional<QString> PayTotal::text() const
{
    // The exact decimal becomes the double nearest to it, so the general format
    // writes it back digit for digit wherever its fifteen digits reach.
    const double value =
        m_exact ? TextToNumber(UnitsText(m_units)).value_or(0.0) : static_cast<double>(m_sum);
    // What is rounded is the total as its fifteen digits hold it, as the
    // money rule would read it; a total those digits cannot hold (beyond the
    // largest double, or no number at all) has no text.
    const std::optional<double> held = TextToNumber(NumberToText(value));
    if (!held)
        return std::nullopt;
    const double rounded = Rounder(*held, 4);
    if (!std::isfinite(rounded))
        return std::nullopt;
    return WithMoneyDecimals(PlainNumberText(rounded));
}

PaySummary BuildPaySummary(const PaySummaryRequest& request)
{
    PaySummary summary;
    const QString filter = TrimControls(request.filter);
    summary.filterSet = !filter.isEmpty();
    summary.heading = summary.filterSet ? filter : txtTuttiILavoratori;
    summary.interval =
        u"Dal   "_s + TrimControls(request.dataInizio) + u"   al   "_s + TrimControls(request.dataFine);

    PayTotal total;
    ReadResult result = ReadResult::Incomplete;
    try {
        result = ReadRegister(request, LowerAZ(filter), summary, total);
    } catch (const std::exception&) {
        // IoError above all; the file has been closed on the way out.
        result = ReadResult::Incomplete;
        summary.stop = {PayStopKind::Unreadable};
    }
    std::optional<QString> totalText;
    if (result == ReadResult::Complete) {
        totalText = total.text();
        if (!totalText)
            summary.stop = {PayStopKind::TotalNotFinite};
    }
    if (!totalText) {
        summary.lines.clear();
        summary.total = u"0,00"_s;
        summary.complete = false;
        return summary;
    }
    summary.total = *totalText;
    return summary;
}

QString PaySummaryPrintTitle(const QString& heading)
{
    return u"Riepilogo compensi   -   C.F. lavoratore:  "_s + TrimControls(heading);
}

QStringList PaySummaryClosingLines(const QString& interval, const QString& total)
{
    return {u"- - - - - - - - - - - - - - - -"_s, u"INTERVALLO SELEZIONATO:    "_s + TrimControls(interval),
            u"TOTALE COMPENSI:           \u20AC "_s + TrimControls(total)};
}
