#pragma once

#include <QList>
#include <QString>

#include "common/CardPrint.h"

class QObject;
class Report;

// The one-page card report both cards print: A4 portrait, margins of 10 mm,
// and at fixed places in millimetres inside the margins:
// - a light steel blue title bar at (1, 1), 188 x 5.8, with the memo
//   titArcataSup (Arial 9, centred);
// - one outlined row per card row at (1, 7 + 5 (i - 1)), 188 x 4.6, holding the
//   label at x 2 (37.8 wide) and the value memo, named after the row, at x 44
//   (144 wide, 3.5 high), both Arial 7 on one line: a longer value is cut at
//   the memo's right edge, never wrapped;
// - a vertical rule at x 42 from the first row's top to the last row's bottom;
// - a gold footer bar at (1, footerTopMm), 188 x 5.8, with the memo txtCalce
//   (185.8 wide, Arial 8, centred).

// The layout, named `repDocumento`, owned by `parent`. The rows give the
// labels and the value memos' names; their values are not used.
Report* CreateCardReport(QObject* parent, const QString& reportName, const QString& title,
                         const QList<CardPrintRow>& rows, double footerTopMm);

// Portrait, each row's value into the memo of its name, the footer into
// txtCalce; then the page is prepared afresh.
void FillCardReport(Report& report, const QList<CardPrintRow>& rows, const QString& footer);

// The footer bar's top: below the 41 rows of the worker card, and right under
// the 19 rows of the work card.
inline constexpr double kWorkerCardFooterTopMm = 217;
inline constexpr double kWorkCardFooterTopMm = 103;
