#include "register/RigaScheda.h"

#include <algorithm>

#include "common/RecordLayout.h"
#include "common/Windows1252Table.h"
#include "register/WorkRecord.h"

namespace {

// Every column before the amount has a fixed width, so the amount always
// starts at character 145 and the line is that long plus the amount.
constexpr qsizetype kAmountAt = 44 + 7 + 10 + 2 + 28 + 7 + 16 + 7 + 14 + 9;

// The line is written straight from the record's bytes into the string it
// ends up in: a summary of a whole year builds a hundred thousand of them,
// and decoding each field into a string of its own, then padding and joining
// those, cost several times the reading of the register.
class LineWriter
{
public:
    explicit LineWriter(char16_t* out) : m_table(Windows1252Table()), m_out(out) {}

    // At most `limit` characters of the value, each byte through the code page.
    void value(const FixedTextBytes& field, qsizetype limit)
    {
        const qsizetype n = std::min(field.size, limit);
        for (qsizetype i = 0; i < n; ++i)
            *m_out++ = m_table[field.bytes[i]];
    }

    // What was written since `from`, at most `width` characters, becomes a
    // column of exactly `width` characters, filled with blanks.
    void pad(const char16_t* from, qsizetype width)
    {
        for (qsizetype i = m_out - from; i < width; ++i)
            *m_out++ = u' ';
    }

    // A value in a column of `width`: cut to it, or filled with blanks.
    void column(const FixedTextBytes& field, qsizetype width)
    {
        const char16_t* from = m_out;
        value(field, width);
        pad(from, width);
    }

    void literal(const char16_t* text)
    {
        while (*text)
            *m_out++ = *text++;
    }

    const char16_t* position() const { return m_out; }

private:
    const char16_t* m_table;
    char16_t* m_out;
};

} // namespace

QString RigaScheda(const Record& record)
{
    const FixedTextBytes amount = record.fieldBytes(WorkField::TotDovuto);
    QString out(kAmountAt + amount.size, Qt::Uninitialized);
    LineWriter line(reinterpret_cast<char16_t*>(out.data()));

    line.column(record.fieldBytes(WorkField::Attivita), 44);
    line.literal(u" Data: ");
    line.column(record.fieldBytes(WorkField::Data), 10);
    line.literal(u"  ");
    // Surname, one blank and first name share one column, cut together.
    const char16_t* worker = line.position();
    line.value(record.fieldBytes(WorkField::Cognome), 28);
    if (line.position() - worker < 28) {
        line.literal(u" ");
        line.value(record.fieldBytes(WorkField::Nome), 28 - (line.position() - worker));
    }
    line.pad(worker, 28);
    line.literal(u"  C.F. ");
    line.column(record.fieldBytes(WorkField::CodFisc), 16);
    line.literal(u"  Tel. ");
    line.column(record.fieldBytes(WorkField::Recapito), 14);
    line.literal(u"  Tot. \u20AC ");
    line.value(amount, amount.size);
    Q_ASSERT(line.position() == reinterpret_cast<const char16_t*>(out.constData()) + out.size());
    return out;
}
