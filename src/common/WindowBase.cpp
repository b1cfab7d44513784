#include "common/WindowBase.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

namespace {

// The frame the desktop last put round a window. A window that is not up yet
// has no frame to ask for; the last one seen is the best guess of its own.
QMargins g_lastFrame;

QMargins FrameMargins(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    const QMargins frame = handle ? handle->frameMargins() : QMargins();
    if (!frame.isNull())
        g_lastFrame = frame;
    return frame.isNull() ? g_lastFrame : frame;
}

QWidget* VisibleOwner(const QWidget* window)
{
    QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    return owner && owner->isVisible() ? owner : nullptr;
}

void Place(QWidget* window, WindowPlacement placement)
{
    if (window->isMaximized() || window->isFullScreen())
        return;
    const QWidget* owner = VisibleOwner(window);
    const QScreen* screen = owner ? owner->screen() : window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QRect around = placement == WindowPlacement::Owner && owner ? owner->frameGeometry() : area;
    QRect outer(QPoint(0, 0), window->size().grownBy(FrameMargins(window)));
    outer.moveCenter(around.center());
    // Wholly on the screen; a window taller or wider than the screen keeps
    // its title bar and left edge in view.
    if (outer.right() > area.right())
        outer.moveRight(area.right());
    if (outer.bottom() > area.bottom())
        outer.moveBottom(area.bottom());
    if (outer.left() < area.left())
        outer.moveLeft(area.left());
    if (outer.top() < area.top())
        outer.moveTop(area.top());
    // A top-level window's position is that of its frame.
    if (window->pos() != outer.topLeft())
        window->move(outer.topLeft());
}

// Watches a window for the moments its place must be settled again.
class Placer final : public QObject
{
public:
    Placer(QWidget* window, WindowPlacement placement)
        : QObject(window), m_window(window), m_placement(placement)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window) {
            switch (event->type()) {
            case QEvent::Show:
                // A window restored by the window manager stays where the user left it.
                if (!event->spontaneous())
                    shown();
                break;
            case QEvent::Resize:
                if (m_window->isVisible() && m_window->minimumSize() == m_window->maximumSize())
                    Place(m_window, m_placement);
                break;
            default:
                break;
            }
        } else if (watched == m_handle && event->type() == QEvent::Expose && m_awaitingFrame
                   && m_handle->isExposed()) {
            // The desktop has framed the window by now: its real frame counts.
            m_awaitingFrame = false;
            Place(m_window, m_placement);
        }
        return false;
    }

private:
    void shown()
    {
        QWindow* handle = m_window->windowHandle();
        if (handle && handle != m_handle) {
            m_handle = handle;
            handle->installEventFilter(this);
        }
        if (const QWidget* owner = VisibleOwner(m_window); owner && handle && owner->windowHandle())
            handle->setTransientParent(owner->windowHandle());
        m_awaitingFrame = true;
        Place(m_window, m_placement);
    }

    QWidget* m_window;
    WindowPlacement m_placement;
    QWindow* m_handle = nullptr;
    bool m_awaitingFrame = false;
};

} // namespace

LongLivedWindow::LongLivedWindow(WindowFrame frame, QWidget* parent) : QWidget(parent)
{
    if (frame == WindowFrame::Fixed) {
        setWindowFlags(FixedWindowFlags);
        KeepPlaced(this, WindowPlacement::Screen);
    } else
        setWindowState(Qt::WindowMaximized);
}

void LongLivedWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        FormShow();
    ShowLabelsAsPlainText(this);
}

void LongLivedWindow::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    FormClose();
}

FreshWindow::FreshWindow(QWidget* owner, WindowPlacement placement) : QDialog(owner, FixedWindowFlags)
{
    setModal(true);
    KeepPlaced(this, placement);
}

void FreshWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
    ShowLabelsAsPlainText(this);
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
}

void KeepPlaced(QWidget* window, WindowPlacement placement) { new Placer(window, placement); }

void PaintVerticalGradient(QWidget* widget, const QColor& top, const QColor& bottom)
{
    QPainter painter(widget);
    QLinearGradient gradient(0, 0, 0, widget->height());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    painter.fillRect(widget->rect(), gradient);
}

void ShowLabelsAsPlainText(QWidget* window)
{
    // A label left to guess would read "<s>RSS</s>" typed as a tax code filter,
    // or a description held in a file, as markup and show something else.
    for (QLabel* label : window->findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
}
