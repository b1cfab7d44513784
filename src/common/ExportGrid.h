#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>

#include "common/SpreadsheetExport.h"

class RecordLayout;

// What an export window's grid shows and what its file holds: the columns with
// their headers, widths and editing, where each value comes from in a record,
// and the file and sheet names. The worker archive and a year's register each
// have one.

struct ExportGridColumn
{
    // Where a column's value comes from: a record field, or one of these.
    enum Source : int { RecordNumber = -1, FullName = -2 };

    QString name;    // the column's name in the window's design
    QString header;  // on the grid and, for an exported column, in the file
    int gridWidth;
    bool readOnly;
    int source;      // a field of the record, RecordNumber or FullName
    int exportWidth; // the width in the file; 0 for a column the file leaves out
};

struct ExportSheet
{
    QString fileName;  // in the program folder
    QString sheetName;
    const RecordLayout* layout;
    int surnameField;  // FullName is the trimmed surname, a blank and the trimmed name
    int nameField;
    QList<ExportGridColumn> columns;
};

// The file's columns: every grid column with an export width, in grid order.
QList<ExportColumn> ExportedColumns(const ExportSheet& sheet);

// The grid's cells as a table model that views show and edit (within the
// columns that are not read-only), and that the export is written from.
// A new grid has its ten empty design rows.
class ExportGrid final : public QAbstractTableModel, public ExportTable
{
    Q_OBJECT

public:
    static constexpr int DesignRows = 10;
    // The most cards a grid takes: the spreadsheet programs that open the
    // export hold 1,048,576 rows, and the export's header is one of them.
    static constexpr int MostCards = 1'048'575;

    explicit ExportGrid(const ExportSheet& sheet, QObject* parent = nullptr);

    const ExportSheet& sheet() const { return m_sheet; }

    int rowCount() const override { return m_rows; }
    QString cell(int row, int column) const override;
    // Every row empty again.
    void setRowCount(int rows);
    void setCell(int row, int column, const QString& text);
    // Rows [0, rows) show their record number (row + 1) in the columns that
    // hold it.
    void setNumberedRows(int rows) { m_numbered = qBound(0, rows, m_rows); }

    int rowCount(const QModelIndex& parent) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // What the last filling found: the cards in the file, and how many of
    // them, from the first on, the grid took. Both 0 for a grid not filled
    // from a file, or emptied since.
    qint64 archiveCards() const { return m_archiveCards; }
    int cardsTaken() const { return m_cardsTaken; }
    // Whether the file has cards the grid does not hold: an export of the grid
    // would pass for the whole archive without them.
    bool missesCards() const { return m_cardsTaken < m_archiveCards; }

    // How the last filling's reading ended, Whole for a grid not filled from
    // a file. Stopped: a read failed (another program's lock held past the
    // wait, among others) or memory ran out before the grid's room did.
    enum class Reading { Whole, NotOpened, Stopped };
    Reading reading() const { return m_reading; }

private:
    friend void FillExportGrid(ExportGrid& grid, const QString& path);

    // Holds rows up to `row`, the ones it adds empty.
    void holdRow(int row);

    ExportSheet m_sheet;
    int m_columns;
    int m_rows = 0;
    int m_numbered = 0;
    // Row by row, up to the last row that holds a cell that is not empty: the
    // rows after it hold nothing, so that a grid costs what its records really
    // hold, and a register of empty records (a sparse file) next to nothing
    // however many rows it has.
    QList<QString> m_cells;
    int m_heldRows = 0;
    qint64 m_archiveCards = 0;
    int m_cardsTaken = 0;
    Reading m_reading = Reading::Whole;
};

// Fills the grid from a record file, opened (created empty when missing), read
// and closed: record k on row k - 1, its number in column 0, every value
// trimmed. An empty file leaves the grid as it is. The grid takes at most
// MostCards records, and no more than memory could hold were every one of them
// full (see ExportGridCardLimit); the records after those are not read. A
// failure to open or to read, or memory running out all the same, stops the
// filling: rows read so far keep their values, the others stay empty, and
// reading() tells which. archiveCards() and cardsTaken() tell afterwards
// whether the grid holds the whole file.
void FillExportGrid(ExportGrid& grid, const QString& path);

// How many records a grid of the sheet may take in this process as it stands:
// MostCards, or fewer where the room left in the address space (under a limit
// on it) or in the machine's memory could not hold that many full records with
// the rows a view keeps for them. The room is looked at on each call.
int ExportGridCardLimit(const ExportSheet& sheet);

// Texts both export windows show.

// The line breaks are CR LF CR LF.
inline const QString msgEsportaConferma = QStringLiteral(
    "L'esportazione dei dati in Excel può richiedere diversi minuti a seconda del numero di schede "
    "presenti in archivio.\r\n\r\nSi vuole esportare i dati adesso?");
inline const QString msgEsportaRiuscita = QStringLiteral(
    "Le schede in archivio sono state esportate con successo.\r\n\r\nSi vuole aprire il file di Excel?");
// An archive with more cards than the grid took: shown when the window opens,
// and again in place of the export. The counts are grouped in thousands with
// dots, "1.048.575".
QString msgEsportaIncompleta(qint64 archiveCards, qint64 cardsTaken);
// The same for an archive whose reading stopped before the grid was full.
QString msgEsportaLettaInParte(qint64 archiveCards, qint64 cardsRead);
inline const QString msgEsportaNonAccessibile = QStringLiteral(
    "Attenzione: il file di archivio non risulta accessibile: l'esportazione non è possibile.");
// Why exporting the grid would not give the whole archive, in the words of the
// texts above; empty when it would.
QString ExportRefusal(const ExportGrid& grid);
// The line breaks are LF CR LF CR, as the program has always shown them.
inline const QString msgEsportaErrore = QStringLiteral(
    "Attenzione: il sistema non permette di esportare i dati.\n\r\n\r"
    "Accertarsi che il file di Excel non sia già aperto.");

