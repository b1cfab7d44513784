#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

// A work register written byte by byte: 2913-byte records of which only the
// date (length byte at 272, 10 bytes) and the pay due (length byte at 632,
// 15 bytes) are filled; the values are plain ASCII.
struct FixtureCard
{
    QByteArray date;
    QByteArray payDue;
};

inline QByteArray FixtureRecord(const FixtureCard& card)
{
    QByteArray record(2913, '\0');
    const auto put = [&record](int offset, const QByteArray& value) {
        record[offset] = char(value.size());
        record.replace(offset + 1, value.size(), value);
    };
    put(272, card.date);
    put(632, card.payDue);
    return record;
}

inline bool WriteFixtureRegister(const QString& path, const QList<FixtureCard>& cards)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (const FixtureCard& card : cards) {
        if (file.write(FixtureRecord(card)) != 2913)
            return false;
    }
    return true;
}
