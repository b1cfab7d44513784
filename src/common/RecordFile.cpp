#include "common/RecordFile.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <limits>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include "common/RecordLayout.h"

namespace {

// A scan starts with a small block, so that showing one record reads little,
// and doubles it while the reads stay sequential. Larger blocks read no
// faster, and a large file is scanned through several handles at once, each
// holding a block of its own.
constexpr qint64 kFirstBlockBytes = 64 * 1024;
constexpr qint64 kLargestBlockBytes = 256 * 1024;

// Another program's save holds its lock for a few milliseconds; one that holds
// it longer than this is stuck, and the save is given up rather than the
// window left hanging.
constexpr std::chrono::milliseconds kLockWait{3000};
constexpr std::chrono::milliseconds kLockPoll{10};

// An exclusive lock on the whole file, without waiting. Open-file-description
// locks belong to the open file, not to the process: closing another handle on
// the same file (a list being read, in this program) cannot drop them, and two
// handles conflict even within one process. They conflict with the classic
// per-process locks too, and network file systems that honour locks honour
// both. A kernel without them (before Linux 3.15) gets the classic lock.
bool tryLockWhole(int fd, int& command)
{
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0; // to the end, however far the file grows
    if (::fcntl(fd, command, &lock) == 0)
        return true;
#ifdef F_OFD_SETLK
    if (errno == EINVAL && command == F_OFD_SETLK) {
        command = F_SETLK;
        return tryLockWhole(fd, command);
    }
#endif
    return false;
}

} // namespace

struct RecordFile::Impl
{
    QFile file;
    qint64 recordSize = 0;
    qint64 index = 0;
    // Known from the open and kept up to date by our own writes, so that a
    // loop asking AtEnd before every Read costs no system call.
    qint64 fileSize = 0;

    // Read-ahead: whole records [blockFirst, blockFirst + blockRecords) as they
    // were in the file when read. Any write of ours drops it.
    QByteArray block;
    qint64 blockFirst = 0;
    qint64 blockRecords = 0;
    qint64 blockBytes = 0;

    [[noreturn]] void fail(const char* what) const
    {
        throw IoError(std::string(what) + ": " + file.fileName().toStdString() + ": "
                      + file.errorString().toStdString());
    }

    void requireOpen() const
    {
        if (!file.isOpen())
            throw IoError("record file not open");
    }

    qint64 byteOffset(qint64 record) const
    {
        if (record >= std::numeric_limits<qint64>::max() / recordSize)
            throw IoError("record index out of range");
        return record * recordSize;
    }

    // The record's bytes at `offset` as they are on disk, read-ahead or not.
    void readAt(qint64 offset, char* into)
    {
        const qint64 record = offset / recordSize;
        if (record >= blockFirst && record < blockFirst + blockRecords) {
            std::memcpy(into, block.constData() + (record - blockFirst) * recordSize, size_t(recordSize));
            return;
        }
        if (!file.seek(offset))
            fail("cannot seek");
        qint64 got = 0;
        while (got < recordSize) {
            const qint64 n = file.read(into + got, recordSize - got);
            if (n <= 0)
                fail("cannot read the record to be overwritten");
            got += n;
        }
    }

    // Puts back the first `count` old bytes at `offset`: exactly the bytes a
    // failed write changed, so the same limit that stopped it lets them back.
    void restore(qint64 offset, const char* old, qint64 count)
    {
        if (!file.seek(offset))
            return;
        qint64 done = 0;
        while (done < count) {
            const qint64 n = file.write(old + done, count - done);
            if (n <= 0)
                return;
            done += n;
        }
    }

    void dropBlock()
    {
        blockFirst = 0;
        blockRecords = 0;
        blockBytes = 0;
    }

    void fillBlock()
    {
        const bool sequential = blockRecords > 0 && index == blockFirst + blockRecords;
        blockBytes = sequential ? qMin(blockBytes * 2, kLargestBlockBytes) : kFirstBlockBytes;
        const qint64 records = qMax<qint64>(1, blockBytes / recordSize);
        const qint64 wanted = records * recordSize;
        if (block.size() < wanted)
            block.resize(wanted);

        blockRecords = 0;
        if (!file.seek(byteOffset(index)))
            fail("cannot seek");
        qint64 got = 0;
        while (got < wanted) {
            const qint64 n = file.read(block.data() + got, wanted - got);
            if (n < 0)
                fail("cannot read");
            if (n == 0)
                break;
            got += n;
        }
        // A partial record at the end of the file is never handed out.
        if (got < recordSize)
            throw IoError("no whole record at index " + std::to_string(index) + ": "
                          + file.fileName().toStdString());
        blockFirst = index;
        blockRecords = got / recordSize;
    }
};

RecordFile::RecordFile()
    : d(std::make_unique<Impl>())
{
}

RecordFile::~RecordFile() = default;

