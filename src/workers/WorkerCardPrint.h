#pragma once

#include <QList>
#include <QString>

#include "common/CardPrint.h"
#include "workers/WorkerCard.h"

// The worker card's page "Scheda Lavoratore": 41 rows, from the card's texts
// as shown (saved or not). Not printed: the days of
// notice, the attachments and the record number. Surname and first name share
// row 1; each province follows its town after one blank.
QList<CardPrintRow> WorkerCardPrintRows(const WorkerCardTexts& card);

inline const QString WorkerCardReportName = QStringLiteral("Scheda Lavoratore");
inline const QString WorkerCardReportTitle = QStringLiteral("SCHEDA ANAGRAFICA LAVORATORE");
