#pragma once

#include <atomic>
#include <chrono>
#include <optional>

#include <sys/types.h>

#include <QtGlobal>

// Byte-range locks on an open file, as the record files and the password
// store take them to share a folder with other copies of the program.
//
// Open-file-description locks belong to the open file, not to the process:
// closing another handle on the same file cannot drop them, and two handles
// conflict even within one process. A kernel without them (before Linux
// 3.15) gets the classic per-process locks, which conflict with them where
// both exist; `command` starts as FirstLockCommand() and is switched over for
// the handle the first time the kernel refuses the newer kind.

// How long an action may wait in all for other programs' locks: they hold them
// for a few milliseconds, and one that keeps an action waiting longer is
// stuck, so the action is given up rather than the window left hanging.
struct LockWait
{
    explicit LockWait(std::chrono::nanoseconds total = ActionWait()) : leftNs(total.count()) {}
    std::atomic<qint64> leftNs;

    // 3 seconds; tests that hold a lock on purpose shorten it, so that what
    // gives up after the wait does so at once.
    static std::chrono::nanoseconds ActionWait();
    static void SetActionWait(std::chrono::nanoseconds total);
};

// Told when an action starts and stops waiting for another program's lock,
// on the thread that waits: the windows show the busy cursor meanwhile and
// drop what the user clicked or typed, which would otherwise run once the
// wait is over, on whatever the action left on screen. A lock had at the
// first try tells nothing. Both calls must return at once and not throw.
class LockWaitWatcher
{
public:
    virtual ~LockWaitWatcher() = default;
    virtual void WaitBegins() = 0;
    virtual void WaitEnds() = 0;
};

// The one watcher of every wait; nullptr for none (the default).
void WatchLockWaits(LockWaitWatcher* watcher);

int FirstLockCommand();

// One try, without waiting: 0, or the error the system gave.
int TryLockBytes(int fd, int& command, short type, off_t start, off_t length);

struct LockResult
{
    enum Outcome {
        Taken,
        HeldTooLong, // another holder kept it past what was left of the wait
        NotLocked,   // the system refused it otherwise (`error`): no locks on this file system, say
    };
    Outcome outcome;
    int error = 0;
};

// Takes the lock, waiting for another holder within what is left of `wait`,
// and takes the time waited from it. The wait is in the kernel where it can
// be: the lock then goes to the waiter as soon as it is let go, where asking
// again and again could miss every moment between the saves of a program
// that saves without pause.
LockResult LockBytes(int fd, int& command, short type, off_t start, off_t length, LockWait& wait);

void UnlockBytes(int fd, int command, off_t start, off_t length);

// Whether `error` from a try means that another holder has the bytes.
bool HeldByAnother(int error);

// Where the lock that keeps a lock of `type` off the bytes begins, when one
// does now; found without waiting.
std::optional<off_t> HeldFrom(int fd, int command, short type, off_t start, off_t length);
