// Both exports opened by the spreadsheet program users have, LibreOffice
// Calc, run headless to turn each file into CSV, once set to English and once
// to Italian as an office's desk is: every cell must read back as the text the
// program wrote, never as a number, a date, a truth value or a formula's result.
#include <gtest/gtest.h>

#include <ostream>
#include <utility>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include "common/ExportGrid.h"
#include "common/RecordLayout.h"
#include "register/RegisterExport.h"
#include "register/WorkRecord.h"
#include "support/FileBytes.h"
#include "support/RecordFields.h"
#include "support/TestFolder.h"
#include "workers/WorkerExport.h"
#include "workers/WorkerRecord.h"

using namespace Qt::Literals::StringLiterals;

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// RFC 4180 records: fields separated by commas, quoted when they hold commas,
// quotes or line breaks, a quote inside doubled.
QList<QStringList> ParseCsv(const QString& text)
{
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    bool any = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text.at(i + 1) == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
            any = true;
        } else if (c == u',') {
            row << field;
            field.clear();
            any = true;
        } else if (c == u'\n' || c == u'\r') {
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            row << field;
            rows << row;
            row.clear();
            field.clear();
            any = false;
        } else {
            field += c;
            any = true;
        }
    }
    if (any)
        rows << (row << field);
    return rows;
}

// The grid's exported columns of one row, as the file should show them.
QStringList ExportedCells(const ExportGrid& grid, int row)
{
    QStringList cells;
    for (const ExportColumn& c : ExportedColumns(grid.sheet()))
        cells << grid.cell(row, c.column);
    return cells;
}

QStringList ExportedHeaders(const ExportSheet& sheet)
{
    QStringList headers;
    for (const ExportColumn& c : ExportedColumns(sheet))
        headers << c.header;
    return headers;
}

// A note of the full 250 characters, with what a note may hold.
QString LongNote()
{
    QString note = u"Disponibile anche il sabato; rimborso spese di 12,50 € a trasferta & buoni pasto "
                   u"<da verificare> con l'ufficio. Perché sì: già concordato, così com'è. "_s;
    while (note.size() < 250)
        note += u"Ancora testo della nota. "_s;
    return note.left(250).trimmed();
}

// What a clerk types into a card that a spreadsheet would take for a number,
// a date, a time, a truth value or a formula if the cell let it: landlines and
// VAT numbers with leading zeros, long digit strings, amounts with a decimal
// comma, Italian dates, hours, signs, per cents, fractions, and formulas.
const QStringList kTypedValues = {
    u"0612345678"_s, u"0039061234567"_s, u"01234567890"_s, u"0012345"_s, u"0042"_s,
    u"12345678901234567890"_s, u"IT60X0542811101000000123456"_s, u"1E5"_s, u"12,50"_s,
    u"1.500,00"_s, u"1500,00"_s, u"05/03/2024"_s, u"08:30"_s, u"=1+1"_s, u"=SUM(1;2)"_s,
    u"+39 06 123"_s, u"-5"_s, u"30%"_s, u"1/2"_s, u"VERO"_s, u"TRUE"_s,
};

// One card per typed value, with the value in every field the sheet exports
// (cut, as a save cuts it, where the field is shorter) and in the surname
// alone, so that the name column shows it as it is.
QByteArray CardsOfTypedValues(const ExportSheet& sheet)
{
    QByteArray cards;
    for (const QString& value : kTypedValues) {
        Record record(*sheet.layout);
        for (const ExportGridColumn& c : sheet.columns) {
            if (c.exportWidth > 0)
                record.setField(c.source == ExportGridColumn::FullName ? sheet.surnameField : c.source, value);
        }
        cards += record.bytes();
    }
    return cards;
}

int ColumnOf(const ExportSheet& sheet, int source)
{
    for (int i = 0; i < sheet.columns.size(); ++i) {
        if (sheet.columns.at(i).source == source)
            return i;
    }
    return -1;
}

// A table of plain cells, marked as nothing: read in Italian, "12,50" is the
// number 12,5 and comes back as "12,5"; in English it stays "12,50". It shows
// that the spreadsheet took the locale it was given.
constexpr char kLocaleProbe[] = "<html><body><table><tr><td>12,50</td></tr></table></body></html>";

} // namespace

struct SpreadsheetLocale
{
    const char* name;
    const char* locale;     // LANG and LC_ALL of the spreadsheet's run
    const char* probeCell;  // what it makes of the unmarked "12,50"
};

