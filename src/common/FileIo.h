#pragma once

#include <QByteArray>
#include <QtGlobal>

// Whole reads and writes at an offset, retried where the system does part of
// them or is interrupted, and the syncs that put a file's data, or a folder's
// names, on disk: what the record files and the password store share.
namespace FileIo {

// How many of `size` bytes at `offset` were there, or -1.
qint64 ReadAt(int fd, char* into, qint64 size, qint64 offset);
// `done` gets how many were written, also on a failure (errno then says why).
bool WriteAllAt(int fd, const char* bytes, qint64 size, qint64 offset, qint64* done = nullptr);
bool SyncData(int fd);
// A name made or replaced in a folder is on disk only once the folder is.
bool SyncFolder(const QByteArray& folder);

} // namespace FileIo
