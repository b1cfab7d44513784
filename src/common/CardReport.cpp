/*
 * Builds the card report's page objects and later writes their texts: CreateCardReport lays out
 * the title bar, one framed row per card row with its label and an empty value memo, the separator
 * rule and the footer bar, each placed through Place in millimetres. FillCardReport then looks the
 * value memos up by name, so the rows it gets must carry the same memo names as the rows the
 * layout was created from.
 */
#include "common/CardReport.h"

#include "platform/Report.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QColor kLightSteelBlue(0xB0, 0xC4, 0xDE);
const QColor kGold(0xFF, 0xD7, 0x00);

constexpr double kBarLeft = 1;
constexpr double kBarWidth = 188;
constexpr double kBarHeight = 5.8;
constexpr double kFirstRowTop = 7;
constexpr double kRowPitch = 5;
constexpr double kRowHeight = 4.6;
constexpr double kLabelLeft = 2;
constexpr double kLabelWidth = 37.8;
constexpr double kValueLeft = 44;
constexpr double kValueWidth = 144;
constexpr double kTextHeight = 3.5;
constexpr double kRuleLeft = 42;
constexpr double kFooterTextWidth = 185.8;

ReportFont Arial(double points) { return {u"Arial"_s, points, false, false}; }

// Places a page object given in millimetres.
void Place(ReportObject* object, double left, double top, double width, double height)
{
    object->left = MmToReportUnits(left);
    object->top = MmToReportUnits(top);
    object->width = MmToReportUnits(width);
    object->height = MmToReportUnits(height);
}

// A bar filled with a colour, and a centred memo over it.
void AddBar(Report* report, const QString& barName, const QString& memoName, double top,
            const QColor& fill, double textWidth, double points, const QString& text)
{
    ReportMemo* bar = report->addPageObject<ReportMemo>(barName);
    Place(bar, kBarLeft, top, kBarWidth, kBarHeight);
    bar->fillColor = fill;

    ReportMemo* memo = report->addPageObject<ReportMemo>(memoName);
    // The memo is centred inside the bar: the title's 188 mm text width gives left 1, and the
    // footer's 185.8 gives 1 + (188 - 185.8) / 2 = 2.1.
    Place(memo, kBarLeft + (kBarWidth - textWidth) / 2, top, textWidth, kBarHeight);
    memo->font = Arial(points);
    memo->textColor = Qt::black;
    memo->alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    memo->setText(text);
}

} // namespace

Report* CreateCardReport(QObject* parent, const QString& reportName, const QString& title,
                         const QList<CardPrintRow>& rows, double footerTopMm)
{
    auto* report = new Report(reportName, parent);
    report->setObjectName(u"repDocumento"_s);
    report->pageSize = QPageSize(QPageSize::A4);
    report->orientation = QPageLayout::Portrait;
    report->marginsMm = QMarginsF(10, 10, 10, 10);

    AddBar(report, u"shpTitolo"_s, u"titArcataSup"_s, 1, kLightSteelBlue, kBarWidth, 9, title);

    for (qsizetype i = 0; i < rows.size(); ++i) {
        // Two-digit zero-padded suffix keeps the object names distinct: row 0 gives shpRiga01, row
        // 40 gives shpRiga41.
        const QString number = u"%1"_s.arg(i + 1, 2, 10, QChar(u'0'));
        // Row 2 starts at 7 + 5 * 2 = 17 mm, and rows of 4.6 mm on a 5 mm pitch leave a 0.4 mm gap
        // between frames.
        const double top = kFirstRowTop + kRowPitch * double(i);
        ReportMemo* frame = report->addPageObject<ReportMemo>(u"shpRiga"_s + number);
        Place(frame, kBarLeft, top, kBarWidth, kRowHeight);
        frame->frame = true;

        // Label and value sit in the middle of the row's height.
        const double textTop = top + (kRowHeight - kTextHeight) / 2;
        // The label ends at 2 + 37.8 = 39.8 mm and the value starts at 44, so the rule at 42 runs
        // between them.
        ReportMemo* label = report->addPageObject<ReportMemo>(u"lblRiga"_s + number);
        Place(label, kLabelLeft, textTop, kLabelWidth, kTextHeight);
        label->font = Arial(7);
        label->alignment = Qt::AlignLeft | Qt::AlignVCenter;
        label->setText(rows[i].label);

        // Created without text; FillCardReport finds this memo by the row's memo name and writes
        // the value into it.
        ReportMemo* value = report->addPageObject<ReportMemo>(rows[i].memo);
        Place(value, kValueLeft, textTop, kValueWidth, kTextHeight);
        value->font = Arial(7);
        value->alignment = Qt::AlignLeft | Qt::AlignVCenter;
    }

    // Without rows the height would be 5 * (0 - 1) + 4.6 = -0.4, so no rule is added.
    if (!rows.isEmpty()) {
        ReportLine* rule = report->addPageObject<ReportLine>(u"linSeparatore"_s);
        // Zero width makes the line vertical; with 19 rows it spans 5 * 18 + 4.6 = 94.6 mm, ending
        // at 101.6, just above the 103 footer.
        Place(rule, kRuleLeft, kFirstRowTop, 0,
              kRowPitch * double(rows.size() - 1) + kRowHeight);
    }

    // This text stays only until FillCardReport writes the footer into txtCalce.
    AddBar(report, u"shpCalce"_s, u"txtCalce"_s, footerTopMm, kGold, kFooterTextWidth, 8,
           u"Data e ora stampa"_s);
    return report;
}

void FillCardReport(Report& report, const QList<CardPrintRow>& rows, const QString& footer)
{
    report.orientation = QPageLayout::Portrait;
    for (const CardPrintRow& row : rows) {
        // A row whose memo the report lacks is skipped; labels are not touched here.
        if (ReportMemo* memo = report.findMemo(row.memo))
            memo->setText(row.value);
    }
    if (ReportMemo* txtCalce = report.findMemo(u"txtCalce"_s))
        txtCalce->setText(footer);
    report.prepare();
}
