#include "common/WindowBase.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QShowEvent>

LongLivedWindow::LongLivedWindow(WindowFrame frame, QWidget* parent) : QWidget(parent)
{
    if (frame == WindowFrame::Fixed)
        setWindowFlags(FixedWindowFlags);
    else
        setWindowState(Qt::WindowMaximized);
}

void LongLivedWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void LongLivedWindow::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    FormClose();
}

FreshWindow::FreshWindow(QWidget* owner) : QDialog(owner, FixedWindowFlags)
{
    setModal(true);
}

void FreshWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void FreshWindow::done(int result)
{
    FormClose();
    QDialog::done(result);
}

void FreshWindow::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // A focused push button has already had its chance; nothing else may
        // press a default button or close the window.
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void FreshWindow::closeEvent(QCloseEvent* event)
{
    // done() hides without a close event, so any close event is the window manager's.
    event->ignore();
    closeFromWindowManager();
}

void FreshWindow::reject()
{
    // Escape is swallowed above; a reject() reaching here comes from the window
    // manager on some platforms.
    closeFromWindowManager();
}

void FixWindowSize(QWidget* window, int width, int height)
{
    window->setFixedSize(width, height);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        window->move(area.center() - QPoint(width / 2, height / 2));
    }
}

void PaintVerticalGradient(QWidget* widget, const QColor& top, const QColor& bottom)
{
    QPainter painter(widget);
    QLinearGradient gradient(0, 0, 0, widget->height());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    painter.fillRect(widget->rect(), gradient);
}
