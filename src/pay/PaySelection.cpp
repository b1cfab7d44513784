/*
 * Checks a pay-summary request from the selection window's controls and turns its day and month
 * drop-downs into "dd/mm/yyyy" dates in the year box's year. CheckPaySelection checks the year,
 * then the four drop-downs, then each date, then their order. It also builds the messages it
 * reports. A failure carries its box kind, its message and the control to focus, while keeping the
 * dates built so far. The register path is filled in only when every check passes.
 */
#include "pay/PaySelection.h"

#include "common/CoreServices.h"
#include "common/Messages.h"
#include "common/TextCase.h"
#include "common/TextRules.h"
#include "register/WorkRecord.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// LF CR LF CR, as these notices have always been shown.
const QString kBreak = u"\n\r\n\r"_s;

// Returns empty when the month is not one of the listed names. Day and year are only trimmed, not
// padded, so "5", "Marzo", "2024" gives "5/03/2024", and IsDate decides whether that is a date.
QString buildDate(const QString& day, const QString& month, const QString& year)
{
    const QString digits = MonthDigits(month);
    if (digits.isEmpty())
        return QString();
    return TrimControls(day) + u'/' + digits + u'/' + TrimControls(year);
}

// Takes the selection by move, so the dates already built reach the caller with the failure.
PaySelection failed(PaySelection&& selection, PayCheckBox box, const QString& message,
                    const QString& focus)
{
    selection.failure = PayCheckFailure{box, message, focus};
    return std::move(selection);
}

} // namespace

QString msgDataInizioInesistente(const QString& date)
{
    return u"Attenzione: la data "_s + date + u" di inizio intervallo non esiste."_s + kBreak
        + u"Per poter visualizzare il riepilogo è necessario indicare una data valida."_s;
}

QString msgDataFineInesistente(const QString& date)
{
    return u"Attenzione: la data "_s + date + u" di fine intervallo non esiste."_s + kBreak
        + u"Per poter visualizzare il riepilogo è necessario indicare una data valida."_s;
}

QString msgIntervalloNonValido(const QString& start, const QString& end)
{
    return u"Attenzione: la data di fine intervallo ("_s + end
        + u") non può essere anteriore a quella di inizio intervallo ("_s + start + u")."_s + kBreak
        + u"Per poter visualizzare il riepilogo è necessario indicare un intervallo di tempo valido."_s;
}

const QStringList& DayItems()
{
    // The lambda runs once and fills "01" to "31" by left-padding each number to two digits.
    static const QStringList items = [] {
        QStringList days;
        for (int d = 1; d <= 31; ++d)
            days << QString::number(d).rightJustified(2, u'0');
        return days;
    }();
    return items;
}

const QStringList& MonthItems()
{
    static const QStringList items{u"Gennaio"_s, u"Febbraio"_s, u"Marzo"_s,     u"Aprile"_s,
                                   u"Maggio"_s,  u"Giugno"_s,   u"Luglio"_s,    u"Agosto"_s,
                                   u"Settembre"_s, u"Ottobre"_s, u"Novembre"_s, u"Dicembre"_s};
    return items;
}

QString MonthDigits(const QString& monthText)
{
    // Both sides go through LowerAZ, so "MARZO" and " marzo" match. Index 2 gives 2 + 1 = 3,
    // padded to "03".
    const QString m = TrimControls(LowerAZ(monthText));
    const QStringList& months = MonthItems();
    for (qsizetype i = 0; i < months.size(); ++i) {
        if (m == LowerAZ(months.at(i)))
            return QString::number(i + 1).rightJustified(2, u'0');
    }
    return QString();
}

// rightJustified only pads: year 999 becomes "0999", and a five-digit year stays five digits.
QString CurrentYearText() { return QString::number(Today().year()).rightJustified(4, u'0'); }

PaySelection CheckPaySelection(const PaySelectionInput& in)
{
    PaySelection s;
    // The year comes first because both dates and the register file take their year from it.
    if (!IsRegisterYear(in.anno))
        return failed(std::move(s), PayCheckBox::Warning, msgAnnoQuattroCifre, u"txtAnno"_s);
    if (TrimControls(in.giornoInizio).isEmpty())
        return failed(std::move(s), PayCheckBox::Warning, msgGiornoInizioMancante, u"txtGiornoInizio"_s);
    if (TrimControls(in.meseInizio).isEmpty())
        return failed(std::move(s), PayCheckBox::Warning, msgMeseInizioMancante, u"txtMeseInizio"_s);
    if (TrimControls(in.giornoFine).isEmpty())
        return failed(std::move(s), PayCheckBox::Warning, msgGiornoFineMancante, u"txtGiornoFine"_s);
    if (TrimControls(in.meseFine).isEmpty())
        return failed(std::move(s), PayCheckBox::Warning, msgMeseFineMancante, u"txtMeseFine"_s);

    s.dataInizio = buildDate(in.giornoInizio, in.meseInizio, in.anno);
    if (!IsDate(s.dataInizio)) {
        // A month that is not a name makes buildDate empty, so the notice then shows an empty
        // date.
        return failed(std::move(s), PayCheckBox::Notice, msgDataInizioInesistente(TrimControls(s.dataInizio)),
                      u"txtGiornoInizio"_s);
    }
    s.dataFine = buildDate(in.giornoFine, in.meseFine, in.anno);
    if (!IsDate(s.dataFine)) {
        return failed(std::move(s), PayCheckBox::Notice, msgDataFineInesistente(TrimControls(s.dataFine)),
                      u"txtGiornoFine"_s);
    }

    const std::optional<QDate> start = TextToDate(s.dataInizio);
    const std::optional<QDate> end = TextToDate(s.dataFine);
    if (!start || !end) // both passed IsDate: only a broken conversion gets here
        return failed(std::move(s), PayCheckBox::Notice, msgArchivioNonAccessibile, QString());
    // Only a start strictly after the end fails, so equal dates give a one-day period.
    if (*start > *end) {
        return failed(std::move(s), PayCheckBox::Notice,
                      msgIntervalloNonValido(TrimControls(s.dataInizio), TrimControls(s.dataFine)), QString());
    }

    s.file = RegisterFileName(in.anno);
    return s;
}
