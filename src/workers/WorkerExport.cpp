/*
 * Describes the worker archive's spreadsheet export as one table, built on first use and shared by
 * every caller. It gives the file and sheet names, the worker record layout, the two fields that
 * make up the full-name column, and the column list. Each column pairs a grid name and header with
 * a grid width, a read-only flag, a value source and a width in the file.
 */
#include "workers/WorkerExport.h"

#include "workers/WorkerRecord.h"

using namespace Qt::Literals::StringLiterals;

// The sheet is a function-local static, so C++ builds it once on the first call with thread-safe
// initialisation and keeps it for the rest of the program, which keeps the returned reference
// valid. Of the 26 columns, only colNum has a file width of 0, so 25 are written. A new column
// given 0 appears in the grid only.
const ExportSheet& WorkerExportSheet()
{
    using namespace WorkerField;
    using C = ExportGridColumn;
    // name, header, grid width, read-only, value, width in the file (0: not exported)
    static const ExportSheet sheet{
        u"Anagrafica_Lavoratori.xls"_s,
        u"Anagrafica Lavoratori"_s,
        &WorkerRecordLayout(),
        Cognome,
        Nome,
        {
            {u"colNum"_s, u"N."_s, 60, true, C::RecordNumber, 0},
            {u"colDipendente"_s, u"Cognome e nome"_s, 250, true, C::FullName, 250},
            {u"colCodFisc"_s, u"Codice fiscale"_s, 150, true, CodFisc, 200},
            {u"colDataNasc"_s, u"Data di nascita"_s, 120, true, DataNasc, 200},
            {u"colComuneNasc"_s, u"Comune / Stato estero di nascita"_s, 250, true, ComuneNasc, 250},
            {u"colIva"_s, u"Partita IVA"_s, 150, false, PartitaIva, 200},
            {u"colIndirizzo"_s, u"Indirizzo di residenza"_s, 250, true, Indirizzo, 250},
            {u"colComuneRes"_s, u"Comune di residenza"_s, 250, false, ComuneRes, 250},
            {u"colRecapito"_s, u"Telefono preferenziale"_s, 200, true, Recapito, 250},
            {u"colTelCasa"_s, u"Tel. casa"_s, 200, false, TelCasa, 200},
            {u"colTelCel"_s, u"Tel. cellulare"_s, 200, true, TelCel, 200},
            {u"colEmail"_s, u"E-mail"_s, 250, true, Email, 250},
            {u"colCategoria"_s, u"Categoria"_s, 250, true, Categoria, 250},
            {u"colQualifiche"_s, u"Qualifica principale"_s, 250, true, Qualifiche, 250},
            {u"colFamiliari"_s, u"Giorni e orari disponibilità"_s, 300, true, Disponibilita, 300},
            {u"colIban"_s, u"IBAN"_s, 250, false, Iban, 300},
            {u"colIntestatario"_s, u"Intestatario C/C"_s, 250, true, Intestatario, 250},
            {u"colPagamento"_s, u"Modalità di pagamento"_s, 250, true, Pagamento, 250},
            {u"colProdotti"_s, u"Equipaggiamento assegnato"_s, 300, true, Equipaggiamento, 300},
            {u"colTipoDoc"_s, u"Tipo documento"_s, 250, false, TipoDoc, 250},
            {u"colNumDoc"_s, u"Numero documento"_s, 200, false, NumDoc, 250},
            {u"colEnteRil"_s, u"Ente rilascio"_s, 250, false, EnteRil, 250},
            {u"colDataRil"_s, u"Data rilascio"_s, 200, false, DataRil, 200},
            {u"colDataSca"_s, u"Data scadenza"_s, 200, true, DataSca, 200},
            {u"colCodice"_s, u"Mansione"_s, 250, false, Mansione, 250},
            {u"colNote"_s, u"Note"_s, 300, false, Note, 300},
        },
    };
    return sheet;
}
