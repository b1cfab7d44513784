#pragma once

#include <QColor>
#include <QPainter>
#include <QWidget>

// A white panel with a one-pixel outline of the given colour, behind a
// window's picture and instruction.
class WhiteBox final : public QWidget
{
public:
    WhiteBox(QWidget* parent, const QColor& outline) : QWidget(parent), m_outline(outline) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.setPen(m_outline);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    QColor m_outline;
};
