#pragma once

#include <utility>

#include <QByteArray>
#include <QList>
#include <QString>

#include "support/FileBytes.h"

// Work register records put together byte by byte. The size and the offsets
// are written out as numbers rather than taken from the layout code, so a
// fixture built here still checks that layout from outside.

// Every record of a yearly register is this long.
constexpr int kWorkRecordSize = 2913;

// Where each field's length byte stands; the field's bytes follow it.
namespace WorkOffset {
enum : int {
    Cognome = 0,
    Nome = 51,
    CodFisc = 102,
    Recapito = 119,
    Mansione = 170,
    Categoria = 221,
    Data = 272,
    Luogo = 283,
    Attivita = 334,
    DaOre = 585,
    DaMin = 588,
    AOre = 591,
    AMin = 594,
    OraInizio = 597,
    OraFine = 603,
    TotOre = 609,
    CompensoOra = 616,
    TotDovuto = 632,
    NomeProg = 648,
    CodiceProg = 769,
    AmbitoProg = 800,
    Postazione = 851,
    Materiali = 902,
    Note = 1153,
    Incompleto = 1404,
    File01 = 1407,
    File02 = 1658,
    File03 = 1909,
    Desc01 = 2160,
    Desc02 = 2411,
    Desc03 = 2662,
};
} // namespace WorkOffset

// Puts a field at its offset: the length byte, then the value's Windows-1252
// bytes. `junk` goes right after the value, where no reader may look.
inline void Put(QByteArray& record, int offset, const QByteArray& value, const QByteArray& junk = {})
{
    record[offset] = char(value.size());
    record.replace(offset + 1, value.size(), value);
    record.replace(offset + 1 + value.size(), junk.size(), junk);
}

// One card, field by field, as Windows-1252 bytes. A field left empty stays
// all zeros, as in a record never written. The first seven come in the order
// of a listed line, so tables can give them by position and stop there (the
// empty braces keep such short tables free of missing-initializer warnings).
struct WorkCard
{
    QByteArray attivita{}, data{}, cognome{}, nome{}, codFisc{}, recapito{}, totDovuto{};
    QByteArray mansione{}, categoria{}, luogo{};
    QByteArray daOre{}, daMin{}, aOre{}, aMin{}, oraInizio{}, oraFine{}, totOre{}, compensoOra{};
    QByteArray nomeProg{}, codiceProg{}, ambitoProg{}, postazione{}, materiali{}, note{}, incompleto{};
    QByteArray file01{}, file02{}, file03{}, desc01{}, desc02{}, desc03{};
};

// A worker's card as it might have been saved, for tests that change a field
// or two of it.
inline WorkCard SampleCard()
{
    WorkCard card;
    card.attivita = "Montaggio";
    card.data = "05/03/2024";
    card.cognome = "Rossi";
    card.nome = "Mario";
    card.codFisc = "RSSMRA80A01H501U";
    card.recapito = "0612345";
    card.totDovuto = "80,00";
    card.daOre = "08"; // in no list line: tells otherwise equal lines apart
    card.incompleto = "No";
    return card;
}

inline QByteArray WorkCardRecord(const WorkCard& card)
{
    using namespace WorkOffset;
    QByteArray record(kWorkRecordSize, '\0');
    const std::pair<int, const QByteArray*> fields[] = {
        {Cognome, &card.cognome},         {Nome, &card.nome},           {CodFisc, &card.codFisc},
        {Recapito, &card.recapito},       {Mansione, &card.mansione},   {Categoria, &card.categoria},
        {Data, &card.data},               {Luogo, &card.luogo},         {Attivita, &card.attivita},
        {DaOre, &card.daOre},             {DaMin, &card.daMin},         {AOre, &card.aOre},
        {AMin, &card.aMin},               {OraInizio, &card.oraInizio}, {OraFine, &card.oraFine},
        {TotOre, &card.totOre},           {CompensoOra, &card.compensoOra},
        {TotDovuto, &card.totDovuto},     {NomeProg, &card.nomeProg},   {CodiceProg, &card.codiceProg},
        {AmbitoProg, &card.ambitoProg},   {Postazione, &card.postazione},
        {Materiali, &card.materiali},     {Note, &card.note},           {Incompleto, &card.incompleto},
        {File01, &card.file01},           {File02, &card.file02},       {File03, &card.file03},
        {Desc01, &card.desc01},           {Desc02, &card.desc02},       {Desc03, &card.desc03},
    };
    for (const auto& [offset, value] : fields)
        Put(record, offset, *value);
    return record;
}

// The cards one after the other, as a register holds them.
inline QByteArray WorkRegisterBytes(const QList<WorkCard>& cards)
{
    QByteArray bytes;
    for (const WorkCard& card : cards)
        bytes += WorkCardRecord(card);
    return bytes;
}

inline bool WriteWorkRegister(const QString& path, const QList<WorkCard>& cards)
{
    return WriteFileBytes(path, WorkRegisterBytes(cards));
}
