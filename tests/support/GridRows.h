#pragma once

#include <QStringList>

#include "common/ExportGrid.h"

// The texts of one row of an export grid, column by column.
inline QStringList RowOf(const ExportGrid& grid, int row)
{
    QStringList cells;
    for (int c = 0; c < grid.columnCount(); ++c)
        cells << grid.cell(row, c);
    return cells;
}
