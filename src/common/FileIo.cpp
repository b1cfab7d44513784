/*
 * Reads and writes a whole byte range at an offset by looping pread and pwrite over what is still
 * left, retrying on EINTR, and wraps fdatasync and a folder's fsync with the same retry. A read
 * that stops short returns the count it reached at end of file.
 */
#include "common/FileIo.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace FileIo {

qint64 ReadAt(int fd, char* into, qint64 size, qint64 offset)
{
    qint64 got = 0;
    while (got < size) {
        const ssize_t n = ::pread(fd, into + got, size_t(size - got), off_t(offset + got));
        // An interrupted call moved no bytes, so the same offset is tried again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        got += n;
    }
    return got;
}

bool WriteAllAt(int fd, const char* bytes, qint64 size, qint64 offset, qint64* done)
{
    qint64 at = 0;
    while (at < size) {
        const ssize_t n = ::pwrite(fd, bytes + at, size_t(size - at), off_t(offset + at));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A zero-byte write sets no errno, so ENOSPC gives the caller a reason.
            if (n == 0)
                errno = ENOSPC;
            if (done)
                *done = at;
            return false;
        }
        at += n;
    }
    if (done)
        *done = at;
    return true;
}

bool SyncData(int fd)
{
    int rc;
    do
        rc = ::fdatasync(fd);
    while (rc != 0 && errno == EINTR);
    return rc == 0;
}

bool SyncFolder(const QByteArray& folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    int rc;
    do
        rc = ::fsync(fd);
    while (rc != 0 && errno == EINTR);
    // close may overwrite errno, so the fsync's reason is saved and restored around it.
    const int error = errno;
    ::close(fd);
    errno = error;
    return rc == 0;
}

} // namespace FileIo
