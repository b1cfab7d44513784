/*
 * Builds the printable layout of the list report and fills it from a model. CreateListReport makes
 * an A4 landscape page with three bands, each holding one named memo. FillListReport finds those
 * memos and the data band by name, sets the title, lines, heights and footer, then prepares the
 * pages. PrintListReport chains MakeListReport, FillListReport and the default printer. Each
 * lookup is checked for null, so an object renamed in CreateListReport is skipped without notice.
 */
#include "common/ListReport.h"

#include "common/ListReportModel.h"
#include "platform/Report.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QColor kSlateGrey(0x70, 0x80, 0x90);

ReportFont Verdana(double points)
{
    // The title and the footer share this font and differ only in size.
    return {u"Verdana"_s, points, true, false};
}

} // namespace

Report* CreateListReport(QObject* parent)
{
    auto* report = new Report(u"Riepilogo dati"_s, parent);
    report->setObjectName(u"frxReport"_s);
    report->pageSize = QPageSize(QPageSize::A4);
    report->orientation = QPageLayout::Landscape;
    report->marginsMm = QMarginsF(10, 10, 10, 10);

    ReportBand* title = report->addBand(u"ReportTitle"_s, BandKind::ReportTitle);
    title->height = 30.23624;
    ReportMemo* txtTitolo = title->add<ReportMemo>(u"txtTitolo"_s);
    // Positions are in report units of 1/96 inch, so 7.55906 is 2 mm.
    txtTitolo->left = 7.55906;
    txtTitolo->top = 3.77953;
    txtTitolo->width = 1031.81169;
    txtTitolo->height = 18.89765;
    txtTitolo->font = Verdana(9);
    txtTitolo->textColor = Qt::white;
    txtTitolo->fillColor = kSlateGrey;
    txtTitolo->alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    txtTitolo->setText(u"Riepilogo"_s);

    ReportBand* data = report->addBand(u"MasterData"_s, BandKind::MasterData);
    data->height = 105.82684;
    // Lets the band break across pages, so the single memo can run on over as many pages as its
    // lines need.
    data->allowSplit = true;
    ReportMemo* txtRiepilogo = data->add<ReportMemo>(u"txtRiepilogo"_s);
    txtRiepilogo->left = 11.33859;
    txtRiepilogo->top = 0;
    txtRiepilogo->width = 1031.81169;
    txtRiepilogo->height = 102.04731;
    txtRiepilogo->font = {u"Courier New"_s, 8, false, true};
    txtRiepilogo->textColor = Qt::black;
    // This is the same constant MakeListReport multiplies by the line count, so the computed memo
    // height matches the drawn lines.
    txtRiepilogo->lineHeight = kListReportLineHeight;

    ReportBand* footer = report->addBand(u"Footer"_s, BandKind::Footer);
    footer->height = 30.23624;
    ReportMemo* txtPagina = footer->add<ReportMemo>(u"txtPagina"_s);
    txtPagina->left = 11.33859;
    txtPagina->top = 7.55906;
    txtPagina->width = 1028.03216;
    txtPagina->height = 18.89765;
    txtPagina->font = Verdana(8);
    txtPagina->textColor = Qt::white;
    txtPagina->fillColor = kSlateGrey;
    // The text is left empty here; FillListReport writes the dated footer into it.
    txtPagina->alignment = Qt::AlignHCenter | Qt::AlignVCenter;

    return report;
}

void FillListReport(Report& report, const ListReportModel& model)
{
    if (ReportMemo* txtTitolo = report.findMemo(u"txtTitolo"_s))
        txtTitolo->setText(model.title);
    if (ReportMemo* txtRiepilogo = report.findMemo(u"txtRiepilogo"_s)) {
        txtRiepilogo->setLines(model.lines);
        // The band must grow with its memo: 8 lines give a memo of 102.576 and a band of 112.576.
        txtRiepilogo->height = model.memoHeight;
    }
    if (ReportBand* data = report.findBand(u"MasterData"_s))
        data->height = model.bandHeight;
    if (ReportMemo* txtPagina = report.findMemo(u"txtPagina"_s))
        txtPagina->setText(model.footer);
    // Runs last, after every text and height is set, so the pages are laid out from the final
    // values.
    report.prepare();
}

bool PrintListReport(QWidget* parent, Report& report, const QString& title,
                     const QStringList& lines)
{
    FillListReport(report, MakeListReport(title, lines));
    return PrintOnDefaultPrinter(parent, report);
}
