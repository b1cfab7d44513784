#include "common/TextRules.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <string>

#include <QByteArray>

#include "common/CoreServices.h"
#include "common/FixedText.h"
#include "common/TextCase.h"

using namespace Qt::StringLiterals;
using namespace std::string_literals;

// Rounding must land on the same side of a half as the figures the firm has
// always seen: 2.675 at two decimals is 2.67 and 1.115 is 1.11, which only
// 64-bit-mantissa intermediates give.
static_assert(LDBL_MANT_DIG == 64, "Rounder needs 80-bit extended long double");

namespace {

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Saturates long exponents so that "1E99999999999999999999" stays a huge
// number instead of wrapping around.
constexpr long long exponentLimit = 1'000'000'000;

} // namespace

QString LeftStr(const QString& s, quint16 count)
{
    return s.first(std::min<qsizetype>(count, s.size()));
}

QString RightStr(const QString& s, quint16 count)
{
    return s.last(std::min<qsizetype>(count, s.size()));
}

QString MidStr(const QString& s, quint16 position, quint16 count)
{
    const qsizetype start = position == 0 ? 0 : position - 1;
    if (start >= s.size())
        return QString();
    return s.sliced(start, std::min<qsizetype>(count, s.size() - start));
}

bool IsStrANumber(const QString& s)
{
    return std::all_of(s.cbegin(), s.cend(), isAsciiDigit);
}

bool IsDate(const QString& s)
{
    return TextToDate(s).has_value();
}

double Rounder(double x, int decimals)
{
    // Truncating X*F + 0.5 toward zero is half-up only for values that are not
    // negative; a negative amount mirrors its absolute value.
    if (x < 0)
        return -Rounder(-x, decimals);
    long double f = 1.0L;
    for (int i = 0; i < decimals; ++i)
        f *= 10.0L;
    const long double scaled = static_cast<long double>(x) * f + 0.5L;
    return static_cast<double>(truncl(scaled) / f);
}

QString NormalizeMoneyText(const QString& text, int decimals)
{
    const QString zero = u"0,00"_s;
    if (TrimControls(text).isEmpty())
        return zero;
    const std::optional<double> value = TextToNumber(text);
    if (!value)
        return zero;
    return WithMoneyDecimals(NumberToText(Rounder(*value, decimals)));
}

QString WithMoneyDecimals(QString number)
{
    if (!number.contains(u','))
        number += u",00"_s;
    else if (number.size() >= 2 && number.at(number.size() - 2) == u',' && isAsciiDigit(number.back()))
        number += u'0';
    return number;
}

bool StoredAmountReadsBack(const QString& text, int capacity)
{
    if (capacity <= 0)
        return false;
    // Through the field codec itself, so that the check cannot drift from
    // what the readers of the file will get.
    QByteArray field(capacity + 1, '\0');
    EncodeFixedText(field.data(), capacity, text);
    const QString stored = DecodeFixedText(field.constData(), capacity);
    const QString shown = TrimControls(text);
    const std::optional<double> shownValue = TextToNumber(shown);
    const std::optional<double> storedValue = TextToNumber(stored);
    return stored == shown && shownValue && storedValue && *storedValue == *shownValue;
}

