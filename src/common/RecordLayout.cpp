/*
 * Lays records out as consecutive fields, each a length byte followed by its capacity of bytes,
 * and reads and writes one record's fields through those offsets. Each Record keeps a pointer to
 * its layout, so the layout must outlive its records.
 */
#include "common/RecordLayout.h"

#include "common/FixedText.h"

RecordLayout::RecordLayout(std::initializer_list<FieldSpec> fields)
    : m_fields(fields)
{
    m_offsets.reserve(m_fields.size());
    for (const FieldSpec& f : m_fields) {
        // The length byte cannot count past 255.
        Q_ASSERT(f.capacity >= 1 && f.capacity <= 255);
        // Capacities 3 and 10, for example, give offsets 0 and 4 and a record size of 15.
        m_offsets.push_back(m_size);
        m_size += 1 + f.capacity;
    }
}

QString RecordLayout::name(int field) const
{
    return QString::fromLatin1(m_fields[field].name);
}

int RecordLayout::indexOf(const QString& name) const
{
    for (int i = 0; i < fieldCount(); ++i) {
        // With duplicate names, the first field wins.
        if (name == QLatin1StringView(m_fields[i].name))
            return i;
    }
    return -1;
}

Record::Record(const RecordLayout& layout)
    : m_layout(&layout), m_bytes(layout.size(), '\0')
{
}

QString Record::field(int index) const
{
    Q_ASSERT(index >= 0 && index < m_layout->fieldCount());
    return DecodeFixedText(m_bytes.constData() + m_layout->offset(index), m_layout->capacity(index));
}

FixedTextBytes Record::fieldBytes(int index) const
{
    Q_ASSERT(index >= 0 && index < m_layout->fieldCount());
    return TrimmedFixedTextBytes(m_bytes.constData() + m_layout->offset(index), m_layout->capacity(index));
}

void Record::setField(int index, const QString& value)
{
    Q_ASSERT(index >= 0 && index < m_layout->fieldCount());
    EncodeFixedText(m_bytes.data() + m_layout->offset(index), m_layout->capacity(index), value);
}
