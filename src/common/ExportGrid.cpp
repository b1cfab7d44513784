#include "common/ExportGrid.h"

#include <limits>
#include <new>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include "common/ReadInParts.h"
#include "common/RecordFile.h"
#include "common/RecordLayout.h"
#include "common/TextCase.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// What a table view keeps for each row of its model: its row header's entry
// for the row (8 bytes), and as much again while the list of entries is
// copied to grow.
constexpr qint64 kViewBytesPerRow = 16;
// What a text takes besides its characters: the string's own header, its
// closing null, and the allocator's rounding and bookkeeping.
constexpr qint64 kTextOverheadBytes = 32;

// What a grid row costs with every field of its record full: the view's share,
// a cell slot per column (twice, as the slots grow by doubling), and the text
// of each column that holds one, two bytes a character.
qint64 FullRowBytes(const ExportSheet& sheet)
{
    const RecordLayout& layout = *sheet.layout;
    qint64 bytes = kViewBytesPerRow + 2 * qint64(sheet.columns.size()) * qint64(sizeof(QString));
    for (const ExportGridColumn& c : sheet.columns) {
        qint64 characters = 0;
        if (c.source == ExportGridColumn::FullName)
            characters = layout.capacity(sheet.surnameField) + 1 + layout.capacity(sheet.nameField);
        else if (c.source >= 0)
            characters = layout.capacity(c.source);
        // The record number is worked out as it is shown, and keeps no text.
        if (characters > 0)
            bytes += kTextOverheadBytes + 2 * characters;
    }
    return bytes;
}

// The address space this process has mapped, reserved regions included, as a
// limit on it counts them; 0 where the system does not tell.
qint64 AddressSpaceInUse()
{
    const int fd = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    char text[64] = {};
    const ssize_t got = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    qint64 pages = 0;
    for (ssize_t i = 0; i < got && text[i] >= '0' && text[i] <= '9'; ++i)
        pages = pages * 10 + (text[i] - '0');
    return pages * sysconf(_SC_PAGESIZE);
}

// The memory a grid may count on: half of what is left under a limit on the
// address space, and at most half of the machine's memory. The other half is
// for all the rest: the window and its painting, the export's buffers, the
// allocator's spare room and rounding, and, without a limit, everything else
// the machine runs. Taking more than the system can give would not fail
// cleanly: an allocation inside the view, as rows are added to it, ends the
// program; and room granted beyond what the machine has gets it killed.
qint64 RoomForGrid()
{
    qint64 room = MachineMemory() / 2;
    rlimit limit = {};
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        const qint64 ceiling = limit.rlim_cur > rlim_t(std::numeric_limits<qint64>::max())
            ? std::numeric_limits<qint64>::max()
            : qint64(limit.rlim_cur);
        room = qMin(room, qMax<qint64>(0, ceiling - AddressSpaceInUse()) / 2);
    }
    return room;
}

// 1234567 as "1.234.567".
QString GroupedInThousands(qint64 number)
{
    QString text = QString::number(number);
    for (qsizetype at = text.size() - 3; at > 0 && text.at(at - 1).isDigit(); at -= 3)
        text.insert(at, u'.');
    return text;
}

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
    m_archiveCards = 0;
    m_cardsTaken = 0;
    m_reading = Reading::Whole;
    endResetModel();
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

int ExportGridCardLimit(const ExportSheet& sheet)
{
    return int(qMin<qint64>(ExportGrid::MostCards, RoomForGrid() / FullRowBytes(sheet)));
}

QString msgEsportaIncompleta(qint64 archiveCards, qint64 cardsTaken)
{
    return u"Attenzione: l'archivio contiene "_s + GroupedInThousands(archiveCards)
        + u" schede, ma la griglia ne può mostrare solo "_s + GroupedInThousands(cardsTaken)
        + u": l'esportazione non è possibile."_s;
}

QString msgEsportaLettaInParte(qint64 archiveCards, qint64 cardsRead)
{
    return u"Attenzione: dell'archivio sono state lette solo "_s + GroupedInThousands(cardsRead) + u" schede su "_s
        + GroupedInThousands(archiveCards) + u": l'esportazione non è possibile."_s;
}

QString ExportRefusal(const ExportGrid& grid)
{
    switch (grid.reading()) {
    case ExportGrid::Reading::NotOpened:
        return msgEsportaNonAccessibile;
    case ExportGrid::Reading::Stopped:
        return msgEsportaLettaInParte(grid.archiveCards(), grid.cardsTaken());
    case ExportGrid::Reading::Whole:
        break;
    }
    return grid.missesCards() ? msgEsportaIncompleta(grid.archiveCards(), grid.cardsTaken()) : QString();
}

void FillExportGrid(ExportGrid& grid, const QString& path)
{
    const ExportSheet& sheet = grid.sheet();
    grid.m_archiveCards = 0;
    grid.m_cardsTaken = 0;
    grid.m_reading = ExportGrid::Reading::Whole;
    RecordFile file;
    try {
        file.OpenOrCreate(path, sheet.layout->size());
    } catch (const IoError&) {
        grid.m_reading = ExportGrid::Reading::NotOpened;
        return;
    }
    const qint64 count = file.Count();
    if (count <= 0)
        return;
    // A grid row per record, up to what a sheet holds and what memory could
    // hold. The limit comes before any row is added: a view keeps something
    // for each row it is told of, and memory running out inside it, where
    // nothing can catch it, would end the program. Within the limit there is
    // room for the view's share of every row, so the rows are set at once.
    const int rows = int(qMin<qint64>(count, ExportGridCardLimit(sheet)));
    int taken = 0;
    ExportGrid::Reading reading = ExportGrid::Reading::Whole;
    try {
        grid.setRowCount(rows);
        Record record(*sheet.layout);
        for (int row = 0; row < rows; ++row) {
            file.ReadInPlace(record);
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
            taken = row + 1;
        }
    } catch (const IoError&) {
        // What was read stays; the rest of the rows stay empty.
        reading = ExportGrid::Reading::Stopped;
    } catch (const std::bad_alloc&) {
        // Memory ran out: the grid keeps what it holds, as after a failed read.
        reading = ExportGrid::Reading::Stopped;
    }
    grid.m_archiveCards = count;
    grid.m_cardsTaken = taken;
    grid.m_reading = reading;
}
