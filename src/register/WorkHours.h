#pragma once

#include <optional>

#include <QString>

// Hours of a shift and the pay due for it, from the texts of the work card.
// Everything here works on texts in and texts out, so that the card only moves
// them between its boxes and these functions.

inline const QString msgInizioDopoFine =
    QStringLiteral("Attenzione: l'ora di inizio lavoro non può essere posteriore a quella di fine lavoro.");

// The four time boxes of the card, as they stand.
struct ShiftTimes
{
    QString daOre;
    QString daMin;
    QString aOre;
    QString aMin;
};

// "hh:mm:00" from an hour box and a minute box, both trimmed.
QString ShiftTimeText(const QString& hours, const QString& minutes);

// Seconds since midnight of a "h:m:s" text (one or two digits each, 0-23,
// 0-59, 0-59); empty when the text is no time of day.
std::optional<int> TimeTextToSeconds(const QString& text);

// The start comes after the end. The texts are compared character by
// character, which for two-digit values is the order of the times.
bool StartAfterEnd(const ShiftTimes& times);

// Why the hours could not be computed, told to the user in an error box; the
// hours stay as they were. Only a record written by some other program can hold
// such a time.
QString BadTimeText(const QString& timeText);

struct HoursResult
{
    enum Outcome {
        Computed,      // totOre holds the hours
        StartAfterEnd, // warn with msgInizioDopoFine, focus the start hour
        BadTime,       // a time box holds no time of day: badTimeText says which
    };
    Outcome outcome = Computed;
    QString totOre;
    QString badTimeText;
};

// Hours between start and end, rounded half up to two decimals, as text ("8,5",
// "0,33", "0"). The times are converted before they are compared.
HoursResult ComputeHours(const ShiftTimes& times);

// The hourly pay as a number when its text is digits with at most one comma
// (blanks around it are ignored); anything else, the empty text included, is
// not an amount: a pasted "-5" or "1E5" must not turn into pay.
std::optional<double> HourlyPayValue(const QString& text);

// The hourly pay box's text after it loses the focus: two decimals, or "0,00"
// when it holds no amount.
QString HourlyPayText(const QString& text);

struct PayResult
{
    // What the hours step did: on StartAfterEnd the card warns and goes on with
    // the hours it showed; on BadTime everything is reset.
    HoursResult::Outcome hoursOutcome = HoursResult::Computed;
    QString totOre;
    QString compensoOra;
    QString totDovuto;
    // Nothing could be computed: the card moves the focus to the hours box,
    // silently.
    bool failed = false;
};

// Hours, then pay due = hours (already rounded) x hourly pay as typed, then both
// money texts with two decimals. `totOre` is what the hours box showed before.
// An hourly pay that is not an amount gives "0,00" and a pay due of "0,00" but
// keeps the hours just computed; a time or hours text that does not convert
// resets all three to "0", "0,00", "0,00".
PayResult ComputePay(const ShiftTimes& times, const QString& totOre, const QString& compensoOra);
