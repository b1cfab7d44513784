#pragma once

#include <QString>
#include <QStringList>

// What the list report prints: computed once here, painted by the report layer.
// Heights are in report units of 1/96 inch.

// Each printed list line takes exactly this much of the page; the memo and its
// band are sized from it, never from font metrics.
inline constexpr double kListReportLineHeight = 12.822;
// Room the data band keeps below its memo.
inline constexpr double kListReportBandPadding = 10.0;

struct ListReportModel
{
    QString title;
    QStringList lines;
    double memoHeight = 0;
    double bandHeight = kListReportBandPadding;
    QString footer;
};

// The report of a list with its print title; the footer carries today's date
// from the program's clock.
ListReportModel MakeListReport(const QString& title, const QStringList& lines);
