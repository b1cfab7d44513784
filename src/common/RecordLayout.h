#pragma once

#include <initializer_list>
#include <vector>

#include <QByteArray>
#include <QString>

#include "common/FixedText.h"

// A record layout declared as a table of (name, capacity): offsets and the
// record size are computed from it, never written by hand.
struct FieldSpec
{
    const char* name;
    int capacity;
};

class RecordLayout
{
public:
    RecordLayout(std::initializer_list<FieldSpec> fields);

    int size() const { return m_size; }                 // bytes per record
    int fieldCount() const { return int(m_fields.size()); }
    int offset(int field) const { return m_offsets[field]; }
    int capacity(int field) const { return m_fields[field].capacity; }
    QString name(int field) const;
    int indexOf(const QString& name) const;             // -1 when absent

private:
    std::vector<FieldSpec> m_fields;
    std::vector<int> m_offsets;
    int m_size = 0;
};

// One record's bytes, zero-filled when made, with field access by index.
class Record
{
public:
    explicit Record(const RecordLayout& layout);

    const RecordLayout& layout() const { return *m_layout; }
    QString field(int index) const;                     // decoded and trimmed
    FixedTextBytes fieldBytes(int index) const;         // trimmed, not decoded
    void setField(int index, const QString& value);     // encoded, cut, rest zeroed

    // Shows `bytes` (the layout's size of them) without copying them; they
    // must outlive the record's use of them. Writing to the record copies them first.
    void showBytes(const char* bytes) { m_bytes = QByteArray::fromRawData(bytes, m_layout->size()); }

    char* data() { return m_bytes.data(); }
    const char* data() const { return m_bytes.constData(); }
    int size() const { return int(m_bytes.size()); }
    const QByteArray& bytes() const { return m_bytes; }

private:
    const RecordLayout* m_layout;
    QByteArray m_bytes;
};
