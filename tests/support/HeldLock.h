#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QString>

// Another program's save in progress: an exclusive lock on a whole record file,
// as a save takes it.

// Where a lock on the archive is held while the test saves.
enum class Holder { OtherHandleHere, OtherProgram };

// Holds an exclusive lock on the whole file until destroyed: an
// open-file-description lock on a handle of its own, or a classic lock taken
// by a forked child that keeps it until told to go.
class HeldLock
{
public:
    HeldLock(const QString& path, Holder holder)
    {
        m_fd = open(path.toLocal8Bit().constData(), O_RDWR);
        struct flock lock = {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        if (holder == Holder::OtherHandleHere) {
            m_held = m_fd >= 0 && fcntl(m_fd, F_OFD_SETLK, &lock) == 0;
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
            const char ok = fcntl(m_fd, F_SETLK, &lock) == 0 ? 1 : 0;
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

