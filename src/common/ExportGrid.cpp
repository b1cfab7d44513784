#include "common/ExportGrid.h"

#include <limits>
#include <new>

#include "common/ReadInParts.h"
#include "common/RecordFile.h"
#include "common/RecordLayout.h"
#include "common/TextCase.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// What a table view keeps for each row of its model.
constexpr qint64 kViewBytesPerRow = 16;
// A grid grown as it is read gets this many rows at a time.
constexpr int kGrowRows = 1 << 16;

} // namespace

QList<ExportColumn> ExportedColumns(const ExportSheet& sheet)
{
    QList<ExportColumn> columns;
    for (int i = 0; i < sheet.columns.size(); ++i) {
        const ExportGridColumn& c = sheet.columns.at(i);
        if (c.exportWidth > 0)
            columns.append({i, c.header, c.exportWidth});
    }
    return columns;
}

ExportGrid::ExportGrid(const ExportSheet& sheet, QObject* parent)
    : QAbstractTableModel(parent), m_sheet(sheet), m_columns(int(sheet.columns.size()))
{
    m_rows = DesignRows;
}

QString ExportGrid::cell(int row, int column) const
{
    if (row < 0 || row >= m_rows || column < 0 || column >= m_columns)
        return QString();
    if (row < m_numbered && m_sheet.columns.at(column).source == ExportGridColumn::RecordNumber)
        return QString::number(row + 1);
    if (row >= m_heldRows)
        return QString();
    return m_cells.at(qsizetype(row) * m_columns + column);
}

void ExportGrid::setRowCount(int rows)
{
    beginResetModel();
    m_rows = qMax(0, rows);
    m_numbered = 0;
    m_heldRows = 0;
    m_cells = QList<QString>();
    endResetModel();
}

void ExportGrid::addRows(int rows)
{
    if (rows <= 0)
        return;
    beginInsertRows(QModelIndex(), m_rows, m_rows + rows - 1);
    m_rows += rows;
    endInsertRows();
}

void ExportGrid::holdRow(int row)
{
    if (row < m_heldRows)
        return;
    m_cells.resize(qsizetype(row + 1) * m_columns);
    m_heldRows = row + 1;
}

void ExportGrid::setCell(int row, int column, const QString& text)
{
    if (row < 0 || row >= m_rows || column < 0 || column >= m_columns)
        return;
    if (row >= m_heldRows) {
        if (text.isEmpty())
            return;
        holdRow(row);
    }
    m_cells[qsizetype(row) * m_columns + column] = text;
}

int ExportGrid::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_rows; }

int ExportGrid::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_columns; }

QVariant ExportGrid::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    return cell(index.row(), index.column());
}

bool ExportGrid::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    setCell(index.row(), index.column(), value.toString());
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

Qt::ItemFlags ExportGrid::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!m_sheet.columns.at(index.column()).readOnly)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant ExportGrid::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_columns)
        return m_sheet.columns.at(section).header;
    return QAbstractTableModel::headerData(section, orientation, role);
}

void FillExportGrid(ExportGrid& grid, const QString& path)
{
    const ExportSheet& sheet = grid.sheet();
    RecordFile file;
    try {
        file.OpenOrCreate(path, sheet.layout->size());
    } catch (const IoError&) {
        return;
    }
    const qint64 count = file.Count();
    if (count <= 0)
        return;
    // A grid row per record; a register too large for one (never written by
    // the program) shows what fits.
    const int rows = int(qMin<qint64>(count, std::numeric_limits<int>::max()));
    // The rows are set at once where a view can keep that many (it keeps a few
    // bytes a row); a larger count grows the grid as the records are read.
    const bool ahead = FitsAhead(qint64(rows) * kViewBytesPerRow);
    try {
        grid.setRowCount(ahead ? rows : 0);
        Record record(*sheet.layout);
        for (int row = 0; row < rows; ++row) {
            file.ReadInPlace(record);
            if (row == grid.rowCount())
                grid.addRows(qMin(kGrowRows, rows - row));
            for (int column = 0; column < sheet.columns.size(); ++column) {
                const int source = sheet.columns.at(column).source;
                if (source == ExportGridColumn::RecordNumber)
                    continue; // shown from the row's number
                if (source == ExportGridColumn::FullName)
                    grid.setCell(row, column,
                                 TrimControls(record.field(sheet.surnameField) + u' ' + record.field(sheet.nameField)));
                else
                    grid.setCell(row, column, record.field(source));
            }
            grid.setNumberedRows(row + 1);
        }
    } catch (const IoError&) {
        // What was read stays; the rest of the rows stay empty.
    } catch (const std::bad_alloc&) {
        // Memory ran out: the grid keeps what it holds, as after a failed read.
    }
}
