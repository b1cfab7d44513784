#pragma once

#include <utility>

#include <QByteArray>
#include <QList>
#include <QString>

#include "common/RecordLayout.h"

// One record's bytes with the fields given as (field, text) stored as the
// program stores them, every other byte zero. For tests about what is done
// with records rather than about their layout, which the byte-by-byte
// fixtures check.
inline QByteArray RecordOf(const RecordLayout& layout, const QList<std::pair<int, QString>>& fields)
{
    Record record(layout);
    for (const auto& [field, value] : fields)
        record.setField(field, value);
    return record.bytes();
}
