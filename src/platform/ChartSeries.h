#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>

// One series of a chart: points of (value, label, colour) and the way they are
// drawn. Changing the kind keeps the points, so the same figures can be looked
// at as bars or as a pie.

enum class SeriesKind { Bar, Pie };

struct ChartPoint
{
    double value = 0;
    QString label;
    QColor colour;
};

class ChartSeries : public QObject
{
    Q_OBJECT

public:
    explicit ChartSeries(QObject* parent = nullptr);

    SeriesKind kind() const { return m_kind; }
    // Nothing happens when the series already has that kind.
    void changeKind(SeriesKind kind);

    void clear();
    void add(double value, const QString& label, const QColor& colour);

    int count() const { return int(m_points.size()); }
    const ChartPoint& point(int index) const { return m_points.at(index); }
    const QList<ChartPoint>& points() const { return m_points; }

    // A small box with the value on each bar or slice.
    bool marksVisible() const { return m_marksVisible; }
    void setMarksVisible(bool visible);

signals:
    // Points, kind or marks changed: whatever shows the series redraws.
    void changed();

private:
    SeriesKind m_kind = SeriesKind::Bar;
    QList<ChartPoint> m_points;
    bool m_marksVisible = true;
};
