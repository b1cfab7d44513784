/*
 * Draws a series of labelled, coloured amounts as bars or a pie, with a slanted depth when the 3D
 * view is on, under an optional title and over an optional foot and legend. Every output goes
 * through paint(), which scales one logical canvas uniformly into the target and centres it, so
 * the screen, toImage() and print() share the same drawContent(). drawContent() takes the title
 * from the top and the foot and legend from the bottom, then hands the rest to drawBars() or
 * drawPie(). The setters and the series' changed signal only store state and call update(). Within
 * each drawing, what lies behind is painted first and covered by what lies in front.
 */
#include "platform/ThreeDChart.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QPageLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>

#include "common/TextRules.h"
#include "platform/Report.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr double kPi = std::numbers::pi;
// Logical size used for the size hint and whenever the widget itself has no size yet.
constexpr QSize kDefaultCanvas(800, 500);
constexpr double kMargin = 8;
// Legend entries per row; the row count follows from it.
constexpr int kLegendColumns = 6;

// Fixed colours for the frame, walls, grid, text and value marks; the bars and slices take each
// point's own colour.
const QColor kFrameBorder(0x9A, 0xA4, 0xB2);
const QColor kWallColour(0xEE, 0xF2, 0xF8);
const QColor kFloorColour(0xDD, 0xE3, 0xEC);
const QColor kGridColour(0xB8, 0xC2, 0xD0);
const QColor kAxisText(0x30, 0x30, 0x30);
const QColor kMarkFill(0xFF, 0xFF, 0xE1);
const QColor kMarkBorder(0x80, 0x80, 0x80);
const QColor kEmptyPie(0xD8, 0xD8, 0xD8);

// Faces turned away from the light are darker; a plain darker() keeps even the
// near-white months apart from their own faces.
QColor TopFace(const QColor& c) { return c.darker(112); }
// The side face is darker than the top face, so the two visible faces of a bar differ; the outline
// is darker still.
QColor SideFace(const QColor& c) { return c.darker(140); }
QColor Outline(const QColor& c) { return c.darker(190); }

// Plain digits, as every figure of the pay is shown: never "2E15".
QString ValueText(double value) { return PlainNumberText(value); }

// A step of 1, 2 or 5 times a power of ten giving about five intervals.
double NiceStep(double range)
{
    // Example: a range of 1234 gives raw 246.8, magnitude 100, norm 2.468, factor 5, step 500. The
    // range must be positive and finite, or log10 yields no usable magnitude; drawBars makes sure
    // of that first.
    const double raw = range / 5;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double norm = raw / magnitude;
    // norm lies in [1, 10), so the factor is 1, 2, 5 or 10.
    const double factor = norm <= 1 ? 1 : norm <= 2 ? 2 : norm <= 5 ? 5 : 10;
    return factor * magnitude;
}

// A point of the pie's ellipse at angle t (radians, counter-clockwise from
// three o'clock, as seen from above before tilting), lowered by `drop`.
QPointF OnEllipse(const QPointF& centre, double rx, double ry, double t, double drop = 0)
{
    // The sine is subtracted because screen y grows downward, so growing angles go up the screen.
    return {centre.x() + rx * std::cos(t), centre.y() - ry * std::sin(t) + drop};
}

// Adds the arc from angle `from` to angle `to` to the path, in small steps.
void AddArc(QPainterPath& path, const QPointF& centre, double rx, double ry, double from, double to,
            double drop = 0)
{
    // About one segment per two degrees and never fewer than two; a full turn gives 180 steps and
    // 181 points, both ends included. Only lineTo is used, so the caller starts the path at the
    // arc's first point.
    const int steps = std::max(2, int(std::ceil(std::abs(to - from) / (kPi / 90))));
    for (int i = 0; i <= steps; ++i)
        path.lineTo(OnEllipse(centre, rx, ry, from + (to - from) * i / steps, drop));
}

} // namespace

ThreeDChart::ThreeDChart(QWidget* parent) : QWidget(parent)
{
    // This font is used for the legend, the axis values, the bar labels and the value marks.
    m_textFont = QFont(u"Verdana"_s);
    m_textFont.setStyleHint(QFont::SansSerif);
    m_textFont.setPixelSize(11);
}

