#include "common/InputGuard.h"

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QList>
#include <QThread>
#include <QWindow>

// The queue of what the window system has handed the program and the
// program has not yet handled: no public interface reaches it.
#include <qpa/qwindowsysteminterface_p.h>

#include "common/FileLock.h"

namespace {

using QueuedEvent = QWindowSystemInterfacePrivate::WindowSystemEvent;

// Clicks, keys, the wheel, touches and pens, context-menu requests and a
// close from the window manager. The pointer entering or leaving a window is
// kept: it does nothing, and dropping it would leave the windows wrong about
// where the pointer is.
bool GivenByUser(const QueuedEvent& event)
{
    switch (event.type) {
    case QWindowSystemInterfacePrivate::Close:
    case QWindowSystemInterfacePrivate::Mouse:
    case QWindowSystemInterfacePrivate::Wheel:
    case QWindowSystemInterfacePrivate::Key:
    case QWindowSystemInterfacePrivate::Touch:
    case QWindowSystemInterfacePrivate::Tablet:
    case QWindowSystemInterfacePrivate::TabletEnterProximity:
    case QWindowSystemInterfacePrivate::TabletLeaveProximity:
    case QWindowSystemInterfacePrivate::ContextMenu:
    case QWindowSystemInterfacePrivate::EnterWhatsThisMode:
#ifndef QT_NO_GESTURES
    case QWindowSystemInterfacePrivate::Gesture:
#endif
        return true;
    default:
        return false;
    }
}

// Drops what the user gave and keeps the rest in its order. The queue locks
// itself at each step; what the window system adds meanwhile goes after what
// is put back, where it belongs.
void DropQueuedInput()
{
    auto& queue = QWindowSystemInterfacePrivate::windowSystemEventQueue;
    QList<QueuedEvent*> kept;
    while (QueuedEvent* event = queue.takeFirstOrReturnNull()) {
        if (GivenByUser(*event))
            delete event;
        else
            kept.append(event);
    }
    for (auto it = kept.rbegin(); it != kept.rend(); ++it)
        queue.prepend(*it);
}

bool OnWindowThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return qobject_cast<const QGuiApplication*>(app) && QThread::currentThread() == app->thread();
}

class WindowWaits final : public LockWaitWatcher
{
public:
    void WaitBegins() override
    {
        // A thread reading part of a file waits too, but only the window
        // thread may change the cursor; it is busy with that read meanwhile.
        if (OnWindowThread())
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }

    void WaitEnds() override
    {
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            return;
        DropQueuedInput();
        if (OnWindowThread())
            QGuiApplication::restoreOverrideCursor();
    }
};

bool IsInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::ContextMenu:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

// The window system hands input to the window it was given to even when
// the program has hidden that window since.
class HiddenWindowInput final : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!event->spontaneous() || !IsInput(event->type()) || !watched->isWindowType())
            return false;
        return !static_cast<const QWindow*>(watched)->isVisible();
    }
};

WindowWaits windowWaits;
HiddenWindowInput* hiddenWindowInput = nullptr;

} // namespace

void StartInputGuard()
{
    WatchLockWaits(&windowWaits);
    if (!hiddenWindowInput && QCoreApplication::instance()) {
        hiddenWindowInput = new HiddenWindowInput;
        QCoreApplication::instance()->installEventFilter(hiddenWindowInput);
    }
}

void StopInputGuard()
{
    WatchLockWaits(nullptr);
    delete hiddenWindowInput; // an object's destruction removes its filters
    hiddenWindowInput = nullptr;
}