void RecordFile::OpenOrCreate(const QString& path, int recordSize)
{
    if (d->file.isOpen())
        d->file.close();
    d->dropBlock();
    d->index = 0;
    d->fileSize = 0;
    if (recordSize <= 0)
        throw IoError("invalid record size");
    d->recordSize = recordSize;

    // We do our own buffering; Qt's would only add a copy.
    constexpr QIODevice::OpenMode mode = QIODevice::ReadWrite | QIODevice::Unbuffered;
    d->file.setFileName(path);
    if (!d->file.open(mode | QIODevice::ExistingOnly)) {
        // Only a missing file may be created. One that exists but would not
        // open is a failure, and is left exactly as it is.
        // Another program may create it at any moment, before the look or
        // after it: then it is opened as it stands.
        const QFileInfo info(path);
        const bool present = info.exists() || info.isSymLink();
        const bool created = !present && d->file.open(mode | QIODevice::NewOnly);
        if (!created && !d->file.open(mode | QIODevice::ExistingOnly))
            d->fail(present ? "cannot open" : "cannot create");
    }
    d->fileSize = d->file.size();
}

void RecordFile::LockForWriting()
{
    d->requireOpen();
    const int fd = d->file.handle();
#ifdef F_OFD_SETLK
    int command = F_OFD_SETLK;
#else
    int command = F_SETLK;
#endif
    const auto giveUp = std::chrono::steady_clock::now() + kLockWait;
    while (!tryLockWhole(fd, command)) {
        const int error = errno;
        // Held by another: wait for it. Anything else (no locks on this file
        // system) will not change by waiting.
        const bool held = error == EACCES || error == EAGAIN || error == EINTR;
        if (!held || std::chrono::steady_clock::now() >= giveUp)
            throw IoError("cannot lock: " + d->file.fileName().toStdString() + ": " + std::strerror(error));
        std::this_thread::sleep_for(kLockPoll);
    }
    // Another program may have appended since the file was opened.
    struct stat info = {};
    if (::fstat(fd, &info) != 0)
        throw IoError("cannot read the size: " + d->file.fileName().toStdString() + ": " + std::strerror(errno));
    d->dropBlock();
    d->fileSize = info.st_size;
}

qint64 RecordFile::Count() const
{
    d->requireOpen();
    return d->fileSize / d->recordSize;
}

void RecordFile::Seek(qint64 index)
{
    d->requireOpen();
    if (index < 0)
        throw IoError("negative record index");
    d->index = index;
}

void RecordFile::Read(Record& record)
{
    if (record.size() != d->recordSize)
        throw IoError("record buffer of the wrong size");
    Read(record.data());
}

void RecordFile::Read(char* buffer)
{
    d->requireOpen();
    if (d->index < d->blockFirst || d->index >= d->blockFirst + d->blockRecords)
        d->fillBlock();
    std::memcpy(buffer, d->block.constData() + (d->index - d->blockFirst) * d->recordSize,
                size_t(d->recordSize));
    ++d->index;
}

void RecordFile::ReadInPlace(Record& record)
{
    if (record.size() != d->recordSize)
        throw IoError("record buffer of the wrong size");
    d->requireOpen();
    if (d->index < d->blockFirst || d->index >= d->blockFirst + d->blockRecords)
        d->fillBlock();
    record.showBytes(d->block.constData() + (d->index - d->blockFirst) * d->recordSize);
    ++d->index;
}

void RecordFile::Write(const Record& record)
{
    if (record.size() != d->recordSize)
        throw IoError("record buffer of the wrong size");
    Write(record.data());
}

void RecordFile::Write(const char* buffer)
{
    d->requireOpen();
    // Writing past the end would leave a hole that reads back as empty records.
    if (d->index > Count())
        throw IoError("record index past the end of the file");
    const qint64 offset = d->byteOffset(d->index);
    // Overwriting a record keeps its old bytes until the new ones are all on
    // disk: a write that stops part-way puts back what it changed, so the
    // record is either the new one whole or the old one. An append that stops
    // short leaves a partial tail, which is never counted and which the next
    // append writes over.
    QByteArray old;
    if (d->index < Count()) {
        old.resize(d->recordSize);
        d->readAt(offset, old.data());
    }
    d->dropBlock();
    if (!d->file.seek(offset))
        d->fail("cannot seek");
    qint64 done = 0;
    while (done < d->recordSize) {
        const qint64 n = d->file.write(buffer + done, d->recordSize - done);
        if (n <= 0) {
            const std::string why = d->file.errorString().toStdString();
            if (!old.isEmpty() && done > 0)
                d->restore(offset, old.constData(), done);
            throw IoError("cannot write: " + d->file.fileName().toStdString() + ": " + why);
        }
        done += n;
    }
    d->fileSize = qMax(d->fileSize, offset + d->recordSize);
    ++d->index;
}

qint64 RecordFile::Position() const
{
    d->requireOpen();
    return d->index;
}

bool RecordFile::AtEnd() const
{
    return Position() >= Count();
}

void RecordFile::Close()
{
    d->dropBlock();
    d->block = QByteArray();   // the handle outlives the action; the block need not
    if (!d->file.isOpen())
        return;
    d->file.close();
    if (d->file.error() != QFileDevice::NoError)
        d->fail("cannot close");
}

bool RecordFile::IsOpen() const
{
    return d->file.isOpen();
}
