#pragma once

#include <algorithm>

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

// Work records as a yearly register stores them, put together byte by byte:
// 2913 bytes each, every field a length byte followed by its Windows-1252
// bytes at the field's fixed offset, the rest zero. Values are given as bytes.
struct WorkCardBytes
{
    QByteArray attivita;
    QByteArray data;
    QByteArray cognome;
    QByteArray nome;
    QByteArray codFisc;
    QByteArray recapito;
    QByteArray totDovuto;
};

inline QByteArray RecordBytes(const WorkCardBytes& card)
{
    QByteArray record(2913, '\0');
    const auto put = [&record](int offset, const QByteArray& value) {
        record[offset] = char(value.size());
        std::copy(value.cbegin(), value.cend(), record.begin() + offset + 1);
    };
    put(0, card.cognome);
    put(51, card.nome);
    put(102, card.codFisc);
    put(119, card.recapito);
    put(272, card.data);
    put(334, card.attivita);
    put(632, card.totDovuto);
    return record;
}

inline bool WriteRegister(const QString& path, const QList<WorkCardBytes>& cards)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    for (const WorkCardBytes& card : cards) {
        if (file.write(RecordBytes(card)) != 2913)
            return false;
    }
    return true;
}
