#pragma once

#include <initializer_list>
#include <utility>

#include <QByteArray>
#include <QList>
#include <QString>

#include "support/FileBytes.h"
#include "support/RegisterBytes.h"

// Worker archive records put together byte by byte. As for the register, the
// size and the offsets are written out as numbers, not taken from the layout
// code, so a fixture built here checks that layout from outside.

constexpr int kWorkerRecordSize = 4043;

// Where each field's length byte stands; the field's bytes follow it.
namespace WorkerOffset {
enum : int {
    Cognome = 0, Nome = 51, CodFisc = 102, Sesso = 119, DataNasc = 121, ComuneNasc = 132,
    ProvNasc = 183, PartitaIva = 186, Indirizzo = 198, Cap = 249, ComuneRes = 255, ProvRes = 306,
    StatoCivile = 309, Disponibilita = 360, Recapito = 611, TelCasa = 662, TelCel = 713,
    TelUff = 764, Fax = 815, Email = 866, Qualifiche = 917, AltriTitoli = 1168, Iban = 1219,
    Intestatario = 1247, Banca = 1298, Carta = 1349, ScadeCarta = 1400, Equipaggiamento = 1411,
    Pagamento = 1662, Note = 1783, TipoDoc = 2034, NumDoc = 2085, EnteRil = 2136, DataRil = 2187,
    DataSca = 2198, Mansione = 2209, Categoria = 2240, Livello = 2291, TipoContratto = 2342,
    Decorrenza = 2393, Scadenza = 2404, Preavviso = 2415, Totale = 2419, Frazionamento = 2435,
    Rata = 2486, File01 = 2537, File02 = 2788, File03 = 3039, Desc01 = 3290, Desc02 = 3541,
    Desc03 = 3792,
};
} // namespace WorkerOffset

// One worker's record: the fields given as (offset, Windows-1252 bytes), every
// other byte zero, as in a record never written.
inline QByteArray WorkerRecordBytes(std::initializer_list<std::pair<int, QByteArray>> fields)
{
    QByteArray record(kWorkerRecordSize, '\0');
    for (const auto& [offset, value] : fields)
        Put(record, offset, value);
    return record;
}

// A worker with the fields a card cannot be saved without, and a surname to
// tell the records apart.
inline QByteArray WorkerWithSurname(const QByteArray& surname)
{
    using namespace WorkerOffset;
    return WorkerRecordBytes({{Cognome, surname},
                              {Nome, "Anna"},
                              {Decorrenza, "01/02/2024"},
                              {Scadenza, "31/12/2024"},
                              {Preavviso, "30"},
                              {Totale, "1200,00"},
                              {Rata, "100,00"}});
}

// One worker for the lists that read the archive, field by field; a field
// left empty stays all zeros. The first six come in the order of the search
// line, so tables can give them by position and stop there.
struct Worker
{
    QByteArray cognome{}, nome{}, codFisc{}, mansione{}, recapito{}, note{};
    QByteArray categoria{}, partitaIva{}, disponibilita{}, equipaggiamento{}, tipoContratto{};
    QByteArray scadenza{}, preavviso{}, totale{}, rata{};
};

inline QByteArray WorkerRecordBytes(const Worker& w)
{
    using namespace WorkerOffset;
    return WorkerRecordBytes({{Cognome, w.cognome},
                              {Nome, w.nome},
                              {CodFisc, w.codFisc},
                              {Mansione, w.mansione},
                              {Recapito, w.recapito},
                              {Note, w.note},
                              {Categoria, w.categoria},
                              {PartitaIva, w.partitaIva},
                              {Disponibilita, w.disponibilita},
                              {Equipaggiamento, w.equipaggiamento},
                              {TipoContratto, w.tipoContratto},
                              {Scadenza, w.scadenza},
                              {Preavviso, w.preavviso},
                              {Totale, w.totale},
                              {Rata, w.rata}});
}

inline QByteArray WorkerArchiveBytes(const QList<Worker>& workers)
{
    QByteArray bytes;
    for (const Worker& w : workers)
        bytes += WorkerRecordBytes(w);
    return bytes;
}

inline bool WriteWorkerArchive(const QString& path, const QList<Worker>& workers)
{
    return WriteFileBytes(path, WorkerArchiveBytes(workers));
}
