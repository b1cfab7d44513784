#include "common/InputGuard.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QList>
#include <QThread>
#include <QWindow>

// The queue of what the window system has handed the program and the
// program has not yet handled: no public interface reaches it.
#include <qpa/qwindowsysteminterface_p.h>

#include <xcb/xcb.h>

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

// X11: the window system's own connection holds what the user gave during the
// wait until the program next reads it, after the wait: Qt's queue is still
// empty when the wait ends. The end of the wait is marked by a message the
// program sends itself through the X server, which puts it after everything
// the user gave until then; input is dropped until the mark comes back.
class X11Input final : public QAbstractNativeEventFilter
{
public:
    explicit X11Input(xcb_connection_t* connection) : m_connection(connection)
    {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        m_window = xcb_generate_id(connection);
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        m_xinput = extensionOpcode("XInputExtension");
        m_protocols = atom("WM_PROTOCOLS");
        m_deleteWindow = atom("WM_DELETE_WINDOW");
    }
    ~X11Input() override { xcb_destroy_window(m_connection, m_window); xcb_flush(m_connection); }

    // The end of a wait, from any thread: the connection is thread-safe.
    void markEndOfWait()
    {
        xcb_client_message_event_t mark = {};
        mark.response_type = XCB_CLIENT_MESSAGE;
        mark.format = 32;
        mark.window = m_window;
        mark.type = XCB_ATOM_INTEGER;
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            ++m_marks;
            m_since = std::chrono::steady_clock::now();
        }
        xcb_send_event(m_connection, 0, m_window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&mark));
        xcb_flush(m_connection);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        const std::uint8_t type = event->response_type & 0x7f;
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (type == XCB_CLIENT_MESSAGE && reinterpret_cast<const xcb_client_message_event_t*>(event)->window == m_window) {
            if (m_marks > 0)
                --m_marks;
            return true;
        }
        if (m_marks == 0)
            return false;
        // A mark that never comes back (the server lost it) must not cost the
        // user every click from then on.
        if (std::chrono::steady_clock::now() - m_since > kLongestMarkTrip) {
            m_marks = 0;
            return false;
        }
        return isInput(event, type);
    }

private:
    static constexpr std::chrono::seconds kLongestMarkTrip{5};

    bool isInput(const xcb_generic_event_t* event, std::uint8_t type) const
    {
        switch (type) {
        case XCB_KEY_PRESS:
        case XCB_KEY_RELEASE:
        case XCB_BUTTON_PRESS:
        case XCB_BUTTON_RELEASE:
        case XCB_MOTION_NOTIFY:
            return true;
        case XCB_CLIENT_MESSAGE: {
            // The close button of the window's title bar.
            const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
            return message->format == 32 && message->type == m_protocols && message->data.data32[0] == m_deleteWindow;
        }
        case XCB_GE_GENERIC: {
            const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
            if (m_xinput < 0 || generic->extension != m_xinput)
                return false;
            // XInput 2: key press and release, button press and release,
            // motion, touch begin, update and end.
            switch (generic->event_type) {
            case 2: case 3: case 4: case 5: case 6: case 18: case 19: case 20:
                return true;
            default:
                return false;
            }
        }
        default:
            return false;
        }
    }

    int extensionOpcode(const char* name) const
    {
        xcb_query_extension_reply_t* reply = xcb_query_extension_reply(
            m_connection, xcb_query_extension(m_connection, std::uint16_t(std::strlen(name)), name), nullptr);
        const int opcode = reply && reply->present ? reply->major_opcode : -1;
        std::free(reply);
        return opcode;
    }

    xcb_atom_t atom(const char* name) const
    {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, std::uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return found;
    }

    xcb_connection_t* const m_connection;
    xcb_window_t m_window = 0;
    int m_xinput = -1;
    xcb_atom_t m_protocols = XCB_ATOM_NONE;
    xcb_atom_t m_deleteWindow = XCB_ATOM_NONE;
    std::mutex m_mutex;
    int m_marks = 0;
    std::chrono::steady_clock::time_point m_since;
};

X11Input* x11Input = nullptr;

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
        if (x11Input)
            x11Input->markEndOfWait();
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
    if (!x11Input) {
        const auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
        // The offscreen platform answers too, without a connection.
        const auto* x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        if (xcb_connection_t* connection = x11 ? x11->connection() : nullptr) {
            x11Input = new X11Input(connection);
            QCoreApplication::instance()->installNativeEventFilter(x11Input);
        }
    }
    WatchLockWaits(&windowWaits);
    if (!hiddenWindowInput && QCoreApplication::instance()) {
        hiddenWindowInput = new HiddenWindowInput;
        QCoreApplication::instance()->installEventFilter(hiddenWindowInput);
    }
}

void StopInputGuard()
{
    WatchLockWaits(nullptr);
    delete x11Input; // a filter's destruction removes it
    x11Input = nullptr;
    delete hiddenWindowInput; // an object's destruction removes its filters
    hiddenWindowInput = nullptr;
}