void PrintTo(const SpreadsheetLocale& l, std::ostream* os) { *os << l.locale; }

class ExportRoundTrip : public testing::TestWithParam<SpreadsheetLocale>
{
};

TEST_P(ExportRoundTrip, SpreadsheetProgramReadsEveryCellAsItsText)
{
    const QString soffice = QStandardPaths::findExecutable(u"soffice"_s);
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed: the exports were not opened in a spreadsheet";

    TestFolder folder;
    {
        using namespace WorkerField;
        const QByteArray archive =
            RecordOf(WorkerRecordLayout(),
                     {{Cognome, u"D'Amico"_s}, {Nome, u"Niccolò"_s}, {CodFisc, u"DMCNCC80A01D704X"_s},
                      {DataNasc, u"21/09/1980"_s}, {ComuneNasc, u"Forlì"_s}, {PartitaIva, u"IT 12345678901"_s},
                      {Indirizzo, u"Via Mazzini 5 & C."_s}, {ComuneRes, u"Cesena"_s},
                      {Recapito, u"+39 333 1234567"_s}, {TelCasa, u""_s}, {TelCel, u"333-7654321"_s},
                      {Email, u"n.damico@example.it"_s}, {Categoria, u"Operaio <B>"_s},
                      {Qualifiche, u"Elettricista \"esperto\""_s}, {Disponibilita, u"Lun-Ven 8:00-17:00"_s},
                      {Iban, u"IT60X0542811101000000123456"_s}, {Intestatario, u"Niccolò D'Amico"_s},
                      {Pagamento, u"Bonifico (€)"_s}, {Equipaggiamento, u"Casco, guanti, scarpe"_s},
                      {TipoDoc, u"Carta d'identità"_s}, {NumDoc, u"CA12345AB"_s}, {EnteRil, u"Comune di Forlì"_s},
                      {DataRil, u"15/03/2020"_s}, {DataSca, u"14/03/2030"_s}, {Mansione, u"Tecnico"_s},
                      {Note, LongNote()}})
            + RecordOf(WorkerRecordLayout(), {{Cognome, u"Bianchi"_s}, {Nome, u"Anna"_s}})
            + CardsOfTypedValues(WorkerExportSheet());
        ASSERT_TRUE(WriteFileBytes(WorkerArchiveFileName(), archive));
    }
    const QString registerPath = folder.file(u"2024.lav"_s);
    {
        using namespace WorkField;
        const QByteArray reg = RecordOf(
            WorkRecordLayout(),
            {{Cognome, u"D'Amico"_s}, {Nome, u"Niccolò"_s}, {CodFisc, u"DMCNCC80A01D704X"_s},
             {Recapito, u"+39 333 1234567"_s}, {Mansione, u"Tecnico"_s}, {Categoria, u""_s},
             {Data, u"05/03/2024"_s}, {Luogo, u"Sede di Forlì"_s},
             {Attivita, u"Manutenzione quadri <BT> & cablaggi"_s}, {OraInizio, u"08:30"_s},
             {OraFine, u"17:45"_s}, {TotOre, u"9,25 h"_s}, {CompensoOra, u"€ 12,50"_s},
             {TotDovuto, u"€ 115,63"_s}, {NomeProg, u"Rete \"Nord\""_s}, {CodiceProg, u"PRJ-7"_s},
             {AmbitoProg, u"Impianti elettrici"_s}, {Postazione, u"Banco 4"_s},
             {Materiali, u"Cavi, morsetti & fascette"_s}, {Note, LongNote()}, {Incompleto, IncompletoSi}})
            + CardsOfTypedValues(RegisterExportSheet());
        ASSERT_TRUE(WriteFileBytes(registerPath, reg));
    }
    ASSERT_TRUE(WriteFileBytes(folder.file(u"Controllo.xls"_s), kLocaleProbe));

    ExportGrid workers(WorkerExportSheet());
    FillExportGrid(workers, WorkerArchiveFileName());
    ExportGrid works(RegisterExportSheet());
    FillExportGrid(works, registerPath);
    const int typed = int(kTypedValues.size());
    ASSERT_EQ(workers.rowCount(), 2 + typed);
    ASSERT_EQ(works.rowCount(), 1 + typed);
    for (const ExportGrid* grid : {&workers, &works}) {
        const ExportSheet& sheet = grid->sheet();
        WriteSpreadsheetExport(sheet.fileName, sheet.sheetName, ExportedColumns(sheet), *grid);
    }

    // A profile of its own, so that no user's settings and no running
    // instance get in the way; HOME too, for a machine without one. A new
    // profile takes its locale from the environment.
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString outDir = scratch.filePath(u"csv"_s);
    QProcess office;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"HOME"_s, scratch.path());
    env.insert(u"SAL_USE_VCLPLUGIN"_s, u"svp"_s);
    env.insert(u"LANG"_s, QString::fromLatin1(GetParam().locale));
    env.insert(u"LC_ALL"_s, QString::fromLatin1(GetParam().locale));
    office.setProcessEnvironment(env);
    office.setProcessChannelMode(QProcess::MergedChannels);
    office.start(soffice, {u"-env:UserInstallation=file://"_s + scratch.filePath(u"profile"_s), u"--headless"_s,
                           u"--norestore"_s, u"--nolockcheck"_s,
                           // comma, double quote, UTF-8, from the first line
                           u"--convert-to"_s, u"csv:Text - txt - csv (StarCalc):44,34,76,1"_s,
                           u"--outdir"_s, outDir, folder.file(u"Anagrafica_Lavoratori.xls"_s),
                           folder.file(u"Lavori.xls"_s), folder.file(u"Controllo.xls"_s)});
    if (!office.waitForStarted(60000))
        GTEST_SKIP() << "LibreOffice could not be started: " << office.errorString().toStdString();
    // A first start builds the profile, which can take long on a busy machine.
    if (!office.waitForFinished(300000)) {
        office.kill();
        office.waitForFinished();
        GTEST_SKIP() << "LibreOffice did not finish within 5 minutes: " << office.readAll().toStdString();
    }
    if (office.exitStatus() == QProcess::CrashExit)
        GTEST_SKIP() << "LibreOffice crashed: " << office.readAll().toStdString();
    const std::string output = office.readAll().toStdString();

    {
        QFile probe(outDir + u"/Controllo.csv"_s);
        ASSERT_TRUE(probe.open(QIODevice::ReadOnly)) << output;
        const QList<QStringList> expected{QStringList{QString::fromUtf8(GetParam().probeCell)}};
        ASSERT_EQ(ParseCsv(QString::fromUtf8(probe.readAll())), expected)
            << "LibreOffice did not read in the locale " << GetParam().locale;
    }

    struct Case { const ExportGrid* grid; QString csv; int firstTyped; };
    for (const Case& c : {Case{&workers, u"Anagrafica_Lavoratori.csv"_s, 2}, Case{&works, u"Lavori.csv"_s, 1}}) {
        SCOPED_TRACE(c.csv.toStdString());
        QFile csv(outDir + u'/' + c.csv);
        // LibreOffice ran: a missing CSV means it could not read the export as a sheet.
        ASSERT_TRUE(csv.open(QIODevice::ReadOnly)) << output;
        const QList<QStringList> rows = ParseCsv(QString::fromUtf8(csv.readAll()));
        ASSERT_EQ(rows.size(), c.grid->rowCount() + 1);
        EXPECT_EQ(rows.at(0), ExportedHeaders(c.grid->sheet()));
        for (int row = 0; row < c.grid->rowCount(); ++row)
            EXPECT_EQ(rows.at(row + 1), ExportedCells(*c.grid, row)) << "row " << row + 1;
        // The cards of typed values hold them whole where the field is long enough.
        const int note = ColumnOf(c.grid->sheet(), c.grid == &workers ? int(WorkerField::Note) : int(WorkField::Note));
        const int name = ColumnOf(c.grid->sheet(), ExportGridColumn::FullName);
        for (int i = 0; i < typed; ++i) {
            EXPECT_EQ(c.grid->cell(c.firstTyped + i, note), kTypedValues.at(i));
            EXPECT_EQ(c.grid->cell(c.firstTyped + i, name), kTypedValues.at(i));
        }
    }
    // The cells the sheet was built from hold what was stored.
    EXPECT_EQ(workers.cell(0, 1), u"D'Amico Niccolò"_s);
    EXPECT_EQ(workers.cell(0, 25), LongNote());
    EXPECT_EQ(workers.cell(0, 9), QString());
    EXPECT_EQ(works.cell(0, 20), u"Sì"_s);
}

INSTANTIATE_TEST_SUITE_P(InLocale, ExportRoundTrip,
                         testing::Values(SpreadsheetLocale{"English", "en_US.UTF-8", "12,50"},
                                         SpreadsheetLocale{"Italian", "it_IT.UTF-8", "12,5"}),
                         [](const testing::TestParamInfo<SpreadsheetLocale>& info) { return std::string(info.param.name); });
