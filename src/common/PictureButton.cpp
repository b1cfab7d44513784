/*
 * Makes a QLabel act as a button. A left press is recorded, and the matching release emits clicked
 * only if it falls inside the label. Other mouse buttons go to QLabel.
 */
#include "common/PictureButton.h"

#include <QMouseEvent>

PictureButton::PictureButton(QWidget* parent, Cursor cursor) : QLabel(parent)
{
    setFocusPolicy(Qt::NoFocus);
    if (cursor == Cursor::Hand)
        setCursor(Qt::PointingHandCursor);
}

PictureButton::PictureButton(const QPixmap& picture, QWidget* parent, Cursor cursor)
    : PictureButton(parent, cursor)
{
    setPixmap(picture);
    // A pixmap with a device pixel ratio of 2 and 96 x 96 pixels sizes the label to 48 x 48.
    resize(picture.deviceIndependentSize().toSize());
}

void PictureButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QLabel::mousePressEvent(event);
    m_pressed = true;
    event->accept();
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QLabel::mouseReleaseEvent(event);
    // Like a push button: letting go outside the picture cancels the click.
    const bool click = m_pressed && rect().contains(event->position().toPoint());
    // Cleared on every left release, so a later release with no press first cannot click.
    m_pressed = false;
    event->accept();
    if (click)
        emit clicked();
}
