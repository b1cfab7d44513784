/*
 * Lays banded reports out into pages and paints them on any printer device. prepare walks the
 * bands as title, data, footer, and layOut appends slices to the current page: each slice is a
 * range of one band placed at a height on that page. When a band does not fit, a new page is
 * opened, and splitPoint looks for a cut between memo lines. paint keeps the pages the printer's
 * range names; paintPage draws the page objects, then each slice, with line-by-line memos drawn
 * one line at a time and other objects drawn whole. The free functions get the default printer
 * from the services, run the dialog or preview, and put failures in an error box.
 */
#include "platform/Report.h"

#include <algorithm>
#include <cmath>

#include <QFont>
#include <QFontMetricsF>
#include <QPageRanges>
#include <QPainter>
#include <QPrinter>

#include "common/Services.h"
#include "platform/ReportPreview.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Report lengths are decimal fractions of units; comparisons allow for the
// rounding of sums such as 40 x 12.822.
constexpr double kEps = 1e-6;

// Room between a memo's box and its text, as the layouts were drawn.
constexpr double kGapX = 2.0;
constexpr double kGapY = 1.0;

// prepare walks this list once per kind, so a footer added before the data still comes after it.
constexpr BandKind kBandOrder[] = {BandKind::ReportTitle, BandKind::MasterData, BandKind::Footer};

// Scales report units to device pixels: at 300 dpi the scale is 3.125, so a width of 96 units
// becomes 300 pixels.
QRectF DeviceRect(double x, double y, double w, double h, double sx, double sy)
{
    return QRectF(x * sx, y * sy, w * sx, h * sy);
}

} // namespace

QFont ReportFont::toQFont() const
{
    QFont font(family);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    if (fixedPitch) {
        // A proportional stand-in would misalign the columns on paper.
        font.setFixedPitch(true);
        font.setStyleHint(QFont::TypeWriter);
    } else {
        font.setStyleHint(QFont::SansSerif);
    }
    return font;
}

void ReportMemo::setText(const QString& text)
{
    // An empty text gives no lines rather than the one empty line that split would give.
    if (text.isEmpty()) {
        m_lines.clear();
        return;
    }
    QString plain = text;
    // Line ends of the form CR LF are folded first, so no line keeps a trailing carriage return.
    plain.replace(u"\r\n"_s, u"\n"_s);
    m_lines = plain.split(u'\n');
}

qsizetype ReportMemo::visibleLineCount() const
{
    if (lineHeight <= 0)
        return m_lines.size();
    // A zero or negative height fits no lines.
    if (height <= 0)
        return 0;
    // Example: height 100 at pitch 12 gives floor(8.33) = 8, capped by the number of lines held.
    const auto fit = qsizetype(std::floor(height / lineHeight + kEps));
    return std::min(fit, m_lines.size());
}

Report::Report(const QString& reportName, QObject* parent)
    : QObject(parent), m_reportName(reportName)
{
}

Report::~Report() = default;

ReportBand* Report::addBand(const QString& name, BandKind kind)
{
    m_bands.push_back(std::make_unique<ReportBand>(name, kind));
    // Adding a band makes the layout stale, so the next paint prepares again.
    m_prepared = false;
    return m_bands.back().get();
}

ReportObject* Report::findObject(const QString& name) const
{
    // Bands are searched before page objects, each in the order added; with duplicate names the
    // first match wins.
    for (const auto& band : m_bands) {
        for (const auto& object : band->objects()) {
            if (object->name() == name)
                return object.get();
        }
    }
    for (const auto& object : m_page.objects()) {
        if (object->name() == name)
            return object.get();
    }
    return nullptr;
}

ReportMemo* Report::findMemo(const QString& name) const
{
    // Null when no object has the name, or when the first object with that name is not a memo,
    // even if a later one is.
    return dynamic_cast<ReportMemo*>(findObject(name));
}

ReportBand* Report::findBand(const QString& name) const
{
    for (const auto& band : m_bands) {
        if (band->name() == name)
            return band.get();
    }
    return nullptr;
}

double Report::pageWidth() const
{
    // A4 portrait with 10 mm margins leaves 190 mm, about 718.1 units.
    const QPageLayout layout(pageSize, orientation, marginsMm, QPageLayout::Millimeter);
    return MmToReportUnits(layout.paintRect(QPageLayout::Millimeter).width());
}

