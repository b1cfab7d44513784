#pragma once

#include <optional>

#include <QString>
#include <QStringList>

// What a pay summary covers: a year's register, and a period given as a start
// and an end day and month within that year. The request is checked in a fixed
// order and stops at the first fault with the message the user has always seen.

inline const QString msgGiornoInizioMancante = QStringLiteral(
    "Attenzione: indicare il giorno di inizio intervallo selezionandolo dall'elenco a cascata.");
inline const QString msgMeseInizioMancante = QStringLiteral(
    "Attenzione: indicare il mese di inizio intervallo selezionandolo dall'elenco a cascata.");
inline const QString msgGiornoFineMancante = QStringLiteral(
    "Attenzione: indicare il giorno di fine intervallo selezionandolo dall'elenco a cascata.");
inline const QString msgMeseFineMancante = QStringLiteral(
    "Attenzione: indicare il mese di fine intervallo selezionandolo dall'elenco a cascata.");
inline const QString msgAttendereRiepilogo = QStringLiteral("Caricamento riepilogo in corso. Attendere...");

// The notices for a date that does not exist and for an end before the start;
// the line breaks are LF CR LF CR.
QString msgDataInizioInesistente(const QString& date);
QString msgDataFineInesistente(const QString& date);
QString msgIntervalloNonValido(const QString& start, const QString& end);

// The drop-down items: "01".."31" and "Gennaio".."Dicembre".
const QStringList& DayItems();
const QStringList& MonthItems();

// The two digits of a month name ("Marzo" gives "03"), compared with the text
// put into lower case (a-z only) and trimmed; empty for anything else.
QString MonthDigits(const QString& monthText);

// The current year, from the program's clock, as four digits.
QString CurrentYearText();

struct PaySelectionInput
{
    QString anno;          // the year box, as it stands
    QString giornoInizio;  // the four drop-downs, as they stand
    QString meseInizio;
    QString giornoFine;
    QString meseFine;
};

enum class PayCheckBox { Warning, Notice };

struct PayCheckFailure
{
    PayCheckBox box;
    QString message;
    QString focus; // objectName of the control that gets the focus; empty: none
};

struct PaySelection
{
    // "dd/mm/yyyy", as far as the request got: they are shown even when a later
    // check fails.
    QString dataInizio;
    QString dataFine;
    QString file; // the register's full path; only when every check passed
    std::optional<PayCheckFailure> failure;
};

// Both dates take their year from the year box, so the period and the register
// can never name two different years; a year box that is not four digits
// '0'-'9' names no file at all.
PaySelection CheckPaySelection(const PaySelectionInput& input);
