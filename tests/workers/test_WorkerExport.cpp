/*
 * Checks the worker export. FillExportGrid reads the fixed-layout worker archive into an
 * ExportGrid shaped by WorkerExportSheet, one row per record. WriteSpreadsheetExport then writes
 * the grid's exported columns to the sheet's file. ArchiveOf builds archive bytes by concatenating
 * one record per card, and each test opens a TestFolder before it touches any file.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <utility>

#include <QBuffer>
#include <QFileInfo>
#include <QStringList>

#include "common/ExportGrid.h"
#include "common/RecordLayout.h"
#include "support/FileBytes.h"
#include "support/GridRows.h"
#include "support/SheetBytes.h"
#include "support/RecordFields.h"
#include "support/TestFolder.h"
#include "workers/WorkerExport.h"
#include "workers/WorkerRecord.h"

using namespace Qt::Literals::StringLiterals;

void PrintTo(const QByteArray& b, std::ostream* os) { *os << '"' << b.toStdString() << '"'; }

namespace {

// Each card is a list of (field, text) pairs; an empty list gives a record whose fields all read
// back empty, as the third card shows.
QByteArray ArchiveOf(const QList<QList<std::pair<int, QString>>>& cards)
{
    QByteArray bytes;
    for (const auto& fields : cards)
        bytes += RecordOf(WorkerRecordLayout(), fields);
    return bytes;
}

} // namespace

TEST(WorkerExport, GridHoldsOneRowPerCardInArchiveOrder)
{
    TestFolder folder;
    // Every field of the first card holds its own name, so a column showing
    // the wrong field shows.
    QList<std::pair<int, QString>> named;
    for (int f = 0; f < WorkerField::Count; ++f) {
        const QString name = WorkerRecordLayout().name(f);
        // Cut to the field's capacity so that the stored text is exactly what the grid should
        // show.
        named.append({f, name.left(WorkerRecordLayout().capacity(f))});
    }
    const QByteArray archive = ArchiveOf({
        named,
        {{WorkerField::Cognome, u"  Bianchi "_s}, {WorkerField::Iban, u" IT60X0542811101000000123456"_s}},
        {},
    });
    ASSERT_TRUE(WriteFileBytes(WorkerArchiveFileName(), archive));

    ExportGrid grid(WorkerExportSheet());
    FillExportGrid(grid, WorkerArchiveFileName());

    // The empty third card still gives a row: records are not skipped for being blank.
    ASSERT_EQ(grid.rowCount(), 3);
    // Column 0 is the record's number counted from one. The other 25 columns follow the sheet's
    // order rather than the field order, with surname and name sharing column 1.
    EXPECT_EQ(RowOf(grid, 0), (QStringList{
        u"1"_s, u"Cognome Nome"_s, u"CodFisc"_s, u"DataNasc"_s, u"ComuneNasc"_s, u"PartitaIva"_s,
        u"Indirizzo"_s, u"ComuneRes"_s, u"Recapito"_s, u"TelCasa"_s, u"TelCel"_s, u"Email"_s,
        u"Categoria"_s, u"Qualifiche"_s, u"Disponibilita"_s, u"Iban"_s, u"Intestatario"_s,
        u"Pagamento"_s, u"Equipaggiamento"_s, u"TipoDoc"_s, u"NumDoc"_s, u"EnteRil"_s,
        u"DataRil"_s, u"DataSca"_s, u"Mansione"_s, u"Note"_s}));
    // 26 cells: the number and 25 fields. Trimming removes both blanks around "Bianchi" and the
    // blank before the IBAN.
    QStringList second(26);
    second[0] = u"2"_s;
    second[1] = u"Bianchi"_s; // no first name: no trailing blank either
    second[15] = u"IT60X0542811101000000123456"_s;
    EXPECT_EQ(RowOf(grid, 1), second);
    QStringList third(26);
    third[0] = u"3"_s;
    EXPECT_EQ(RowOf(grid, 2), third);
    // Only read.
    EXPECT_EQ(ReadFileBytes(WorkerArchiveFileName()), archive);
}

// No archive yet: it is created empty, the grid keeps its ten empty design
// rows, and the export holds the header row and ten rows of 25 empty cells.
TEST(WorkerExport, MissingArchiveExportsTenEmptyRows)
{
    TestFolder folder;
    ExportGrid grid(WorkerExportSheet());
    FillExportGrid(grid, WorkerArchiveFileName());
    ASSERT_TRUE(QFileInfo(WorkerArchiveFileName()).isFile());
    EXPECT_EQ(QFileInfo(WorkerArchiveFileName()).size(), 0);
    ASSERT_EQ(grid.rowCount(), 10);
    ASSERT_EQ(grid.columnCount(), 26);

    // 25 headers against the grid's 26 columns: the record number column is not among the exported
    // ones.
    const std::pair<int, QByteArray> headers[] = {
        {250, "Cognome e nome"}, {200, "Codice fiscale"}, {200, "Data di nascita"},
        {250, "Comune / Stato estero di nascita"}, {200, "Partita IVA"}, {250, "Indirizzo di residenza"},
        {250, "Comune di residenza"}, {250, "Telefono preferenziale"}, {200, "Tel. casa"},
        {200, "Tel. cellulare"}, {250, "E-mail"}, {250, "Categoria"}, {250, "Qualifica principale"},
        {300, "Giorni e orari disponibilit\xE0"}, {300, "IBAN"}, {250, "Intestatario C/C"},
        {250, "Modalit\xE0 di pagamento"}, {300, "Equipaggiamento assegnato"}, {250, "Tipo documento"},
        {250, "Numero documento"}, {250, "Ente rilascio"}, {200, "Data rilascio"}, {200, "Data scadenza"},
        {250, "Mansione"}, {300, "Note"},
    };
    const QByteArray expected = EmptySheetBytes("Anagrafica Lavoratori", headers, 10, 25);

    const ExportSheet& sheet = WorkerExportSheet();
    // The export is then found under this name in the test folder.
    EXPECT_EQ(sheet.fileName, u"Anagrafica_Lavoratori.xls"_s);
    WriteSpreadsheetExport(sheet.fileName, sheet.sheetName, ExportedColumns(sheet), grid);
    EXPECT_EQ(ReadFileBytes(folder.file(u"Anagrafica_Lavoratori.xls"_s)), expected);
}