double Report::pageHeight() const
{
    // A4 portrait with 10 mm margins leaves 277 mm, about 1046.9 units.
    const QPageLayout layout(pageSize, orientation, marginsMm, QPageLayout::Millimeter);
    return MmToReportUnits(layout.paintRect(QPageLayout::Millimeter).height());
}

void Report::prepare()
{
    m_pages.clear();
    // One empty page is there from the start, so layOut can always append to the last page; y is
    // the height used on it.
    m_pages.emplace_back();
    double y = 0;
    for (BandKind kind : kBandOrder) {
        for (const auto& band : m_bands) {
            if (band->kind() == kind)
                layOut(*band, m_pages, y);
        }
    }
    m_prepared = true;
}

// Where a band may be cut at or above `limit` without cutting a memo line in
// two: the top of the line that `limit` falls inside, or `limit` itself.
double Report::splitPoint(const ReportBand& band, double from, double limit) const
{
    double cut = limit;
    for (const auto& object : band.objects()) {
        const auto* memo = dynamic_cast<const ReportMemo*>(object.get());
        if (!memo || memo->lineHeight <= 0)
            continue;
        // A memo that starts at or below the cut has no line in the way.
        const double offset = cut - memo->top;
        if (offset <= 0)
            continue;
        // Example: memo top 10, pitch 12, cut at 50 gives offset 40 and index 3, so the line top
        // is 46 and the cut moves up to 46.
        const double index = std::floor(offset / memo->lineHeight + kEps);
        // Lines past the visible count are not drawn, so they cannot be cut.
        if (index >= double(memo->visibleLineCount()))
            continue;
        const double lineTop = memo->top + index * memo->lineHeight;
        // The cut only moves up, and a cut within kEps of a line top is left where it is.
        if (cut - lineTop > kEps)
            cut = lineTop;
    }
    // When the first line does not fit, this returns from, and the caller sees no progress.
    return std::max(cut, from);
}

void Report::layOut(const ReportBand& band, std::vector<Page>& pages, double& y) const
{
    const double total = band.height;
    // A band of no height adds no slice.
    if (total <= kEps)
        return;
    const double pageH = pageHeight();
    double from = 0;
    auto newPage = [&pages, &y] {
        pages.emplace_back();
        y = 0;
    };
    for (;;) {
        const double avail = pageH - y;
        // The rest of the band fits, so it ends on this page, and the next band follows at y.
        if (total - from <= avail + kEps) {
            pages.back().slices.push_back({&band, y, from, total});
            y += total - from;
            return;
        }
        if (band.allowSplit) {
            // Example: page height 1000, y 900, a 300-unit splittable band with no memo lines
            // gives [0,100) at 900, then [100,300) at the top of the next page.
            const double cut = splitPoint(band, from, from + avail);
            // A cut with no progress falls through to the cases below, so the loop cannot spin on
            // the same page.
            if (cut > from + kEps) {
                pages.back().slices.push_back({&band, y, from, cut});
                from = cut;
                newPage();
                continue;
            }
        }
        // A band that cannot split, or whose first line does not fit, moves whole to a fresh page.
        if (y > kEps) {
            // Start the band afresh at the top of the next page.
            newPage();
            continue;
        }
        // Taller than a whole page and no clean cut: cut at the page end.
        pages.back().slices.push_back({&band, y, from, from + avail});
        // Each pass here uses a whole page, so a band of any height ends; a memo line crossing the
        // page end can be cut.
        from += avail;
        newPage();
    }
}

void Report::applyPageSetup(QPrinter* printer) const
{
    const QPageLayout layout(pageSize, orientation, marginsMm, QPageLayout::Millimeter);
    // setPageLayout returns false when the printer refuses the layout; paper, orientation and
    // margins are then set one by one.
    if (!printer->setPageLayout(layout)) {
        // A printer with wider hardware margins takes what it can.
        printer->setPageSize(pageSize);
        printer->setPageOrientation(orientation);
        printer->setPageMargins(marginsMm, QPageLayout::Millimeter);
    }
    // Not full page, so painter coordinates start at the corner of the printable area, as report
    // units do.
    printer->setFullPage(false);
    printer->setDocName(m_reportName);
}

