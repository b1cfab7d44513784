#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Work register cards written byte by byte, for the tests of the windows that
// list them.
namespace WorkCards {

constexpr int S = 2913;

// A field at its register offset: the length byte, then the Windows-1252 bytes.
inline void put(QByteArray& record, int offset, const QByteArray& value)
{
    record[offset] = char(value.size());
    record.replace(offset + 1, value.size(), value);
}

struct Card
{
    QByteArray attivita = "Montaggio";
    QByteArray data = "05/03/2024";
    QByteArray cognome = "Rossi";
    QByteArray nome = "Mario";
    QByteArray codFisc = "RSSMRA80A01H501U";
    QByteArray recapito = "0612345";
    QByteArray totDovuto = "80,00";
    QByteArray daOre = "08"; // in no list line: tells equal lines apart
    QByteArray note;
    QByteArray incompleto = "No";
};

inline QByteArray record(const Card& c)
{
    QByteArray r(S, '\0');
    put(r, 0, c.cognome);
    put(r, 51, c.nome);
    put(r, 102, c.codFisc);
    put(r, 119, c.recapito);
    put(r, 272, c.data);
    put(r, 334, c.attivita);
    put(r, 585, c.daOre);
    put(r, 632, c.totDovuto);
    put(r, 1153, c.note);
    put(r, 1404, c.incompleto);
    return r;
}

inline bool writeRegister(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

} // namespace WorkCards
