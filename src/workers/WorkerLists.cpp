/*
 * Builds the fixed-column lines of the worker search and the contracts due list, and decides which
 * records each list shows, leaving scanning, matching and writing to ScanRecordFile,
 * CriteriaMatcher and LineWriter. Each builder sizes its string up front from fixed widths plus
 * the free last field, then asserts the writer filled it exactly. The due rule reads the contract
 * end and the notice. The list version works out today's day number and year once, before the
 * scan.
 */
#include "workers/WorkerLists.h"

#include <limits>

#include "common/LineWriter.h"
#include "common/PickedLine.h"
#include "common/RecordLayout.h"
#include "common/SearchCriteria.h"
#include "common/TextRules.h"

namespace {

// Every column before the free value has a fixed width.
constexpr qsizetype kNoteAt = 28 + 7 + 16 + 8 + 24 + 7 + 14 + 8;
// The sum of the renewal line's parts: name 30, "  Tel. " 7, phone 12, "  Scad. " 8, end 10, "
// Tot. € " 9, total 12, "  Rata: € " 10, instalment 12, "  Tipo: " 8.
constexpr qsizetype kTypeAt = 30 + 7 + 12 + 8 + 10 + 9 + 12 + 10 + 12 + 8;
// Pins the offsets to 112 and 118, which are characters 113 and 119 counted from one. A width
// changed in a builder must change the sum here too, or that builder's Q_ASSERT fails.
static_assert(kNoteAt == 112 && kTypeAt == 118);

} // namespace

QString BuildFindLine(const Record& record)
{
    const FixedTextBytes note = record.fieldBytes(WorkerField::Note);
    // Qt::Uninitialized leaves the buffer unset, so every character must be written by the writer.
    // The size is the fixed prefix plus the note's stored length.
    QString out(kNoteAt + note.size, Qt::Uninitialized);
    LineWriter line(out);
    line.nameColumn(record.fieldBytes(WorkerField::Cognome), record.fieldBytes(WorkerField::Nome), 28);
    line.literal(u"  C.F. ");
    line.column(record.fieldBytes(WorkerField::CodFisc), 16);
    line.literal(u"  Mans. ");
    line.column(record.fieldBytes(WorkerField::Mansione), 24);
    line.literal(u"  Tel. ");
    line.column(record.fieldBytes(WorkerField::Recapito), 14);
    line.literal(u"  Note: ");
    line.value(note, note.size);
    Q_ASSERT(line.position() == reinterpret_cast<const char16_t*>(out.constData()) + out.size());
    return out;
}

QString BuildRenewalLine(const Record& record)
{
    const FixedTextBytes type = record.fieldBytes(WorkerField::TipoContratto);
    QString out(kTypeAt + type.size, Qt::Uninitialized);
    LineWriter line(out);
    line.nameColumn(record.fieldBytes(WorkerField::Cognome), record.fieldBytes(WorkerField::Nome), 30);
    line.literal(u"  Tel. ");
    line.column(record.fieldBytes(WorkerField::Recapito), 12);
    line.literal(u"  Scad. ");
    line.column(record.fieldBytes(WorkerField::Scadenza), 10);
    line.literal(u"  Tot. \u20AC ");
    line.column(record.fieldBytes(WorkerField::Totale), 12);
    line.literal(u"  Rata: \u20AC ");
    line.column(record.fieldBytes(WorkerField::Rata), 12);
    line.literal(u"  Tipo: ");
    line.value(type, type.size);
    Q_ASSERT(line.position() == reinterpret_cast<const char16_t*>(out.constData()) + out.size());
    return out;
}

ListScan SearchWorkerArchive(const QString& path, const WorkerCriteria& criteria)
{
    // Built once from the typed criteria and captured by reference. It lives until ScanRecordFile
    // returns, so the lambda never outlives it.
    const CriteriaMatcher matcher(WorkerSearchFields, criteria);
    return ScanRecordFile(
        path, WorkerRecordLayout(), [&matcher](const Record& r) { return matcher.matches(r); }, BuildFindLine);
}

// For example, "-5" gives -5, while "+" and "" give nullopt. "2147483648" is rejected as soon as
// the running value passes the int maximum. "-2147483648" is rejected too, because the check is
// made on the magnitude before the sign is applied.
std::optional<int> NoticeDays(const QString& text)
{
    qsizetype i = 0;
    bool negative = false;
    if (!text.isEmpty() && (text[0] == u'+' || text[0] == u'-')) {
        negative = text[0] == u'-';
        i = 1;
    }
    // Empty text or a lone sign has no digits.
    if (i == text.size())
        return std::nullopt;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
        // Far beyond any calendar: no day count can be meant.
        if (value > std::numeric_limits<int>::max())
            return std::nullopt;
    }
    return int(negative ? -value : value);
}

namespace {

// The due rule with today's day number and year worked out once for a whole list.
ContractState ContractDueOn(const Record& record, qint64 todayNumber, int currentYear)
{
    // For example, an end of 31 March with a notice of 30 is due from 1 March onward. A negative
    // notice moves the due day past the end.
    const std::optional<QDate> end = TextToDate(record.field(WorkerField::Scadenza), currentYear);
    const std::optional<int> notice = NoticeDays(record.field(WorkerField::Preavviso));
    if (!end || !notice)
        return ContractState::Unreadable;
    // Whole days, on the day numbers themselves: no date is built that could
    // fall outside the calendar.
    return end->toJulianDay() - *notice <= todayNumber ? ContractState::Due : ContractState::NotDue;
}

} // namespace

// Applies the same rule the list uses, to a single record.
ContractState ContractDue(const Record& record, const QDate& today)
{
    return ContractDueOn(record, today.toJulianDay(), today.year());
}

ListScan ContractsDueLines(const QString& path, const QDate& today)
{
    // Worked out once, so every record in the scan is judged against the same day and year.
    const qint64 todayNumber = today.toJulianDay();
    const int year = today.year();
    return ScanRecordFile(
        path, WorkerRecordLayout(),
        [=](const Record& r) { return ContractDueOn(r, todayNumber, year) == ContractState::Due; },
        BuildRenewalLine);
}

bool PickWorkerRecords(const QString& path, const std::optional<QString>& pickedLine,
                       QString (*buildLine)(const Record&),
                       const std::function<void(const Record&, qint64)>& load)
{
    // Only IoError becomes false; any other exception passes on to the caller.
    try {
        FindPickedRecords(path, WorkerRecordLayout(), pickedLine, buildLine, load);
    } catch (const IoError&) {
        return false;
    }
    return true;
}
