#pragma once

#include <optional>

#include <QString>
#include <QStringList>

#include "pay/PayStop.h"

// The pay summary of one year's register: the work records of a period,
// optionally only those of one worker's tax code, one list line each, and the
// total of their pay due.

inline const QString txtTuttiILavoratori = QStringLiteral("Tutti i lavoratori");
inline const QString msgRiepilogoVuoto =
    QStringLiteral("Operazione di stampa non applicabile: il riepilogo non contiene nessuna voce.");
inline const QString msgConfermaStampaRiepilogo = QStringLiteral("Si vuole stampare il presente riepilogo?");

// The running total of the pay due. Amounts written as plain decimals with at
// most four decimals (all the work card ever stores) are added exactly, in
// ten-thousandths, so a year of small amounts does not drift the way a running
// double does; anything else that still converts is added in compensated
// extended precision from then on.
class PayTotal
{
public:
    // False when the amount does not convert to a number (nothing is added).
    bool add(const QString& amount);
    // An amount already read exactly, in ten-thousandths of a euro.
    void addTenThousandths(long long units);
    // Adds another total that, like this one, is still exact; false, with
    // nothing added, when either is not or the sum would not fit.
    bool addExactly(const PayTotal& other);
    // The total with its fifteen significant digits, rounded half up to four
    // decimals and written with two to four, in plain digits: "19,75", "0,30",
    // "2000000000000000,00", "0,00" with nothing added. Nothing when the total
    // is not a finite number, or its digits would not read back as one.
    std::optional<QString> text() const;

private:
    void addInexact(long double value);
    void leaveExact();

    bool m_exact = true;
    long long m_units = 0;      // ten-thousandths, while m_exact
    long double m_sum = 0;      // otherwise: Kahan sum and its compensation
    long double m_carry = 0;
};

struct PaySummaryRequest
{
    QString filter;       // the tax-code box of the selection, as it stands
    QString registerPath; // full path of the year's register
    QString dataInizio;   // "dd/mm/yyyy" texts of the period, ends included
    QString dataFine;
};

struct PaySummary
{
    bool filterSet = false;
    QString heading;       // the trimmed filter, or "Tutti i lavoratori"
    QStringList lines;     // the counted records' list lines, in file order
    QString interval;      // "Dal   dd/mm/yyyy   al   dd/mm/yyyy"
    QString total = QStringLiteral("0,00");
    // False when the register could not be read through, a card on the way
    // could not be counted or the total cannot be written: then no line and a
    // total of "0,00", rather than part of a list under a total that belongs
    // to none of it. `stop` says which, and names the card.
    bool complete = true;
    PayStop stop;
};

// Reads the register once, in file order; a missing register is created empty.
// A record counts when its tax code holds the trimmed filter (a-z and A-Z taken
// as equal, nothing else folded) and its date lies in the period. A record
// the filter leaves out is never looked at further. The register failing to
// open or read, a record past the filter whose date is no date, a counted
// record's pay due that is not a number, or a total that is not finite, makes
// the summary incomplete; the first such stop in file order is the one told.
PaySummary BuildPaySummary(const PaySummaryRequest& request);

// The printed summary's title, and the lines that close its printed list.
QString PaySummaryPrintTitle(const QString& heading);
QStringList PaySummaryClosingLines(const QString& interval, const QString& total);
