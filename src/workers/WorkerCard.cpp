/*
 * Holds the worker card's rules apart from its window: edit lengths, province codes, save checks
 * and conversion between card texts and records. The amounts are the subtle part: AmountsAsLoaded
 * snapshots their shown text and raw bytes, FirstFailedCheck skips checking an amount still
 * showing that text, and WorkerRecordFromCard writes those bytes back.
 */
#include "workers/WorkerCard.h"

#include <algorithm>

#include "common/RecordLayout.h"
#include "common/TextCase.h"
#include "common/TextRules.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The line break of the date messages is LF CR LF CR.
const QString kBreak = u"\n\r\n\r"_s;

QString notADate(const QString& which, const QString& typed)
{
    // The date is quoted trimmed, although the check read it untrimmed.
    return u"Attenzione: la data "_s + which + u" del contratto "_s + TrimControls(typed) + u" non esiste."_s
        + kBreak + u"Per poter salvare la scheda è necessario indicare una data valida nel formato gg/mm/aaaa."_s;
}

} // namespace

int WorkerEditLength(int workerField)
{
    // Every field from File01 up gets -1, so the attachment fields must stay last in WorkerField.
    if (workerField >= WorkerField::File01)
        return -1;
    if (workerField == WorkerField::Rata)
        return 15;
    return WorkerRecordLayout().capacity(workerField);
}

const QStringList& ProvinceCodes()
{
    // Split on single spaces: a double space would add an empty code.
    static const QStringList codes = u"AG AL AN AO AP AQ AR AT AV BA BG BI BL BN BO BR BS BT BZ CA CB CE CH CI "
                                     u"CL CN CO CR CS CT CZ EE EN FC FE FG FI FM FO FR GE GO GR IM IS KR LC LE "
                                     u"LI LO LT LU MB MC MD ME MI MN MO MS MT NA NO NU OG OR OT PA PC PD PE PG "
                                     u"PI PN PO PR PT PU PV PZ RA RC RE RG RI RM RN RO SA SI SO SP SR SS SV TA "
                                     u"TE TN TO TP TR TS TV UD VA VB VC VE VI VR VT VV"_s.split(u' ');
    return codes;
}

LoadedAmounts AmountsAsLoaded(const Record& record, const WorkerCardTexts& shown)
{
    LoadedAmounts loaded;
    const RecordLayout& layout = record.layout();
    // Takes capacity + 1 bytes from the field's offset, e.g. 51 for Rata's 50 characters;
    // WorkerRecordFromCard restores only a snapshot of exactly that size.
    for (int field : {int(WorkerField::Totale), int(WorkerField::Rata)}) {
        // A deep copy: the record may only be showing bytes read in place.
        loaded.append({field, shown[field],
                       QByteArray(record.data() + layout.offset(field), layout.capacity(field) + 1)});
    }
    return loaded;
}

bool AmountAsLoaded(const WorkerCardTexts& card, const LoadedAmounts& loaded, int field)
{
    // Exact text match: retyping the same amount still counts as untouched, an added space does
    // not. With no snapshots this is always false.
    return std::any_of(loaded.cbegin(), loaded.cend(),
                       [&](const LoadedAmount& a) { return a.field == field && a.shown == card[field]; });
}

std::optional<FailedCheck> FirstFailedCheck(const WorkerCardTexts& card, const LoadedAmounts& loaded)
{
    using namespace WorkerField;
    const auto empty = [&](int field) { return TrimControls(card[field]).isEmpty(); };
    if (empty(Cognome))
        return FailedCheck{Cognome, MessageKind::Warning, msgMancaCognome};
    if (empty(Nome))
        return FailedCheck{Nome, MessageKind::Warning, msgMancaNome};
    if (empty(Decorrenza))
        return FailedCheck{Decorrenza, MessageKind::Warning, msgMancaDecorrenza};
    if (empty(Scadenza))
        return FailedCheck{Scadenza, MessageKind::Warning, msgMancaScadenza};
    // Presence is checked before parsing, so a missing date gets a Warning and only an unreadable
    // one gets a Notice.
    const std::optional<QDate> start = TextToDate(card[Decorrenza]);
    if (!start)
        return FailedCheck{Decorrenza, MessageKind::Notice, notADate(u"di decorrenza"_s, card[Decorrenza])};
    const std::optional<QDate> end = TextToDate(card[Scadenza]);
    if (!end)
        return FailedCheck{Scadenza, MessageKind::Notice, notADate(u"di scadenza"_s, card[Scadenza])};
    // Equal dates pass. Field -1 means no control takes the focus.
    if (*start > *end)
        return FailedCheck{-1, MessageKind::Notice,
                           u"Attenzione: la data di scadenza del contratto ("_s + TrimControls(card[Scadenza])
                               + u") non può essere anteriore a quella di decorrenza ("_s
                               + TrimControls(card[Decorrenza]) + u")."_s + kBreak
                               + u"Per poter salvare la scheda è necessario indicare un intervallo di tempo valido."_s};
    if (empty(Preavviso))
        return FailedCheck{Preavviso, MessageKind::Warning, msgMancaPreavviso};
    // An amount the file would cut, or that is no number, would count as
    // another amount wherever it is read back. One the card loaded and the
    // user left alone goes back as it came.
    for (const auto& [field, message] : {std::pair{int(Totale), &msgTotaleNonArchiviabile},
                                         std::pair{int(Rata), &msgRataNonArchiviabile}}) {
        // An empty amount passes. A changed one must fit its capacity and read back as shown.
        if (!empty(field) && !AmountAsLoaded(card, loaded, field)
            && !StoredAmountReadsBack(card[field], WorkerRecordLayout().capacity(field)))
            return FailedCheck{field, MessageKind::Warning, *message};
    }
    return std::nullopt;
}

void WorkerRecordFromCard(const WorkerCardTexts& card, Record& record, const LoadedAmounts& loaded)
{
    // No byte of whatever the buffer held before may reach this record.
    std::fill(record.data(), record.data() + record.size(), '\0');
    // Order matters: setField writes every field first, then the loop below overwrites an
    // untouched amount with its loaded bytes.
    for (int field = 0; field < WorkerField::Count; ++field)
        record.setField(field, card[field]);
    const RecordLayout& layout = record.layout();
    for (const LoadedAmount& amount : loaded) {
        // A snapshot of the wrong size is skipped, leaving the bytes that setField wrote.
        if (AmountAsLoaded(card, loaded, amount.field) && amount.bytes.size() == layout.capacity(amount.field) + 1)
            std::copy(amount.bytes.cbegin(), amount.bytes.cend(), record.data() + layout.offset(amount.field));
    }
}

WorkerCardTexts WorkerCardFromRecord(const Record& record)
{
    WorkerCardTexts card;
    // Trimmed here, so AmountsAsLoaded must be given these same texts for its match to hold.
    for (int field = 0; field < WorkerField::Count; ++field)
        card[field] = TrimControls(record.field(field));
    return card;
}

QString WorkerMoneyText(const QString& text) { return NormalizeMoneyText(text, 4); }

// Only the address is trimmed. An empty one still gets the prefix.
QString WorkerMailLink(const QString& email) { return u"mailto:"_s + TrimControls(email); }
