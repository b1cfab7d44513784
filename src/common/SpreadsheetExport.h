#pragma once

#include <stdexcept>

#include <QList>
#include <QString>

class QIODevice;

// The spreadsheet export: an HTML table in Windows-1252 that spreadsheet
// programs open as one worksheet. The whole document is one line; its head,
// styles and attributes are written exactly as spreadsheet programs have always
// been given them, so only the cell texts vary.

// What an export is written from: rows of cells, as a grid holds them.
class ExportTable
{
public:
    virtual ~ExportTable() = default;
    virtual int rowCount() const = 0;
    virtual QString cell(int row, int column) const = 0;
};

// One column of the file: which column of the table, with the header and the
// width the file gives it (fixed texts of the export, not the grid's).
struct ExportColumn
{
    int column;
    QString header;
    int width;
};

class SpreadsheetExportError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Writes the document to the device: a bold header row, then one row per table
// row, empty rows included, each cell trimmed and marked as text, so that
// spreadsheet programs show it as it stands. Cell texts are escaped (&, <, >)
// so that a value can never end a cell or the table early; the fixed texts are
// written as they are. A character the code page lacks becomes '?'.
// A failed write throws SpreadsheetExportError.
void WriteSpreadsheetExport(QIODevice& device, const QString& sheetName,
                            const QList<ExportColumn>& columns, const ExportTable& table);

// Writes the document to fileName in the program folder, replacing any file of
// that name only once the whole document is on disk: on any failure the
// previous export stays as it was and SpreadsheetExportError is thrown.
void WriteSpreadsheetExport(const QString& fileName, const QString& sheetName,
                            const QList<ExportColumn>& columns, const ExportTable& table);
