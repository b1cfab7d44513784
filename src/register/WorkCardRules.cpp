#include "register/WorkCardRules.h"

#include <exception>

#include "common/RecordFile.h"
#include "common/RecordLayout.h"
#include "common/TextCase.h"
#include "common/TextRules.h"

using namespace Qt::Literals::StringLiterals;

namespace {

bool isTimeLabel(int field) { return field == WorkField::OraInizio || field == WorkField::OraFine; }

// A record number no file can reach is as much a failure as a failing read.
qint64 requireNumber(const QString& text)
{
    const std::optional<qint64> n = CardNumber(text);
    if (!n)
        throw IoError("record number");
    return *n;
}

void readRecord(RecordFile& file, qint64 index, Record& record)
{
    file.Seek(index);
    file.Read(record);
}

} // namespace

std::optional<MissingField> FirstMissingField(const WorkCardTexts& card)
{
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
        if (!StoredAmountReadsBack(card[field], layout.capacity(field)))
            return false;
    }
    return true;
}

void WorkRecordFromCard(const WorkCardTexts& card, bool incompleto, Record& record)
{
    for (int field = 0; field < WorkField::Count; ++field) {
        if (isTimeLabel(field) || field == WorkField::Incompleto)
            continue;
        record.setField(field, card[field]);
    }
    record.setField(WorkField::OraInizio,
                    TrimControls(card[WorkField::DaOre]) + u':' + TrimControls(card[WorkField::DaMin]));
    record.setField(WorkField::OraFine,
                    TrimControls(card[WorkField::AOre]) + u':' + TrimControls(card[WorkField::AMin]));
    record.setField(WorkField::Incompleto, incompleto ? IncompletoSi : IncompletoNo);
}

WorkCardTexts WorkCardFromRecord(const Record& record)
{
    WorkCardTexts card;
    for (int field = 0; field < WorkField::Count; ++field)
        card[field] = TrimControls(record.field(field));
    return card;
}

std::optional<bool> IncompletoTicked(const QString& value)
{
    const QString v = TrimControls(value);
    if (v == IncompletoSi)
        return true;
    if (v == IncompletoNo)
        return false;
    return std::nullopt;
}

std::optional<qint64> CardNumber(const QString& text)
{
    const QString t = TrimControls(text);
    // Eighteen digits always fit a qint64.
    if (t.isEmpty() || t.size() > 18)
        return std::nullopt;
    qint64 n = 0;
    for (QChar c : t) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

BrowseResult BrowseRegister(const QString& path, BrowseStep step, const QString& position,
                            Record& record)
{
    BrowseResult r;
    const QString p = TrimControls(position);
    RecordFile file;
    try {
        file.OpenOrCreate(TrimControls(path), WorkRecordLayout().size());
        switch (step) {
        case BrowseStep::First:
            if (file.Count() == 0) {
                r.outcome = BrowseResult::Empty;
            } else {
                readRecord(file, 0, record);
                r.outcome = BrowseResult::Loaded;
                r.number = 1;
            }
            break;
        case BrowseStep::Last: {
            const qint64 count = file.Count();
            if (count == 0) {
                r.outcome = BrowseResult::Empty;
            } else {
                readRecord(file, count - 1, record);
                r.outcome = BrowseResult::Loaded;
                r.number = count;
            }
            break;
        }
        case BrowseStep::Next: {
            const qint64 n = p.isEmpty() ? 0 : requireNumber(p);
            const qint64 count = file.Count();
            if (count == 0) {
                r.outcome = BrowseResult::Empty;
                r.clearPosition = true;
            } else if (n < count) {
                readRecord(file, n, record);
                r.outcome = BrowseResult::Loaded;
                r.number = n + 1;
            }
            break;
        }
        case BrowseStep::Previous:
            // On the first record there is nothing before it, whatever the file
            // holds: this comes before the test for an empty register.
            if (p == u"1"_s)
                break;
            if (file.Count() == 0) {
                r.outcome = BrowseResult::Empty;
            } else {
                const qint64 n = p.isEmpty() ? 2 : requireNumber(p);
                readRecord(file, n - 2, record);
                r.outcome = BrowseResult::Loaded;
                r.number = n - 1;
            }
            break;
        }
        file.Close();
    } catch (const std::exception&) {
        r.failed = true;
    }
    return r;
}

SaveResult SaveToRegister(const QString& path, const QString& position, const Record& record)
{
    SaveResult r;
    const QString p = TrimControls(position);
    r.kind = p.isEmpty() ? SaveResult::Appended : SaveResult::Overwritten;
    RecordFile file;
    try {
        file.OpenOrCreate(TrimControls(path), WorkRecordLayout().size());
        const qint64 count = file.Count();
        qint64 index = count;
        if (r.kind == SaveResult::Overwritten) {
            index = requireNumber(p) - 1;
            // Writing further out would leave a hole of zero bytes that reads
            // back as empty cards.
            if (index < 0 || index > count)
                throw IoError("record number beyond the register");
        }
        file.Seek(index);
        file.Write(record);
        r.number = index + 1;
        file.Close();
    } catch (const std::exception&) {
        r.failed = true;
    }
    return r;
}

TouchResult TouchRegister(const QString& path)
{
    TouchResult r;
    RecordFile file;
    try {
        file.OpenOrCreate(TrimControls(path), WorkRecordLayout().size());
        r.opened = true;
        file.Close();
    } catch (const std::exception&) {
        r.failed = true;
    }
    return r;
}
