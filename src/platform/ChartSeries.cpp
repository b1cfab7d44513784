/*
 * Each change to the chart series updates its points, kind or marks flag and emits changed so any
 * view redraws; a kind or marks flag already set emits nothing.
 */
#include "platform/ChartSeries.h"

ChartSeries::ChartSeries(QObject* parent) : QObject(parent) {}

void ChartSeries::changeKind(SeriesKind kind)
{
    if (kind == m_kind)
        return;
    m_kind = kind;
    emit changed();
}

void ChartSeries::clear()
{
    m_points.clear();
    emit changed();
}

void ChartSeries::add(double value, const QString& label, const QColor& colour)
{
    m_points.append({value, label, colour});
    emit changed();
}

void ChartSeries::setMarksVisible(bool visible)
{
    if (visible == m_marksVisible)
        return;
    m_marksVisible = visible;
    emit changed();
}
