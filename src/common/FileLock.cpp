#include "common/FileLock.h"

#include <algorithm>
#include <cerrno>
#include <thread>

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

namespace {

// Where no waiting in the kernel can be had, the lock is asked for again
// and again, first often, then every so often.
constexpr std::chrono::microseconds kFirstPoll{200};
constexpr std::chrono::microseconds kLongestPoll{10000};
// A wait in the kernel is woken this often to see whether it has lasted too
// long; a wake that falls just before the wait begins is followed by another.
constexpr long kWakeNs = 5'000'000;

bool heldByAnother(int error) { return error == EACCES || error == EAGAIN || error == EINTR; }

// The signal that wakes a lock wait, caught by a handler that does nothing so
// that the waiting call returns EINTR; 0 where none can be had.
int wakeSignal()
{
    static const int signal = [] {
        const int s = SIGRTMIN + 3;
        if (s > SIGRTMAX)
            return 0;
        struct sigaction action = {};
        action.sa_handler = [](int) {};
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0; // no restart: the wait must come back
        return ::sigaction(s, &action, nullptr) == 0 ? s : 0;
    }();
    return signal;
}

// Wakes this thread every few milliseconds while it lives, with the wake
// signal let through.
class WakeTimer
{
public:
    WakeTimer()
    {
        const int signal = wakeSignal();
        if (signal == 0)
            return;
        sigset_t wake;
        sigemptyset(&wake);
        sigaddset(&wake, signal);
        if (::pthread_sigmask(SIG_UNBLOCK, &wake, &m_mask) != 0)
            return;
        m_masked = true;
        struct sigevent event = {};
        event.sigev_notify = SIGEV_THREAD_ID;
        event.sigev_signo = signal;
        event._sigev_un._tid = pid_t(::syscall(SYS_gettid));
        if (::timer_create(CLOCK_MONOTONIC, &event, &m_timer) != 0)
            return;
        struct itimerspec every = {};
        every.it_interval.tv_nsec = kWakeNs;
        every.it_value.tv_nsec = kWakeNs;
        if (::timer_settime(m_timer, 0, &every, nullptr) != 0) {
            ::timer_delete(m_timer);
            return;
        }
        m_running = true;
    }
    ~WakeTimer()
    {
        if (m_running)
            ::timer_delete(m_timer);
        if (m_masked)
            ::pthread_sigmask(SIG_SETMASK, &m_mask, nullptr);
    }
    WakeTimer(const WakeTimer&) = delete;
    WakeTimer& operator=(const WakeTimer&) = delete;

    bool running() const { return m_running; }

private:
    timer_t m_timer{};
    sigset_t m_mask{};
    bool m_masked = false;
    bool m_running = false;
};

int setLock(int fd, int& command, short type, off_t start, off_t length, bool waiting)
{
    struct flock lock = {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = start;
    lock.l_len = length;
    while (true) {
#ifdef F_OFD_SETLK
        const int call = !waiting ? command : command == F_OFD_SETLK ? F_OFD_SETLKW : F_SETLKW;
#else
        const int call = waiting ? F_SETLKW : F_SETLK;
#endif
        if (::fcntl(fd, call, &lock) == 0)
            return 0;
#ifdef F_OFD_SETLK
        if (errno == EINVAL && command == F_OFD_SETLK) {
            command = F_SETLK;
            continue;
        }
#endif
        return errno;
    }
}

std::atomic<LockWaitWatcher*> waitWatcher{nullptr};

// Tells the watcher of a wait from its beginning to however it ends.
class WatchedWait
{
public:
    WatchedWait() : m_watcher(waitWatcher.load())
    {
        if (m_watcher)
            m_watcher->WaitBegins();
    }
    ~WatchedWait()
    {
        if (m_watcher)
            m_watcher->WaitEnds();
    }
    WatchedWait(const WatchedWait&) = delete;
    WatchedWait& operator=(const WatchedWait&) = delete;

private:
    LockWaitWatcher* const m_watcher;
};

std::atomic<qint64>& actionWaitNs()
{
    static std::atomic<qint64> ns{std::chrono::nanoseconds(std::chrono::seconds(3)).count()};
    return ns;
}

} // namespace

std::chrono::nanoseconds LockWait::ActionWait() { return std::chrono::nanoseconds(actionWaitNs().load()); }

void LockWait::SetActionWait(std::chrono::nanoseconds total) { actionWaitNs() = total.count(); }

void WatchLockWaits(LockWaitWatcher* watcher) { waitWatcher = watcher; }

int FirstLockCommand()
{
#ifdef F_OFD_SETLK
    return F_OFD_SETLK;
#else
    return F_SETLK;
#endif
}

int TryLockBytes(int fd, int& command, short type, off_t start, off_t length)
{
    return setLock(fd, command, type, start, length, false);
}

LockResult LockBytes(int fd, int& command, short type, off_t start, off_t length, LockWait& wait)
{
    int error = TryLockBytes(fd, command, type, start, length);
    if (error == 0)
        return {LockResult::Taken};
    // Anything but another holder will not change by waiting.
    if (!heldByAnother(error))
        return {LockResult::NotLocked, error};
    const WatchedWait watched;
    const WakeTimer timer;
    auto poll = std::chrono::duration_cast<std::chrono::nanoseconds>(kFirstPoll);
    while (true) {
        const auto began = std::chrono::steady_clock::now();
        if (timer.running()) {
            error = setLock(fd, command, type, start, length, true);
        } else {
            std::this_thread::sleep_for(poll);
            poll = std::min<std::chrono::nanoseconds>(poll * 2, kLongestPoll);
            error = TryLockBytes(fd, command, type, start, length);
        }
        if (error == 0)
            return {LockResult::Taken};
        // EDEADLK: the kernel sees a cycle among classic locks; the other
        // side gives up in time, so it is waited out as any holder.
        if (!heldByAnother(error) && error != EDEADLK)
            return {LockResult::NotLocked, error};
        const qint64 spent = std::chrono::nanoseconds(std::chrono::steady_clock::now() - began).count();
        if (wait.leftNs.fetch_sub(spent) - spent <= 0) {
            wait.leftNs.store(0);
            return {LockResult::HeldTooLong, error};
        }
    }
}

void UnlockBytes(int fd, int command, off_t start, off_t length)
{
    struct flock lock = {};
    lock.l_type = F_UNLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = start;
    lock.l_len = length;
    ::fcntl(fd, command, &lock);
}

bool HeldByAnother(int error) { return error == EACCES || error == EAGAIN; }

std::optional<off_t> HeldFrom(int fd, int command, short type, off_t start, off_t length)
{
    struct flock lock = {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = start;
    lock.l_len = length;
#ifdef F_OFD_GETLK
    const int call = command == F_OFD_SETLK ? F_OFD_GETLK : F_GETLK;
#else
    const int call = F_GETLK;
    (void)command;
#endif
    if (::fcntl(fd, call, &lock) != 0 || lock.l_type == F_UNLCK)
        return std::nullopt;
    return lock.l_start;
}
