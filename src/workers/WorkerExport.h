#pragma once

#include <QString>

#include "common/ExportGrid.h"

// The worker archive's export: every card of the archive in a grid of 26
// columns, 25 of them written to "Anagrafica_Lavoratori.xls".
const ExportSheet& WorkerExportSheet();
