#pragma once

#include <QString>
#include <QStringList>

class QObject;
class QWidget;
class Report;
struct ListReportModel;

// The list report "Riepilogo dati" that every result list prints: A4 landscape,
// a title bar, the lines in one memo that runs on over as many pages as it
// needs, and a footer with the date of printing.

// The layout, named `frxReport`, owned by `parent`. Its named objects are the
// bands ReportTitle, MasterData and Footer and the memos txtTitolo,
// txtRiepilogo and txtPagina.
Report* CreateListReport(QObject* parent);

// Puts the model into the layout's named objects and prepares the pages.
void FillListReport(Report& report, const ListReportModel& model);

// Fills the layout with the title and lines and prints it at once on the
// default printer, without a preview; failures give an error box.
bool PrintListReport(QWidget* parent, Report& report, const QString& title,
                     const QStringList& lines);
