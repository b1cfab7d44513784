/*
 * Checks the work register export. FillExportGrid reads a register file of fixed-size cards into
 * an ExportGrid shaped by RegisterExportSheet, one numbered row per card in file order.
 * WriteSpreadsheetExport then writes the sheet's exported columns. Register bytes come from the
 * support helpers, go into a TestFolder, and the results are compared byte for byte.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <utility>

#include <QFileInfo>
#include <QStringList>

#include "common/ExportGrid.h"
#include "register/RegisterExport.h"
#include "support/GridRows.h"
#include "support/RegisterBytes.h"
#include "support/SheetBytes.h"
#include "support/TestFolder.h"

using namespace Qt::Literals::StringLiterals;

// gtest finds this overload and prints a failing QByteArray as quoted text instead of raw bytes.
void PrintTo(const QByteArray& b, std::ostream* os) { *os << '"' << b.toStdString() << '"'; }

TEST(RegisterExport, GridHoldsOneRowPerCardInRegisterOrder)
{
    TestFolder folder;
    const QString path = folder.file(u"2024.lav"_s);
    // Each field holds a text of its own, so a column showing the wrong field
    // shows; the hour and minute fields and the attachments are never shown.
    WorkCard all{"Attivita", "Data", "Cognome", "Nome", "CodFisc", "Recapito", "TotDovuto",
                 "Mansione", "Categoria", "Luogo", "DO", "DM", "AO", "AM", "OraIn", "OraFi", "TotOre",
                 "CompensoOra", "NomeProg", "CodiceProg", "AmbitoProg", "Postazione", "Materiali", "Note",
                 "S\xEC", "File01", "File02", "File03", "Desc01", "Desc02", "Desc03"};
    // Fields left unset stay empty. The blanks around name and total must be trimmed in the grid.
    WorkCard padded;
    padded.nome = "  Anna ";      // no surname: no leading blank either
    padded.totDovuto = " 80,00  ";
    padded.incompleto = "No";
    // The two empty cards still take rows, so row numbers follow position in the file.
    const QByteArray bytes = WorkRegisterBytes({all, padded, {}, SampleCard(), {}});
    ASSERT_TRUE(WriteFileBytes(path, bytes));

    ExportGrid grid(RegisterExportSheet());
    FillExportGrid(grid, path);

    ASSERT_EQ(grid.rowCount(), 5);
    // Columns follow the sheet, not the card: Luogo comes right after Data, surname and name share
    // one cell, and the Windows-1252 byte \xEC reads back as "ì".
    EXPECT_EQ(RowOf(grid, 0), (QStringList{
        u"1"_s, u"Data"_s, u"Luogo"_s, u"Cognome Nome"_s, u"CodFisc"_s, u"Recapito"_s, u"Mansione"_s,
        u"Categoria"_s, u"Attivita"_s, u"OraIn"_s, u"OraFi"_s, u"TotOre"_s, u"CompensoOra"_s,
        u"TotDovuto"_s, u"NomeProg"_s, u"CodiceProg"_s, u"AmbitoProg"_s, u"Postazione"_s,
        u"Materiali"_s, u"Note"_s, u"Sì"_s}));
    // 21 empty cells: the row number plus 20 exported columns. With an empty surname, "Anna" has
    // no leading blank.
    QStringList second(21);
    second[0] = u"2"_s;
    second[3] = u"Anna"_s;
    second[13] = u"80,00"_s;
    second[20] = u"No"_s;
    EXPECT_EQ(RowOf(grid, 1), second);
    for (int row = 2; row < 5; ++row)
        EXPECT_EQ(grid.cell(row, 0), QString::number(row + 1));
    EXPECT_EQ(grid.cell(3, 3), u"Rossi Mario"_s);
    // Reading must leave the register file untouched.
    EXPECT_EQ(ReadFileBytes(path), bytes);
}

// A year without a register: the file is created empty, the grid keeps its ten
// empty design rows, and the export holds the header row and ten rows of 20
// empty cells.
TEST(RegisterExport, MissingRegisterExportsTenEmptyRows)
{
    TestFolder folder;
    const QString path = folder.file(u"2031.lav"_s);
    ExportGrid grid(RegisterExportSheet());
    FillExportGrid(grid, path);
    // The missing register is created as an empty file.
    ASSERT_TRUE(QFileInfo(path).isFile());
    EXPECT_EQ(QFileInfo(path).size(), 0);
    ASSERT_EQ(grid.rowCount(), 10);
    ASSERT_EQ(grid.columnCount(), 21);

    const std::pair<int, QByteArray> headers[] = {
        {200, "Data prestazione"}, {250, "Sede operativa"}, {250, "Cognome e nome lavoratore"},
        {200, "Codice fiscale"}, {200, "Telefono preferenziale"}, {250, "Mansione"}, {250, "Categoria"},
        {350, "Attivit\xE0 svolta"}, {200, "Ora inizio"}, {200, "Ora fine"}, {200, "Totale ore"},
        {200, "Compenso orario"}, {200, "Totale dovuto"}, {250, "Nome progetto"},
        {250, "Codice identificativo"}, {250, "Ambito"}, {250, "Postazione di lavoro"},
        {350, "Materiali e strumenti utilizzati"}, {350, "Note"}, {180, "Lavoro incompleto"},
    };
    // The expected bytes hold a header row and ten rows of 20 empty cells. The grid's row-number
    // column is not exported, as the 21 and 20 counts show.
    const QByteArray expected = EmptySheetBytes("Registro Lavori", headers, 10, 20);

    const ExportSheet& sheet = RegisterExportSheet();
    EXPECT_EQ(sheet.fileName, u"Lavori.xls"_s);
    WriteSpreadsheetExport(sheet.fileName, sheet.sheetName, ExportedColumns(sheet), grid);
    EXPECT_EQ(ReadFileBytes(folder.file(u"Lavori.xls"_s)), expected);
}
