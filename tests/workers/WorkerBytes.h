#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "support/FileBytes.h"
#include "support/RegisterBytes.h"

// Worker archive records put together byte by byte, for the lists that read
// the archive. The size and the offsets are written out as numbers rather than
// taken from the layout code, so a fixture built here checks that layout from
// outside too.

constexpr int kWorkerRecordSize = 4043;

// Where each field's length byte stands, for the fields the lists read.
namespace WorkerOffset {
enum : int {
    Cognome = 0,
    Nome = 51,
    CodFisc = 102,
    PartitaIva = 186,
    Disponibilita = 360,
    Recapito = 611,
    Equipaggiamento = 1411,
    Note = 1783,
    Mansione = 2209,
    Categoria = 2240,
    TipoContratto = 2342,
    Scadenza = 2404,
    Preavviso = 2415,
    Totale = 2419,
    Rata = 2486,
};
} // namespace WorkerOffset

// One worker, as Windows-1252 bytes; a field left empty stays all zeros. The
// first six come in the order of the search line, so tables can give them by
// position and stop there.
struct Worker
{
    QByteArray cognome{}, nome{}, codFisc{}, mansione{}, recapito{}, note{};
    QByteArray categoria{}, partitaIva{}, disponibilita{}, equipaggiamento{}, tipoContratto{};
    QByteArray scadenza{}, preavviso{}, totale{}, rata{};
};

inline QByteArray WorkerRecordBytes(const Worker& w)
{
    using namespace WorkerOffset;
    QByteArray record(kWorkerRecordSize, '\0');
    const std::pair<int, const QByteArray*> fields[] = {
        {Cognome, &w.cognome},           {Nome, &w.nome},
        {CodFisc, &w.codFisc},           {Mansione, &w.mansione},
        {Recapito, &w.recapito},         {Note, &w.note},
        {Categoria, &w.categoria},       {PartitaIva, &w.partitaIva},
        {Disponibilita, &w.disponibilita}, {Equipaggiamento, &w.equipaggiamento},
        {TipoContratto, &w.tipoContratto}, {Scadenza, &w.scadenza},
        {Preavviso, &w.preavviso},       {Totale, &w.totale},
        {Rata, &w.rata},
    };
    for (const auto& [offset, value] : fields)
        Put(record, offset, *value);
    return record;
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
