#pragma once

#include <optional>

#include <QDate>
#include <QString>

// The text and number rules every amount, hour count and date passes through.
// They never depend on the user's locale: dates are always "dd/mm/yyyy" with
// '/', and the decimal separator is always ','.

// Substrings with the program's bounds: counts and positions are 0..65535,
// positions 1-based, position 0 counts as 1.
QString LeftStr(const QString& s, quint16 count);
QString RightStr(const QString& s, quint16 count);
QString MidStr(const QString& s, quint16 position, quint16 count);

// Every character is '0'..'9' (true for the empty text).
bool IsStrANumber(const QString& s);
// The text converts to a date by TextToDate.
bool IsDate(const QString& s);

// Half-up rounding to `decimals` decimals through 80-bit extended arithmetic.
// A negative value rounds as the negative of its absolute value.
double Rounder(double x, int decimals);

// Whatever the user typed, as a money text with a decimal comma and between two
// and `decimals` decimals; "0,00" for anything that does not convert.
QString NormalizeMoneyText(const QString& text, int decimals);

// A number's text with at least the two decimals of an amount: "5" gives
// "5,00", "5,5" gives "5,50".
QString WithMoneyDecimals(QString number);

// Whether an amount shown as `text` survives a fixed field of `capacity` bytes:
// stored as the field stores it (trimmed, Windows-1252, cut to the capacity)
// it must be kept whole and read back through TextToNumber as the value the
// text shows. "1E15,00" (which is no number) and "7,99999999999999E15" (cut to
// 15 characters) do not; "999999999999,99" in 15 does. The empty text is no
// amount: a field that may stay empty is tested for that first.
// Every money field a card stores goes through this before it is written.
bool StoredAmountReadsBack(const QString& text, int capacity);

// Text to number: optional spaces, sign, digits, ',' and digits, exponent,
// spaces. Empty when the text does not convert or the value is not finite.
std::optional<double> TextToNumber(const QString& s);

// Number to text in the general format with 15 significant digits ("8,5",
// "1E15", "1,23456789012346E16", "0").
QString NumberToText(double value);

// The same fifteen significant digits written out in full, never with an
// exponent: "2000000000000000", "12345678901234600", "0,00001", "8,5".
// Totals are read by people who do not read "2E15". Not finite: as above.
QString PlainNumberText(double value);

// Text to date: day/month[/year], blanks around numbers, one- and two-digit
// years placed in the hundred years starting 50 years before the current year
// (taken from the program's clock, or given).
std::optional<QDate> TextToDate(const QString& s);
std::optional<QDate> TextToDate(const QString& s, int currentYear);

// "dd/mm/yyyy".
QString DateToText(const QDate& date);