void ThreeDChart::setSeries(ChartSeries* series)
{
    // Drops every connection from the previous series to this widget, so its changes no longer
    // repaint it.
    if (m_series)
        disconnect(m_series, nullptr, this, nullptr);
    m_series = series;
    // qOverload picks the argument-less update() among QWidget's overloads.
    if (m_series)
        connect(m_series, &ChartSeries::changed, this, qOverload<>(&QWidget::update));
    update();
}

void ThreeDChart::setTitle(const ChartText& title)
{
    m_title = title;
    update();
}

void ThreeDChart::setFoot(const ChartText& foot)
{
    m_foot = foot;
    update();
}

void ThreeDChart::setLegendTitle(const QString& title)
{
    m_legendTitle = title;
    update();
}

void ThreeDChart::setView3D(bool on)
{
    m_view3D = on;
    update();
}

QSize ThreeDChart::sizeHint() const { return kDefaultCanvas; }

QSizeF ThreeDChart::canvasSize() const
{
    // A widget never laid out has an empty size, so toImage() and print() then fall back to the
    // default canvas; otherwise they keep the on-screen proportions.
    return size().isEmpty() ? QSizeF(kDefaultCanvas) : QSizeF(size());
}

void ThreeDChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paint(painter, rect());
}

QImage ThreeDChart::toImage(const QSize& size) const
{
    // The buffer is filled white because paint() covers only the scaled canvas and leaves the
    // letterbox bands untouched.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    paint(painter, image.rect());
    return image;
}

bool ThreeDChart::print(QPrinter* printer, int copies) const
{
    // The chart is a document of one page, printed once per copy.
    if (copies <= 0 || !PageChosen(*printer, 1))
        return true;
    // The margins are set before begin() so the paint rectangle read below already reflects them.
    printer->setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(printer))
        return false;
    // The painter's origin is the top-left of the paint rectangle, so only its size in device
    // pixels is taken.
    const QRectF page(QPointF(0, 0),
                      QSizeF(printer->pageLayout().paintRectPixels(printer->resolution()).size()));
    for (int copy = 0; copy < copies; ++copy) {
        // Each copy after the first needs a new page; if that fails the painter is ended and false
        // reported.
        if (copy > 0 && !printer->newPage()) {
            painter.end();
            return false;
        }
        paint(painter, page);
    }
    return painter.end();
}

void ThreeDChart::paint(QPainter& painter, const QRectF& target) const
{
    const QSizeF canvas = canvasSize();
    // Uniform scale: the canvas 800x500 into 1600x1500 gives ratios 2 and 3, so 2, and the canvas
    // is drawn 1600x1000 with 250 left above and below. The negated test also rejects zero and NaN
    // from an empty target or canvas.
    const double scale = std::min(target.width() / canvas.width(), target.height() / canvas.height());
    if (!(scale > 0))
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Moves the origin so the scaled canvas sits centred in the target.
    painter.translate(target.center() - QPointF(canvas.width(), canvas.height()) * scale / 2);
    painter.scale(scale, scale);
    // Keeps marks and long labels inside the canvas, off the letterbox bands.
    painter.setClipRect(QRectF(QPointF(0, 0), canvas));
    drawContent(painter, canvas);
    painter.restore();
}