std::optional<double> TextToNumber(const QString& s)
{
    const qsizetype n = s.size();
    qsizetype pos = 0;
    auto skipSpaces = [&] {
        while (pos < n && s.at(pos) == u' ')
            ++pos;
    };
    auto readDigits = [&](std::string& into) {
        while (pos < n && isAsciiDigit(s.at(pos)))
            into += static_cast<char>(s.at(pos++).unicode());
    };

    skipSpaces();
    bool negative = false;
    if (pos < n && (s.at(pos) == u'+' || s.at(pos) == u'-'))
        negative = s.at(pos++) == u'-';

    std::string intDigits;
    std::string fracDigits;
    readDigits(intDigits);
    bool separator = false;
    if (pos < n && s.at(pos) == u',') {
        separator = true;
        ++pos;
        readDigits(fracDigits);
    }
    if (intDigits.empty() && fracDigits.empty() && !separator)
        return std::nullopt;

    bool exponentNegative = false;
    std::string exponentDigits;
    if (pos < n && (s.at(pos) == u'E' || s.at(pos) == u'e')) {
        ++pos;
        if (pos < n && (s.at(pos) == u'+' || s.at(pos) == u'-'))
            exponentNegative = s.at(pos++) == u'-';
        readDigits(exponentDigits);
        if (exponentDigits.empty())
            return std::nullopt;
    }
    skipSpaces();
    if (pos != n)
        return std::nullopt;

    // A plain C-syntax number for from_chars, which ignores the user's locale.
    std::string plain = intDigits.empty() ? "0"s : intDigits;
    if (!fracDigits.empty())
        plain += '.' + fracDigits;
    if (!exponentDigits.empty())
        plain += (exponentNegative ? "e-"s : "e"s) + exponentDigits;

    double value = 0.0;
    const auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Too large fails; too small for a double is zero, as when an extended
        // value is stored into a double.
        long long lead = 0;
        const auto firstInt = intDigits.find_first_not_of('0');
        if (firstInt != std::string::npos) {
            lead = static_cast<long long>(intDigits.size() - firstInt) - 1;
        } else {
            const auto firstFrac = fracDigits.find_first_not_of('0');
            lead = -static_cast<long long>(firstFrac) - 1;
        }
        long long exponent = 0;
        for (char c : exponentDigits)
            exponent = std::min(exponent * 10 + (c - '0'), exponentLimit);
        if (lead + (exponentNegative ? -exponent : exponent) >= 0)
            return std::nullopt;
        value = 0.0;
    } else if (ec != std::errc() || end != plain.data() + plain.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

QString NumberToText(double value)
{
    if (std::isnan(value))
        return u"NAN"_s;
    if (std::isinf(value))
        return value > 0 ? u"INF"_s : u"-INF"_s;
    if (value == 0.0)
        return u"0"_s;

    // The first sixteen significant digits of the exact binary value decide
    // half-up rounding to fifteen. Twenty-five digits settle it unless the
    // digits past the sixteenth round to all zeros; then the exact expansion
    // (at most 767 significant digits for a double) is written out.
    const double magnitude = std::fabs(value);
    std::array<char, 800> buffer{};
    auto scientific = [&](int precision) {
        const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                          std::chars_format::scientific, precision);
        return std::string(buffer.data(), result.ptr);
    };
    std::string text = scientific(24);   // "d.ddd…e±x": digit k > 0 sits at k + 1
    if (text.find_first_not_of('0', 17) == text.find('e'))
        text = scientific(767);

    const auto ePos = text.find('e');
    std::string digits = text.substr(0, 1) + text.substr(2, ePos - 2);
    int exponent = 0;
    std::from_chars(text.data() + ePos + 1 + (text[ePos + 1] == '+' ? 1 : 0),
                    text.data() + text.size(), exponent);

    const bool roundUp = digits[15] >= '5';
    digits.resize(15);
    if (roundUp) {
        int i = 14;
        while (i >= 0 && digits[i] == '9')
            digits[i--] = '0';
        if (i >= 0) {
            ++digits[i];
        } else {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++exponent;
        }
    }
    digits.erase(digits.find_last_not_of('0') + 1);

    std::string out = value < 0 ? "-" : "";
    if (exponent >= -4 && exponent <= 14) {
        if (exponent < 0) {
            out += "0," + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
        } else {
            const auto intCount = static_cast<size_t>(exponent) + 1;
            if (digits.size() <= intCount) {
                out += digits + std::string(intCount - digits.size(), '0');
            } else {
                out += digits.substr(0, intCount) + ',' + digits.substr(intCount);
            }
        }
    } else {
        out += digits.substr(0, 1);
        if (digits.size() > 1)
            out += ',' + digits.substr(1);
        out += 'E' + std::to_string(exponent);
    }
    return QString::fromLatin1(out);
}

QString PlainNumberText(double value)
{
    const QString general = NumberToText(value);
    const qsizetype e = general.indexOf(u'E');
    if (e < 0 || !std::isfinite(value))
        return general; // already plain, or "INF"/"NAN"
    const bool negative = general.startsWith(u'-');
    // "d,ddd" before the exponent: its digits, and the place of the comma
    // once the exponent has moved it.
    QString digits = general.mid(negative ? 1 : 0, e - (negative ? 1 : 0));
    digits.remove(u',');
    const int exponent = general.mid(e + 1).toInt();
    QString out;
    if (exponent >= 0) {
        const qsizetype whole = qsizetype(exponent) + 1;
        if (digits.size() <= whole)
            out = digits + QString(whole - digits.size(), u'0');
        else
            out = digits.left(whole) + u',' + digits.mid(whole);
    } else {
        out = u"0,"_s + QString(qsizetype(-exponent) - 1, u'0') + digits;
    }
    return negative ? u'-' + out : out;
}

std::optional<QDate> TextToDate(const QString& s)
{
    return TextToDate(s, Today().year());
}

std::optional<QDate> TextToDate(const QString& s, int currentYear)
{
    const qsizetype n = s.size();
    qsizetype pos = 0;
    auto skipBlanks = [&] {
        while (pos < n && s.at(pos) == u' ')
            ++pos;
    };
    // Digits are taken only while the value is below 1000, so a number has at
    // most four significant digits and any further digit is left unread.
    auto readNumber = [&](int& value, qsizetype& digitCount) {
        skipBlanks();
        const qsizetype start = pos;
        value = 0;
        while (pos < n && isAsciiDigit(s.at(pos)) && value < 1000)
            value = value * 10 + (s.at(pos++).unicode() - u'0');
        digitCount = pos - start;
        return digitCount > 0;
    };
    auto readSeparator = [&] {
        skipBlanks();
        if (pos < n && s.at(pos) == u'/') {
            ++pos;
            return true;
        }
        return false;
    };

    int day = 0;
    int month = 0;
    int year = currentYear;
    qsizetype digitCount = 0;
    if (!readNumber(day, digitCount) || !readSeparator() || !readNumber(month, digitCount))
        return std::nullopt;
    if (readSeparator()) {
        if (!readNumber(year, digitCount))
            return std::nullopt;
        if (digitCount <= 2) {
            // The hundred years from 50 years ago to 49 years ahead.
            const int first = currentYear - 50;
            const int offset = ((year - first) % 100 + 100) % 100;
            year = first + offset;
        }
    }
    readSeparator();
    skipBlanks();
    if (pos != n)
        return std::nullopt;
    if (year < 1 || year > 9999 || !QDate::isValid(year, month, day))
        return std::nullopt;
    return QDate(year, month, day);
}

QString DateToText(const QDate& date)
{
    if (!date.isValid())
        return QString();
    const QChar zero = u'0';
    return u"%1/%2/%3"_s.arg(date.day(), 2, 10, zero).arg(date.month(), 2, 10, zero).arg(date.year(), 4, 10, zero);
}
