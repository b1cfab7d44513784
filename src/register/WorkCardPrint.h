#pragma once

#include <QList>
#include <QString>

#include "common/CardPrint.h"
#include "register/WorkCardRules.h"

// The work card's page "Scheda Lavoro": 19 rows, from the card's texts as
// shown (saved or not). The times come from the four time boxes, never from
// the stored start and end; not printed: the incomplete flag, the attachments,
// the record number and the register.
QList<CardPrintRow> WorkCardPrintRows(const WorkCardTexts& card);

inline const QString WorkCardReportName = QStringLiteral("Scheda Lavoro");
inline const QString WorkCardReportTitle = QStringLiteral("SCHEDA PRESTAZIONE LAVORATIVA");