bool Report::paint(QPrinter* printer, int copies)
{
    if (!m_prepared)
        prepare();
    std::vector<int> pages;
    for (int i = 0; i < pageCount(); ++i) {
        // PageChosen counts pages from 1, while the stored indices count from 0.
        if (PageChosen(*printer, i + 1))
            pages.push_back(i);
    }
    // Nothing to print: beginning a painter would already put out a blank page.
    if (copies <= 0 || pages.empty())
        return true;
    QPainter painter;
    if (!painter.begin(printer))
        return false;
    bool ok = true;
    bool first = true;
    // Copies repeat the chosen pages in one job: pages 1 to 3 with two copies print 1, 2, 3, 1, 2,
    // 3.
    for (int copy = 0; ok && copy < copies; ++copy) {
        for (int i : pages) {
            // begin already opened the first page, so a new page is asked for only before each
            // later one; a failure stops all copies.
            if (!first && !printer->newPage()) {
                ok = false;
                break;
            }
            first = false;
            paintPage(painter, i);
        }
    }
    // end runs even after a failure, so the painter is never left active.
    if (!painter.end())
        ok = false;
    return ok && printer->printerState() != QPrinter::Error;
}

bool Report::print(QPrinter* printer)
{
    applyPageSetup(printer);
    return paint(printer);
}

void Report::paintPage(QPainter& painter, int page) const
{
    // A page number out of range draws nothing.
    if (page < 0 || page >= pageCount())
        return;
    // Units are 1/96 inch; fonts are in points and are mapped by the painter
    // itself, so no scaling transform is used.
    const double sx = painter.device()->logicalDpiX() / 96.0;
    const double sy = painter.device()->logicalDpiY() / 96.0;
    // Page objects are drawn first at their own positions, so band content paints over them.
    for (const auto& object : m_page.objects())
        paintObject(painter, *object, object->left, object->top, sx, sy);
    for (const Slice& slice : m_pages[size_t(page)].slices)
        paintSlice(painter, slice, sx, sy);
}

void Report::paintSlice(QPainter& painter, const Slice& slice, double sx, double sy) const
{
    for (const auto& object : slice.band->objects()) {
        const auto* memo = dynamic_cast<const ReportMemo*>(object.get());
        if (memo && memo->lineHeight > 0) {
            // Bands have no left offset, so memo x positions are page positions.
            paintMemoLines(painter, *memo, 0, slice.pageY, slice.from, slice.to, sx, sy);
            continue;
        }
        // Anything else appears whole in the slice that holds its top.
        const bool first = slice.from <= kEps;
        // An object above the band's top is drawn in the first slice, so it is not lost.
        const bool inside = object->top >= slice.from - kEps && object->top < slice.to - kEps;
        // Example: pageY 0, from 100 and an object at band top 150 put the object at 50 on the
        // page.
        if (inside || (first && object->top < 0))
            paintObject(painter, *object, object->left, slice.pageY + object->top - slice.from,
                        sx, sy);
    }
}

void Report::paintObject(QPainter& painter, const ReportObject& object, double x, double y,
                         double sx, double sy) const
{
    if (const auto* line = dynamic_cast<const ReportLine*>(&object)) {
        // The pen is one report unit wide, but never thinner than one device pixel.
        painter.setPen(QPen(line->color, std::max(1.0, sx)));
        painter.drawLine(QPointF(x * sx, y * sy),
                         QPointF((x + line->width) * sx, (y + line->height) * sy));
        return;
    }
    const auto* memo = dynamic_cast<const ReportMemo*>(&object);
    if (!memo)
        return;
    const QRectF box = DeviceRect(x, y, memo->width, memo->height, sx, sy);
    if (memo->fillColor.isValid())
        painter.fillRect(box, memo->fillColor);
    if (memo->frame) {
        painter.setPen(QPen(Qt::black, std::max(1.0, sx)));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box);
    }
    // The fill and frame are drawn even when there is no text.
    if (memo->lines().isEmpty())
        return;
    // save and restore keep the clip, font and pen from carrying over to later objects.
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    painter.setFont(memo->font.toQFont());
    painter.setPen(memo->textColor);
    const QRectF textBox = box.adjusted(kGapX * sx, kGapY * sy, -kGapX * sx, -kGapY * sy);
    painter.drawText(textBox, int(memo->alignment), memo->text());
    painter.restore();
}

