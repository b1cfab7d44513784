#pragma once

#include <chrono>
#include <initializer_list>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QString>

#include "common/FileLock.h"
#include "common/RecordFileSeam.h"

// Another program's save in progress, stuck: exclusive locks on a record file.

// Bytes [start, start + length) of a file; a length of 0 reaches to any end.
struct LockedBytes
{
    off_t start;
    off_t length;
};

// What a save holds while it writes record `index` of `recordSize` bytes: the
// saves' queue and the record.
inline std::vector<LockedBytes> SaveUnderWay(qint64 index, int recordSize)
{
    return {{off_t(kSaveQueueByte), 1}, {off_t(index * recordSize), off_t(recordSize)}};
}

// Where a lock on the archive is held while the test saves.
enum class Holder { OtherHandleHere, OtherProgram };

// Holds exclusive locks on `bytes` of the file (the whole file by default)
// until destroyed: open-file-description locks on a handle of its own, or
// classic locks taken by a forked child that keeps them until told to go.
class HeldLock
{
public:
    HeldLock(const QString& path, Holder holder, const std::vector<LockedBytes>& bytes = {{0, 0}})
    {
        m_fd = open(path.toLocal8Bit().constData(), O_RDWR);
        const auto lockAll = [&](int command) {
            for (const LockedBytes& b : bytes) {
                struct flock lock = {};
                lock.l_type = F_WRLCK;
                lock.l_whence = SEEK_SET;
                lock.l_start = b.start;
                lock.l_len = b.length;
                if (fcntl(m_fd, command, &lock) != 0)
                    return false;
            }
            return true;
        };
        if (holder == Holder::OtherHandleHere) {
            m_held = m_fd >= 0 && lockAll(F_OFD_SETLK);
            return;
        }
        int locked[2];
        int release[2];
        if (pipe(locked) != 0 || pipe(release) != 0)
            return;
        m_child = fork();
        if (m_child == 0) {
            close(locked[0]);
            close(release[1]);
            const char ok = lockAll(F_SETLK) ? 1 : 0;
            if (write(locked[1], &ok, 1) != 1)
                _exit(1);
            char end = 0;
            const ssize_t ignored = read(release[0], &end, 1); // returns when the parent closes its end
            (void)ignored;
            _exit(0);
        }
        close(locked[1]);
        close(release[0]);
        m_release = release[1];
        char ok = 0;
        m_held = m_child > 0 && read(locked[0], &ok, 1) == 1 && ok == 1;
        close(locked[0]);
    }
    ~HeldLock()
    {
        if (m_release >= 0)
            close(m_release);
        if (m_child > 0)
            waitpid(m_child, nullptr, 0);
        if (m_fd >= 0)
            close(m_fd);
    }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

    bool held() const { return m_held; }

private:
    int m_fd = -1;
    int m_release = -1;
    pid_t m_child = -1;
    bool m_held = false;
};


// The wait for other programs' locks cut short while it lives (50 ms unless
// told), so that what gives up after the wait does so at once, and what would
// wait fails; the 3 s again afterwards.
class ShortLockWait
{
public:
    explicit ShortLockWait(std::chrono::milliseconds wait = std::chrono::milliseconds(50))
    {
        LockWait::SetActionWait(wait);
    }
    ~ShortLockWait() { LockWait::SetActionWait(std::chrono::seconds(3)); }
    ShortLockWait(const ShortLockWait&) = delete;
    ShortLockWait& operator=(const ShortLockWait&) = delete;
};
