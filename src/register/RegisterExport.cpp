/*
 * Describes the work register's spreadsheet export as one table that is built once and shared by
 * every caller. The export window gets its grid columns, which are shown read-only and how wide
 * each column is, from it, and also which fields are written to the file and at what width. The
 * returned reference stays valid until the program ends.
 */
#include "register/RegisterExport.h"

#include "register/WorkRecord.h"

using namespace Qt::Literals::StringLiterals;

// The sheet is a function-local static, so it is built on the first call only, and the language
// guards that first call against running twice at once. Grid width and file width are independent:
// the number column is 60 wide on screen but 0 in the file, which keeps it out of the export.
const ExportSheet& RegisterExportSheet()
{
    using namespace WorkField;
    using C = ExportGridColumn;
    // name, header, grid width, read-only, value, width in the file (0: not exported)
    static const ExportSheet sheet{
        u"Lavori.xls"_s,
        u"Registro Lavori"_s,
        &WorkRecordLayout(),
        Cognome,
        Nome,
        {
            {u"colNum"_s, u"N."_s, 60, true, C::RecordNumber, 0},
            {u"colData"_s, u"Data prestazione"_s, 120, false, Data, 200},
            {u"colLuogo"_s, u"Sede operativa"_s, 250, true, Luogo, 250},
            {u"colLavoratore"_s, u"Cognome e nome lavoratore"_s, 250, false, C::FullName, 250},
            {u"colCodFisc"_s, u"Codice fiscale"_s, 200, true, CodFisc, 200},
            {u"colRecapito"_s, u"Telefono preferenziale"_s, 200, true, Recapito, 200},
            {u"colMansione"_s, u"Mansione"_s, 250, true, Mansione, 250},
            {u"colCategoria"_s, u"Categoria"_s, 250, false, Categoria, 250},
            {u"colAttivita"_s, u"Attività svolta"_s, 350, false, Attivita, 350},
            {u"colOraInizio"_s, u"Ora inizio"_s, 120, false, OraInizio, 200},
            {u"colOraFine"_s, u"Ora fine"_s, 120, false, OraFine, 200},
            {u"colTotOre"_s, u"Totale ore"_s, 120, false, TotOre, 200},
            {u"colCompensoOra"_s, u"Compenso orario"_s, 180, false, CompensoOra, 200},
            {u"colTotDovuto"_s, u"Totale dovuto"_s, 180, false, TotDovuto, 200},
            {u"colNomeProg"_s, u"Nome progetto"_s, 250, false, NomeProg, 250},
            {u"colCodiceProg"_s, u"Codice identificativo"_s, 200, false, CodiceProg, 250},
            {u"colAmbito"_s, u"Ambito"_s, 250, false, AmbitoProg, 250},
            {u"colPostazione"_s, u"Postazione di lavoro"_s, 250, false, Postazione, 250},
            {u"colMateriali"_s, u"Materiali e strumenti utilizzati"_s, 350, false, Materiali, 350},
            {u"colNote"_s, u"Note"_s, 350, false, Note, 350},
            {u"colIncompleto"_s, u"Lavoro incompleto"_s, 150, false, Incompleto, 180},
        },
    };
    // The same object is returned on every call, so holding the reference is enough and the table
    // is never rebuilt.
    return sheet;
}