// A memo laid out line by line: draws the lines whose top lies in the slice
// [from, to) of its band, one call per line, so that no page ever needs more
// than its own lines.
void Report::paintMemoLines(QPainter& painter, const ReportMemo& memo, double bandX, double pageY,
                            double from, double to, double sx, double sy) const
{
    const qsizetype count = memo.visibleLineCount();
    if (count == 0)
        return;
    const double pitch = memo.lineHeight;
    auto index = qsizetype(std::max(0.0, std::ceil((from - memo.top) / pitch - kEps)));
    if (index >= count)
        return;
    const double x = bandX + memo.left;
    const double firstTop = memo.top + double(index) * pitch;
    if (firstTop >= to - kEps)
        return;
    painter.save();
    // The fill and clip run from the first line drawn to the slice end or the last visible line,
    // whichever comes first.
    const double sliceBottom = std::min(to, memo.top + double(count) * pitch);
    const QRectF area = DeviceRect(x, pageY + firstTop - from, memo.width,
                                   sliceBottom - firstTop, sx, sy);
    if (memo.fillColor.isValid())
        painter.fillRect(area, memo.fillColor);
    painter.setClipRect(area, Qt::IntersectClip);
    const QFont font = memo.font.toQFont();
    painter.setFont(font);
    painter.setPen(memo.textColor);
    // Lines are drawn at their baseline: the scaled top gap plus the font ascent in device pixels.
    const double ascent = QFontMetricsF(font, painter.device()).ascent();
    const double textX = (x + kGapX) * sx;
    for (; index < count; ++index) {
        const double lineTop = memo.top + double(index) * pitch;
        if (lineTop >= to - kEps)
            break;
        const double baseline = (pageY + lineTop - from + kGapY) * sy + ascent;
        painter.drawText(QPointF(textX, baseline), memo.lines().at(index));
    }
    painter.restore();
}

bool PageChosen(const QPrinter& printer, int page)
{
    // Only a page-range choice filters pages; every other print range takes all pages.
    if (printer.printRange() != QPrinter::PageRange)
        return true;
    const QPageRanges chosen = printer.pageRanges();
    // An empty range list counts as every page.
    return chosen.isEmpty() || chosen.contains(page);
}

PrintOutcome PrintWithDialog(QWidget* parent, Report& report)
{
    const std::unique_ptr<QPrinter> printer = services().printing->defaultPrinter();
    if (!printer) {
        ShowError(parent, msgNessunaStampante);
        return PrintOutcome::Failed;
    }
    report.applyPageSetup(printer.get());
    // The dialog offers the pages the report has.
    if (report.pageCount() == 0)
        report.prepare();
    if (!services().printing->printDialog(parent, printer.get(), report.pageCount()))
        return PrintOutcome::Cancelled;
    // The layout is drawn for its own orientation, whatever the dialog chose.
    printer->setPageOrientation(report.orientation);
    const int copies = printer->copyCount();
    printer->setCopyCount(1);
    // Zero copies counts as a cancel, not an error.
    if (copies <= 0)
        return PrintOutcome::Cancelled;
    if (!report.paint(printer.get(), copies)) {
        ShowError(parent, msgStampaNonRiuscita);
        return PrintOutcome::Failed;
    }
    return PrintOutcome::Done;
}

PrintOutcome PreviewReport(QWidget* parent, Report& report)
{
    ReportPreview preview(report, parent);
    // exec blocks until the preview closes; whether its painting failed is checked afterwards.
    preview.exec();
    if (preview.paintFailed()) {
        ShowError(parent, msgStampaNonRiuscita);
        return PrintOutcome::Failed;
    }
    return PrintOutcome::Done;
}

bool PrintOnDefaultPrinter(QWidget* parent, Report& report)
{
    const std::unique_ptr<QPrinter> printer = services().printing->defaultPrinter();
    if (!printer) {
        ShowError(parent, msgNessunaStampante);
        return false;
    }
    // print applies the report's page setup, so its paper and margins replace the printer's own.
    if (!report.print(printer.get())) {
        ShowError(parent, msgStampaNonRiuscita);
        return false;
    }
    return true;
}
