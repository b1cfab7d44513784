#pragma once

#include <QString>

#include "common/ExportGrid.h"

// A year's register export: every card of the register in a grid of 21
// columns, 20 of them written to "Lavori.xls", whatever the year.
const ExportSheet& RegisterExportSheet();

inline const QString RegisterExportHelpTitle =
    QStringLiteral("Esportazione registro lavori in Microsoft Excel.");
// Three paragraphs separated by an empty line (CR LF CR LF).
QString RegisterExportHelpText();