void ThreeDChart::drawContent(QPainter& p, const QSizeF& canvas) const
{
    // The half-unit inset keeps the one-unit border fully inside the canvas and its clip.
    const QRectF frame = QRectF(QPointF(0, 0), canvas).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient background(frame.topLeft(), frame.bottomLeft());
    background.setColorAt(0, Qt::white);
    background.setColorAt(1, QColor(0xF4, 0xF6, 0xFA));
    p.setPen(QPen(kFrameBorder, 1));
    p.setBrush(background);
    p.drawRoundedRect(frame, 4, 4);

    QRectF area = frame.adjusted(kMargin, kMargin, -kMargin, -kMargin);

    // The title takes its line plus 6 units from the top of the drawing area.
    if (!m_title.text.isEmpty()) {
        const double h = QFontMetricsF(m_title.font).height();
        p.setFont(m_title.font);
        p.setPen(m_title.colour);
        p.drawText(QRectF(area.left(), area.top(), area.width(), h), Qt::AlignCenter, m_title.text);
        area.setTop(area.top() + h + 6);
    }
    // The foot takes its line plus 6 units from the bottom of the area.
    if (!m_foot.text.isEmpty()) {
        const double h = QFontMetricsF(m_foot.font).height();
        p.setFont(m_foot.font);
        p.setPen(m_foot.colour);
        p.drawText(QRectF(area.left(), area.bottom() - h, area.width(), h), Qt::AlignCenter, m_foot.text);
        area.setBottom(area.bottom() - h - 6);
    }
    // The legend sits just above the foot, and the chart ends 8 units above the legend.
    const QRectF legend = drawLegend(p, area);
    if (!legend.isEmpty())
        area.setBottom(legend.top() - 8);

    // No series, no points, or under 40 units of height left: only frame, texts and legend are
    // drawn.
    if (!m_series || m_series->count() == 0 || area.height() < 40)
        return;
    if (m_series->kind() == SeriesKind::Pie)
        drawPie(p, area);
    else
        drawBars(p, area);
}

QRectF ThreeDChart::drawLegend(QPainter& p, const QRectF& area) const
{
    const int count = m_series ? m_series->count() : 0;
    if (count == 0 && m_legendTitle.isEmpty())
        return {};
    const QFontMetricsF fm(m_textFont);
    const double line = fm.height() + 3;
    // Ceiling division: 12 points give 2 rows, 13 give 3.
    const int rows = (count + kLegendColumns - 1) / kLegendColumns;
    const double height = line * (rows + (m_legendTitle.isEmpty() ? 0 : 1)) + 8;
    // At most 720 units wide, centred; the height adds a line for the title and 8 units of
    // padding.
    const double width = std::min(area.width(), 720.0);
    const QRectF box(area.center().x() - width / 2, area.bottom() - height, width, height);

    p.setPen(QPen(kFrameBorder, 1));
    p.setBrush(Qt::white);
    p.drawRect(box);
    p.setFont(m_textFont);
    double y = box.top() + 4;
    if (!m_legendTitle.isEmpty()) {
        QFont bold = m_textFont;
        bold.setBold(true);
        p.setFont(bold);
        p.setPen(kAxisText);
        p.drawText(QRectF(box.left() + 8, y, box.width() - 16, line), Qt::AlignLeft | Qt::AlignVCenter,
                   m_legendTitle);
        p.setFont(m_textFont);
        y += line;
    }
    // Columns share the box width after 8 units of padding at each side.
    const double column = (box.width() - 16) / kLegendColumns;
    const double square = fm.height() * 0.7;
    for (int i = 0; i < count; ++i) {
        const ChartPoint& point = m_series->point(i);
        const double x = box.left() + 8 + column * (i % kLegendColumns);
        const double rowTop = y + line * (i / kLegendColumns);
        p.setPen(QPen(Outline(point.colour), 0.8));
        p.setBrush(point.colour);
        p.drawRect(QRectF(x, rowTop + (line - square) / 2, square, square));
        p.setPen(kAxisText);
        // Label and value are elided to the column width less the colour square and gaps.
        p.drawText(QRectF(x + square + 5, rowTop, column - square - 8, line),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   fm.elidedText(point.label + u": "_s + ValueText(point.value), Qt::ElideRight,
                                 column - square - 8));
    }
    return box;
}

