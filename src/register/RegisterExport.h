#pragma once

#include <QString>

#include "common/ExportGrid.h"

// A year's register export: every card of the register in a grid of 21
// columns, 20 of them written to "Lavori.xls", whatever the year.
const ExportSheet& RegisterExportSheet();
