#pragma once

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "platform/ChartSeries.h"

class QImage;
class QPainter;
class QPrinter;

// A text line of the chart (title or foot). Font sizes are pixel sizes in the
// chart's own units, so that they scale with the chart wherever it is drawn.
struct ChartText
{
    QString text;
    QFont font;
    QColor colour;
};

// A chart of one series drawn in an orthogonal three-dimensional style: bars
// with a front, a top and a side face, or a tilted pie with its rim; a title at
// the top, a foot at the bottom, a legend above the foot and a value mark on
// each bar or slice.
//
// The chart is laid out for the widget's own size and scaled as a whole into
// whatever rectangle it is drawn in, so the screen, an image and a printed page
// all get the same picture.
class ThreeDChart : public QWidget
{
    Q_OBJECT

public:
    explicit ThreeDChart(QWidget* parent = nullptr);

    // The series shown; the chart does not own it.
    void setSeries(ChartSeries* series);
    ChartSeries* series() const { return m_series; }

    void setTitle(const ChartText& title);
    const ChartText& title() const { return m_title; }
    void setFoot(const ChartText& foot);
    const ChartText& foot() const { return m_foot; }

    // The legend lies at the bottom, above the foot.
    void setLegendTitle(const QString& title);
    const QString& legendTitle() const { return m_legendTitle; }

    // Depth on (the three-dimensional look) or off (flat bars, a flat disc).
    void setView3D(bool on);
    bool view3D() const { return m_view3D; }

    // Draws the whole chart scaled into `target`, keeping its proportions.
    void paint(QPainter& painter, const QRectF& target) const;
    QImage toImage(const QSize& size) const;
    // One print job with one page per copy, in the printer's current
    // orientation; nothing when the printer's page range leaves out the
    // chart's one page. False when the printer cannot be painted on.
    bool print(QPrinter* printer, int copies) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSizeF canvasSize() const;
    void drawContent(QPainter& p, const QSizeF& canvas) const;
    QRectF drawLegend(QPainter& p, const QRectF& area) const;
    void drawBars(QPainter& p, const QRectF& area) const;
    void drawPie(QPainter& p, const QRectF& area) const;
    // The mark's box is kept inside `bounds`.
    void drawMark(QPainter& p, const QPointF& anchor, Qt::Alignment side, const QString& text,
                  const QRectF& bounds) const;

    QPointer<ChartSeries> m_series;
    ChartText m_title;
    ChartText m_foot;
    QString m_legendTitle;
    bool m_view3D = true;
    QFont m_textFont;  // legend, axis and marks
};