void ThreeDChart::drawMark(QPainter& p, const QPointF& anchor, Qt::Alignment side,
                           const QString& text, const QRectF& bounds) const
{
    const QFontMetricsF fm(m_textFont);
    // The text width and line height plus a few units of padding around the text.
    const QSizeF size(fm.horizontalAdvance(text) + 8, fm.height() + 2);
    QRectF box(QPointF(0, 0), size);
    // AlignLeft puts the box left of the anchor, AlignRight right of it, anything else above it,
    // centred.
    if (side & Qt::AlignLeft)
        box.moveCenter(QPointF(anchor.x() - size.width() / 2, anchor.y()));
    else if (side & Qt::AlignRight)
        box.moveCenter(QPointF(anchor.x() + size.width() / 2, anchor.y()));
    else
        box.moveCenter(QPointF(anchor.x(), anchor.y() - size.height() / 2));
    // A mark stays within the drawing's own area: pushed out past it, it
    // would lie over the legend or the title and could not be read.
    if (bounds.isValid()) {
        // Clamped into bounds; a box wider than bounds ends up at the left edge, since the max is
        // applied last.
        box.moveLeft(std::max(bounds.left(), std::min(box.left(), bounds.right() - box.width())));
        box.moveTop(std::max(bounds.top(), std::min(box.top(), bounds.bottom() - box.height())));
    }
    p.setPen(QPen(kMarkBorder, 0.8));
    p.setBrush(kMarkFill);
    p.drawRect(box);
    p.setPen(Qt::black);
    p.setFont(m_textFont);
    p.drawText(box, Qt::AlignCenter, text);
}

void ThreeDChart::drawBars(QPainter& p, const QRectF& area) const
{
    const QList<ChartPoint>& points = m_series->points();
    const int n = int(points.size());
    const QFontMetricsF fm(m_textFont);

    // The value range always includes zero and is never empty.
    double low = 0;
    // Both ends start at zero so the axis always spans zero; values that are not finite take no
    // part.
    double high = 0;
    for (const ChartPoint& point : points) {
        if (std::isfinite(point.value)) {
            low = std::min(low, point.value);
            high = std::max(high, point.value);
        }
    }
    // A series of only zeros gives the axis 0 to 10.
    if (high - low <= 0)
        high = low + 10;
    // Amounts at both ends of the double range: the bars beyond half of it
    // run off the wall rather than the range overflowing.
    if (!std::isfinite(high - low)) {
        low = std::max(low, -std::numeric_limits<double>::max() / 2);
        high = std::min(high, std::numeric_limits<double>::max() / 2);
    }
    const double step = NiceStep(high - low);
    // Ends are rounded outward to whole steps: values 0 to 1234 with step 500 give an axis of 0 to
    // 1500 and 3 intervals; lround absorbs floating error in the division.
    const double axisLow = std::floor(low / step) * step;
    const double axisHigh = std::ceil(high / step) * step;
    const int ticks = int(std::lround((axisHigh - axisLow) / step));

    double labelWidth = 0;
    // The widest axis value sets the room kept at the left of the wall.
    for (int i = 0; i <= ticks; ++i)
        labelWidth = std::max(labelWidth, fm.horizontalAdvance(ValueText(axisLow + step * i)));

    // The back of the box lies 16 units right and 12 up from the front; in the flat view the
    // offset is zero and the walls fall onto the front.
    const double depth = m_view3D ? 16 : 0;
    const double dx = depth;
    const double dy = -depth * 0.75;
    const double markRoom = m_series->marksVisible() ? fm.height() + 8 : 4;
    // The front face leaves room for axis values at the left, the depth at the right and top, the
    // marks above and a line of bar labels below.
    const QRectF front(area.left() + labelWidth + 8, area.top() - dy + markRoom,
                       area.width() - labelWidth - 8 - dx - 4,
                       area.height() + dy - markRoom - fm.height() - 6);
    // Too small to hold bars: nothing at all is drawn for the chart.
    if (front.width() < 20 || front.height() < 20)
        return;
    const auto yOf = [&](double v) {
        // Linear map: axisLow lands on the front's bottom, axisHigh on its top.
        return front.bottom() - (v - axisLow) / (axisHigh - axisLow) * front.height();
    };
    const QPointF back(dx, dy);

    // Walls and floor.
    p.setPen(QPen(kGridColour, 0.8));
    p.setBrush(kWallColour);
    // Back wall first, then left wall and floor, so the bars drawn later lie over them.
    p.drawRect(front.translated(back));
    p.drawPolygon(QPolygonF{front.topLeft(), front.topLeft() + back, front.bottomLeft() + back,
                            front.bottomLeft()});
    p.setBrush(kFloorColour);
    p.drawPolygon(QPolygonF{front.bottomLeft(), front.bottomLeft() + back, front.bottomRight() + back,
                            front.bottomRight()});

    // Grid lines on the back and left walls, with the values at the left.
    p.setFont(m_textFont);
    for (int i = 0; i <= ticks; ++i) {
        const double v = axisLow + step * i;
        const double y = yOf(v);
        // The zero line is drawn darker only when the axis runs below zero, where it separates the
        // bars.
        p.setPen(QPen(v == 0 && axisLow < 0 ? kAxisText : kGridColour, 0.8));
        p.drawLine(QPointF(front.left(), y), QPointF(front.left(), y) + back);
        p.drawLine(QPointF(front.left(), y) + back, QPointF(front.right(), y) + back);
        p.setPen(kAxisText);
        p.drawText(QRectF(area.left(), y - fm.height() / 2, labelWidth + 2, fm.height()),
                   Qt::AlignRight | Qt::AlignVCenter, ValueText(v));
    }

    // n is above zero here, as drawContent skips empty series.
    const double slot = front.width() / n;
    const double barWidth = slot * 0.55;
    const double zeroY = yOf(0);
    for (int i = 0; i < n; ++i) {
        const ChartPoint& point = points[i];
        const double x = front.left() + slot * i + (slot - barWidth) / 2;
        // A value that is not finite becomes a bar of no height on the zero line.
        const double valueY = std::isfinite(point.value) ? yOf(point.value) : zeroY;
        const double top = std::min(zeroY, valueY);
        const double bottom = std::max(zeroY, valueY);
        const QRectF face(x, top, barWidth, bottom - top);

        p.setPen(QPen(Outline(point.colour), 0.8));
        // Side and top faces exist only with depth, and are drawn before the front face so its
        // outline stays whole.
        if (depth > 0) {
            p.setBrush(SideFace(point.colour));
            p.drawPolygon(QPolygonF{face.topRight(), face.topRight() + back, face.bottomRight() + back,
                                    face.bottomRight()});
            p.setBrush(TopFace(point.colour));
            p.drawPolygon(QPolygonF{face.topLeft(), face.topLeft() + back, face.topRight() + back,
                                    face.topRight()});
        }
        p.setBrush(point.colour);
        p.drawRect(face);

        p.setPen(kAxisText);
        p.setFont(m_textFont);
        p.drawText(QRectF(x + barWidth / 2 - slot / 2, front.bottom() + 4, slot, fm.height()),
                   Qt::AlignHCenter | Qt::AlignTop, fm.elidedText(point.label, Qt::ElideRight, slot));

        if (m_series->marksVisible())
            drawMark(p, QPointF(x + barWidth / 2 + dx / 2, top + dy - 3), Qt::AlignHCenter,
                     ValueText(point.value), area);
    }
}

