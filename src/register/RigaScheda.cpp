#include "register/RigaScheda.h"

#include "common/LineWriter.h"
#include "common/RecordLayout.h"
#include "register/WorkRecord.h"

namespace {

// Every column before the amount has a fixed width, so the amount always
// starts at character 145 and the line is that long plus the amount.
constexpr qsizetype kAmountAt = 44 + 7 + 10 + 2 + 28 + 7 + 16 + 7 + 14 + 9;

} // namespace

QString RigaScheda(const Record& record)
{
    const FixedTextBytes amount = record.fieldBytes(WorkField::TotDovuto);
    QString out(kAmountAt + amount.size, Qt::Uninitialized);
    LineWriter line(out);

    line.column(record.fieldBytes(WorkField::Attivita), 44);
    line.literal(u" Data: ");
    line.column(record.fieldBytes(WorkField::Data), 10);
    line.literal(u"  ");
    line.nameColumn(record.fieldBytes(WorkField::Cognome), record.fieldBytes(WorkField::Nome), 28);
    line.literal(u"  C.F. ");
    line.column(record.fieldBytes(WorkField::CodFisc), 16);
    line.literal(u"  Tel. ");
    line.column(record.fieldBytes(WorkField::Recapito), 14);
    line.literal(u"  Tot. \u20AC ");
    line.value(amount, amount.size);
    Q_ASSERT(line.position() == reinterpret_cast<const char16_t*>(out.constData()) + out.size());
    return out;
}
