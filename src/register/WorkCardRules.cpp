/*
 * The work card's rules that do not depend on its window. It checks five required fields in a
 * fixed order and checks that the two amounts fit their register fields. It also converts between
 * card texts and a Record, where start and end times are rebuilt from the four time boxes and
 * Incompleto is written as "Sì" or "No". Every function takes the full WorkCardTexts array in
 * record order.
 */
#include "register/WorkCardRules.h"

#include "common/RecordLayout.h"
#include "common/TextCase.h"
#include "common/TextRules.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The hidden start and end labels, which are never copied from the card as they are.
bool isTimeLabel(int field) { return field == WorkField::OraInizio || field == WorkField::OraFine; }

} // namespace

std::optional<MissingField> FirstMissingField(const WorkCardTexts& card)
{
    // The order decides which warning is shown first: with both date and surname empty, only the
    // date is reported.
    static const struct
    {
        int field;
        const QString* message;
    } required[] = {
        {WorkField::Data, &msgMancaData},
        {WorkField::Cognome, &msgMancaCognome},
        {WorkField::Nome, &msgMancaNome},
        {WorkField::CodFisc, &msgMancaCodFisc},
        {WorkField::Attivita, &msgMancaAttivita},
    };
    for (const auto& r : required) {
        if (TrimControls(card[r.field]).isEmpty())
            return MissingField{r.field, *r.message};
    }
    return std::nullopt;
}

bool AmountsReadBack(const WorkCardTexts& card)
{
    const RecordLayout& layout = WorkRecordLayout();
    for (int field : {int(WorkField::CompensoOra), int(WorkField::TotDovuto)}) {
        // Each amount is checked against its field's capacity in the work layout, 15 characters
        // for both.
        if (!StoredAmountReadsBack(card[field], layout.capacity(field)))
            return false;
    }
    return true;
}

void WorkRecordFromCard(const WorkCardTexts& card, bool incompleto, Record& record)
{
    for (int field = 0; field < WorkField::Count; ++field) {
        // Skipped because they are written below from other values, not from the card's own
        // entries.
        if (isTimeLabel(field) || field == WorkField::Incompleto)
            continue;
        record.setField(field, card[field]);
    }
    // E.g. the boxes "08" and "30" give "08:30", which fits the 5-character OraInizio field.
    record.setField(WorkField::OraInizio,
                    TrimControls(card[WorkField::DaOre]) + u':' + TrimControls(card[WorkField::DaMin]));
    record.setField(WorkField::OraFine,
                    TrimControls(card[WorkField::AOre]) + u':' + TrimControls(card[WorkField::AMin]));
    // Any state other than ticked stores "No", whatever the card's own Incompleto text says.
    record.setField(WorkField::Incompleto, incompleto ? IncompletoSi : IncompletoNo);
}

WorkCardTexts WorkCardFromRecord(const Record& record)
{
    WorkCardTexts card;
    // All 31 fields are copied, the hidden labels and Incompleto included.
    for (int field = 0; field < WorkField::Count; ++field)
        card[field] = TrimControls(record.field(field));
    return card;
}

// Values other than exactly "Sì" or "No" after trimming give no answer, and the caller leaves the
// box as it is.
std::optional<bool> IncompletoTicked(const QString& value)
{
    const QString v = TrimControls(value);
    if (v == IncompletoSi)
        return true;
    if (v == IncompletoNo)
        return false;
    return std::nullopt;
}