void ThreeDChart::drawPie(QPainter& p, const QRectF& area) const
{
    const QList<ChartPoint>& points = m_series->points();
    const QFontMetricsF fm(m_textFont);

    // Only positive amounts make slices; a pie of nothing is an empty disc.
    // Added up in extended precision, so that even amounts near the top of
    // the double range give a finite total.
    long double total = 0;
    for (const ChartPoint& point : points) {
        if (std::isfinite(point.value) && point.value > 0)
            total += point.value;
    }

    // Tilt squashes the vertical radius; 1.0 keeps a flat, round disc.
    const double tilt = m_view3D ? 0.55 : 1.0;
    const double markRoomX = m_series->marksVisible() ? 90 : 10;
    const double markRoomY = m_series->marksVisible() ? fm.height() + 10 : 6;
    const double depthShare = m_view3D ? 0.12 : 0;
    // The disc and its rim must fit: 2 ry + depth within the height.
    const double rx = std::max(10.0, std::min((area.width() - 2 * markRoomX) / 2,
                                              (area.height() - 2 * markRoomY) / (2 * tilt + depthShare)));
    const double ry = rx * tilt;
    const double depth = rx * depthShare;
    // The centre is raised half the depth so disc and rim together sit centred.
    const QPointF centre(area.center().x(), area.center().y() - depth / 2);

    struct Slice
    {
        const ChartPoint* point;
        // from is larger than to, since angles fall as the slices advance.
        double from; // radians; slices run clockwise from twelve o'clock
        double to;
    };
    QList<Slice> slices;
    if (total > 0) {
        // Starts at twelve o'clock and subtracts each span, which runs clockwise on screen.
        double angle = kPi / 2;
        for (const ChartPoint& point : points) {
            if (!(std::isfinite(point.value) && point.value > 0))
                continue;
            // The share is computed in long double, then narrowed.
            const double span = double(point.value / total * 2 * kPi);
            slices.append({&point, angle, angle - span});
            angle -= span;
        }
    }

    // The rim shows where the disc faces the viewer: angles in (pi, 2 pi),
    // shifted by whole turns.
    const auto drawRim = [&](double from, double to, const QColor& colour) {
        const double lo = std::min(from, to);
        const double hi = std::max(from, to);
        // Slice angles run from pi/2 down to -3 pi/2, so shifted copies of (pi, 2 pi) are tried; a
        // slice from pi/2 to -pi/2 meets (-pi, 0) and gets a rim from -pi/2 to 0.
        for (int turn = -2; turn <= 1; ++turn) {
            const double a = std::max(lo, kPi + 2 * kPi * turn);
            const double b = std::min(hi, 2 * kPi + 2 * kPi * turn);
            if (b <= a)
                continue;
            // The wall runs along the disc edge from a to b, back along the edge lowered by depth,
            // then closes.
            QPainterPath wall(OnEllipse(centre, rx, ry, a));
            AddArc(wall, centre, rx, ry, a, b);
            AddArc(wall, centre, rx, ry, b, a, depth);
            wall.closeSubpath();
            p.setPen(QPen(Outline(colour), 0.8));
            p.setBrush(SideFace(colour));
            p.drawPath(wall);
        }
    };

    if (slices.isEmpty()) {
        // With nothing positive to show, a grey disc is drawn, with its front rim in 3D.
        if (depth > 0)
            drawRim(kPi, 2 * kPi, kEmptyPie);
        // The path starts on the edge at angle 0, so no line runs in from the path's origin.
        QPainterPath disc(OnEllipse(centre, rx, ry, 0));
        AddArc(disc, centre, rx, ry, 0, 2 * kPi);
        p.setPen(QPen(Outline(kEmptyPie), 0.8));
        p.setBrush(kEmptyPie);
        p.drawPath(disc);
        return;
    }

    if (depth > 0) {
        // Rims go first so the slice faces cover their upper edges; drawRim orders the two angles
        // itself.
        for (const Slice& s : slices)
            drawRim(s.to, s.from, s.point->colour);
    }
    // One month alone fills the disc: drawn as a slice it would show a seam
    // from the centre to the rim where it starts and ends.
    const bool wholeDisc = slices.size() == 1;
    for (const Slice& s : slices) {
        // A slice starts at the centre, follows its arc and closes back to the centre; a whole
        // disc starts on the edge instead.
        QPainterPath face(wholeDisc ? OnEllipse(centre, rx, ry, s.from) : centre);
        AddArc(face, centre, rx, ry, s.from, s.to);
        face.closeSubpath();
        p.setPen(QPen(Outline(s.point->colour), 0.8));
        p.setBrush(s.point->colour);
        p.drawPath(face);
    }

    if (!m_series->marksVisible())
        return;
    for (const Slice& s : slices) {
        // The middle of a whole disc is its front, under the rim: its mark
        // goes where the slices start instead, at the top.
        const double mid = wholeDisc ? s.from : (s.from + s.to) / 2;
        // On the lower half, where sine is negative, the leader starts at the bottom of the rim.
        const double drop = std::sin(mid) < 0 ? depth : 0;
        const QPointF edge = OnEllipse(centre, rx, ry, mid, drop);
        // The leader runs 16 units further out horizontally and 12 vertically.
        const QPointF out = OnEllipse(centre, rx + 16, ry + 12, mid, drop);
        p.setPen(QPen(kMarkBorder, 0.8));
        p.drawLine(edge, out);
        // The mark sits right of the leader's end on the right half of the pie and left of it on
        // the left half.
        drawMark(p, out, std::cos(mid) >= 0 ? Qt::AlignRight : Qt::AlignLeft, ValueText(s.point->value), area);
    }
}
