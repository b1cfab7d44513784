/*
 * Computes what the list report prints from the line count alone. For example, 3 lines give a memo
 * of 38.466 and a band of 48.466, while no lines leave the band at its padding of 10.
 */
#include "common/ListReportModel.h"

#include "common/CoreServices.h"
#include "common/TextRules.h"

using namespace Qt::Literals::StringLiterals;

ListReportModel MakeListReport(const QString& title, const QStringList& lines)
{
    ListReportModel model;
    model.title = title;
    model.lines = lines;
    model.memoHeight = double(lines.size()) * kListReportLineHeight;
    model.bandHeight = model.memoHeight + kListReportBandPadding;
    model.footer = u"Stampa eseguita in data "_s + DateToText(Today());
    return model;
}
