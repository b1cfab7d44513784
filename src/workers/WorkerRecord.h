/*
 * Names the worker record's 51 fields by position and declares the shared layout and the archive
 * path. The enum values index both the layout and the card's texts. Count, kept last, equals the
 * field count.
 */
#pragma once

#include "common/RecordLayout.h"

// One worker of the worker archive: 51 fixed-capacity fields, 4043 bytes.
namespace WorkerField {
enum : int {
    Cognome, Nome, CodFisc, Sesso, DataNasc, ComuneNasc, ProvNasc, PartitaIva, Indirizzo, Cap,
    ComuneRes, ProvRes, StatoCivile, Disponibilita, Recapito, TelCasa, TelCel, TelUff, Fax,
    Email, Qualifiche, AltriTitoli, Iban, Intestatario, Banca, Carta, ScadeCarta,
    Equipaggiamento, Pagamento, Note, TipoDoc, NumDoc, EnteRil, DataRil, DataSca, Mansione,
    Categoria, Livello, TipoContratto, Decorrenza, Scadenza, Preavviso, Totale, Frazionamento,
    Rata, File01, File02, File03, Desc01, Desc02, Desc03,
    Count
};
}

const RecordLayout& WorkerRecordLayout();

// "Tarvolenzi.pro" in the program folder.
QString WorkerArchiveFileName();
