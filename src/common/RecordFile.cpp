#include "common/RecordFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QFileInfo>

#include "common/FileLock.h"
#include "common/RecordFileSeam.h"
#include "common/RecordLayout.h"
#include "common/SaveJournal.h"

namespace {

// A scan starts with a small block, so that showing one record reads little,
// and doubles it while the reads stay sequential. Larger blocks read no
// faster, and a large file is scanned through several handles at once, each
// holding a block of its own.
constexpr qint64 kFirstBlockBytes = 64 * 1024;
constexpr qint64 kLargestBlockBytes = 256 * 1024;

constexpr off_t kQueueByte = off_t(kSaveQueueByte);

// A path replaced again each time it is opened is given up on.
constexpr int kMostReopens = 100;

SaveStepHook& stepHook()
{
    static SaveStepHook hook;
    return hook;
}

[[noreturn]] void failWith(const std::string& what, const std::string& path, int error)
{
    throw IoError(what + ": " + path + ": " + std::strerror(error));
}

std::string local(const QString& path) { return path.toLocal8Bit().toStdString(); }

bool writeAllAt(int fd, const char* bytes, qint64 size, qint64 offset, qint64* done = nullptr)
{
    qint64 at = 0;
    while (at < size) {
        const ssize_t n = ::pwrite(fd, bytes + at, size_t(size - at), off_t(offset + at));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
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

// Reads up to `size` bytes at `offset`; how many were there, or -1.
qint64 readAt(int fd, char* into, qint64 size, qint64 offset)
{
    qint64 got = 0;
    while (got < size) {
        const ssize_t n = ::pread(fd, into + got, size_t(size - got), off_t(offset + got));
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

bool syncData(int fd)
{
    int rc;
    do
        rc = ::fdatasync(fd);
    while (rc != 0 && errno == EINTR);
    return rc == 0;
}

// A new name in a folder is on disk only once the folder is.
bool syncFolderOf(const QString& path)
{
    const QByteArray folder = QFileInfo(path).absolutePath().toLocal8Bit();
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

struct Identity
{
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const Identity&) const = default;
};

std::optional<Identity> identityAt(const QString& path)
{
    struct stat info = {};
    if (::stat(path.toLocal8Bit().constData(), &info) != 0)
        return std::nullopt;
    return Identity{info.st_dev, info.st_ino};
}

} // namespace

struct RecordFile::Impl
{
    int fd = -1;
    QString path;        // as opened; a save checks that it still names the file
    // The journal, beside the file the path resolves to, named in the
    // system's encoding once, with its folder held open: a scan looks for it
    // at every block.
    QByteArray journalName;
    QByteArray journalLeaf;
    int folderFd = -1;
    qint64 recordSize = 0;
    qint64 index = 0;
    // Known from the open and kept up to date by our own writes, so that a
    // loop asking AtEnd before every Read costs no system call.
    qint64 fileSize = 0;
    qint64 readLimit = -1;
    bool writable = false;
    Identity self; // of the open file, which never changes

    // The waiting the action may still do for other programs' locks, shared
    // with the files a scan reads its parts through.
    std::shared_ptr<LockWait> wait;
    int lockCommand = FirstLockCommand();
    bool readLocks = true; // false once the file system said it has none
    bool queued = false;   // holds the saves' queue byte

    int journalFd = -1;
    bool journalWritable = false;

    // Read-ahead: whole records [blockFirst, blockFirst + blockRecords) as they
    // were in the file when read. Any write of ours drops it.
    QByteArray block;
    qint64 blockFirst = 0;
    qint64 blockRecords = 0;
    qint64 blockBytes = 0;

    // Writes since the last sync of their file, kept only for the step hook.
    Unsynced unsynced;

    ~Impl() { closeAll(); }

    std::string name() const { return local(path); }

    [[noreturn]] void fail(const char* what, int error = errno) const { failWith(what, name(), error); }

    void requireOpen() const
    {
        if (fd < 0)
            throw IoError("record file not open");
    }

    qint64 byteOffset(qint64 record) const
    {
        if (record >= std::numeric_limits<qint64>::max() / recordSize)
            throw IoError("record index out of range");
        return record * recordSize;
    }

    // Closes every handle; false when closing the data file reported an
    // error (what a network file system may say only then).
    bool closeAll()
    {
        if (folderFd >= 0)
            ::close(folderFd);
        folderFd = -1;
        if (journalFd >= 0)
            ::close(journalFd);
        journalFd = -1;
        journalWritable = false;
        const bool closed = fd < 0 || ::close(fd) == 0 || errno == EINTR;
        fd = -1;
        queued = false;
        return closed;
    }

    void reset()
    {
        closeAll();
        dropBlock();
        index = 0;
        fileSize = 0;
        readLimit = -1;
        unsynced = {};
    }

    // --- locks ---

    // Taken, or false where the file system has no locks; another holder
    // that keeps it too long fails the action.
    bool lock(short type, off_t start, off_t length)
    {
        const LockResult result = LockBytes(fd, lockCommand, type, start, length, *wait);
        if (result.outcome == LockResult::HeldTooLong)
            failWith("cannot lock", name(), result.error);
        return result.outcome == LockResult::Taken;
    }

    void unlock(off_t start, off_t length) { UnlockBytes(fd, lockCommand, start, length); }

    void lockForSaving(off_t start, off_t length)
    {
        if (!lock(F_WRLCK, start, length))
            failWith("cannot lock: no locks on this file system", name(), ENOLCK);
    }

    // --- the step hook ---

    void step(SaveStep s)
    {
        if (stepHook())
            stepHook()(s, unsynced);
    }

    void noteWrite(int into, qint64 offset, const char* bytes, qint64 size)
    {
        if (!stepHook())
            return;
        QByteArray before(size, '\0');
        const qint64 got = readAt(into, before.data(), size, offset);
        before.resize(qMax<qint64>(0, got));
        unsynced.writes.push_back({into, offset, before, QByteArray(bytes, size)});
    }

    void noteSync(int of)
    {
        std::erase_if(unsynced.writes, [of](const UnsyncedWrite& w) { return w.fd == of; });
        std::erase_if(unsynced.cuts, [of](const UnsyncedCut& c) { return c.fd == of; });
    }

    bool writeNoted(int into, const char* bytes, qint64 size, qint64 offset, qint64* done = nullptr)
    {
        noteWrite(into, offset, bytes, size);
        return writeAllAt(into, bytes, size, offset, done);
    }

    bool syncNoted(int of)
    {
        const bool ok = syncData(of);
        if (ok)
            noteSync(of);
        return ok;
    }

    // --- the journal ---

    // Not through a link: a journal that is the data file under another
    // name, or shares its bytes with any other file, would have the old card
    // written over whatever those bytes are.
    static constexpr int kJournalFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

    bool isJournal(const struct stat& info) const
    {
        return S_ISREG(info.st_mode) && info.st_nlink == 1 && !(Identity{info.st_dev, info.st_ino} == self);
    }

    // The journal open for reading, when there is one; a reader looks again
    // at every block, since a save may create it at any moment.
    bool openJournalForReading()
    {
        if (journalFd >= 0)
            return true;
        // Looked up in the folder held open, where it can be: one name, not
        // the whole path, at every block.
        const auto openJournal = [this](int flags) {
            return folderFd >= 0 ? ::openat(folderFd, journalLeaf.constData(), flags)
                                 : ::open(journalName.constData(), flags);
        };
        // A save opens it for writing at once, so that mending what a stopped
        // save left, or its own overwrite, needs no second open.
        int j = writable ? openJournal(kJournalFlags | O_RDWR) : -1;
        journalWritable = j >= 0;
        if (j < 0 && (errno == EACCES || errno == EROFS || errno == EPERM || !writable))
            j = openJournal(kJournalFlags | O_RDONLY);
        if (j < 0)
            return false;
        struct stat info = {};
        if (::fstat(j, &info) != 0 || !isJournal(info)) {
            ::close(j);
            journalWritable = false;
            return false;
        }
        journalFd = j;
        return true;
    }

    void openJournalForWriting()
    {
        if (journalFd >= 0 && journalWritable)
            return;
        if (journalFd >= 0)
            ::close(journalFd);
        journalFd = -1;
        const QByteArray& name8 = journalName;
        int j = ::open(name8.constData(), kJournalFlags | O_RDWR);
        bool created = false;
        if (j < 0 && errno == ENOENT) {
            j = ::open(name8.constData(), kJournalFlags | O_RDWR | O_CREAT | O_EXCL, 0666);
            created = j >= 0;
            if (j < 0 && errno == EEXIST)
                j = ::open(name8.constData(), kJournalFlags | O_RDWR);
        }
        if (j < 0)
            failWith("cannot open the journal", journalName.toStdString(), errno);
        struct stat info = {};
        if (::fstat(j, &info) != 0 || !isJournal(info)) {
            ::close(j);
            failWith("the journal is not a file of its own", journalName.toStdString(), EINVAL);
        }
        if (created && !syncFolderOf(QString::fromLocal8Bit(journalName))) {
            const int error = errno;
            ::close(j);
            failWith("cannot sync the journal's folder", journalName.toStdString(), error);
        }
        journalFd = j;
        journalWritable = true;
    }

    // The journal's entry when it is live and concerns a record of this
    // file within [first, first + count).
    std::optional<SaveJournal::Entry> liveEntry(qint64 first, qint64 count)
    {
        char header[SaveJournal::kHeaderBytes];
        if (readAt(journalFd, header, sizeof header, 0) != qint64(sizeof header))
            return std::nullopt;
        const std::optional<SaveJournal::Entry> head = SaveJournal::ReadHeader(header, sizeof header);
        if (!head || head->recordSize != recordSize || head->index < first || head->index >= first + count)
            return std::nullopt;
        // The file it names may not be this one: a copy of it put in its
        // place (a backup put back) holds the same torn record, and is mended
        // the same. Only a record torn between this journal's old and new
        // bytes, sector by sector, is ever touched, which no other file's is.
        QByteArray whole(SaveJournal::JournalBytes(head->index, recordSize), '\0');
        if (readAt(journalFd, whole.data(), whole.size(), 0) != whole.size())
            return std::nullopt;
        return SaveJournal::Parse(whole);
    }

    // Under a shared lock over the block no save is under way on any of its
    // records: a live journal that names one of them was left by a save that
    // was stopped. Where that left the record torn, the reader is shown the
    // old one, as the next save will put it back on disk.
    void mendBlock(char* bytes, qint64 first, qint64 count)
    {
        if (!openJournalForReading())
            return;
        const std::optional<SaveJournal::Entry> entry = liveEntry(first, count);
        if (!entry)
            return;
        char* record = bytes + (entry->index - first) * recordSize;
        if (SaveJournal::Compare(*entry, record) == SaveJournal::Found::Torn)
            std::memcpy(record, entry->oldBytes.constData(), size_t(recordSize));
    }

    void dropJournal()
    {
        static const char zeros[SaveJournal::kMarkBytes] = {};
        writeNoted(journalFd, zeros, sizeof zeros, SaveJournal::kMarkOffset);
    }

    // What a stopped save left: put the record back where it is torn, and
    // drop the journal. Under the queue lock, so no save is under way.
    void settleLeftover()
    {
        if (!openJournalForReading())
            return;
        char mark[SaveJournal::kMarkBytes] = {};
        if (readAt(journalFd, mark, sizeof mark, 0) != qint64(sizeof mark)
            || std::all_of(std::begin(mark), std::end(mark), [](char c) { return c == 0; }))
            return;
        openJournalForWriting();
        const std::optional<SaveJournal::Entry> entry = liveEntry(0, fileSize / recordSize);
        if (!entry) {
            // Torn by a power cut while it was written (the record was never
            // reached), or about another file or a record no longer there:
            // nothing of this file to mend.
            dropJournal();
            return;
        }
        const off_t at = off_t(entry->index * recordSize);
        lockForSaving(at, off_t(recordSize));
        QByteArray record(recordSize, '\0');
        if (readAt(fd, record.data(), recordSize, at) != recordSize) {
            unlock(at, off_t(recordSize));
            fail("cannot read the record a stopped save left");
        }
        if (SaveJournal::Compare(*entry, record.constData()) == SaveJournal::Found::Torn) {
            if (!writeNoted(fd, entry->oldBytes.constData(), recordSize, at) || !syncNoted(fd)) {
                const int error = errno;
                unlock(at, off_t(recordSize));
                fail("cannot put back the record a stopped save left", error);
            }
        }
        dropJournal();
        unlock(at, off_t(recordSize));
    }

    // --- reading ---

    void dropBlock()
    {
        blockFirst = 0;
        blockRecords = 0;
        blockBytes = 0;
    }

    void fillBlock()
    {
        if (readLimit >= 0 && index >= readLimit)
            throw IoError("record index past the part being read: " + name());
        const bool sequential = blockRecords > 0 && index == blockFirst + blockRecords;
        blockBytes = sequential ? qMin(blockBytes * 2, kLargestBlockBytes) : kFirstBlockBytes;
        qint64 records = qMax<qint64>(1, blockBytes / recordSize);
        if (readLimit >= 0)
            records = qMin(records, readLimit - index);
        const qint64 wanted = records * recordSize;
        if (block.size() < wanted)
            block.resize(wanted);

        blockRecords = 0;
        const qint64 offset = byteOffset(index);
        if (offset > std::numeric_limits<off_t>::max() - wanted)
            throw IoError("record index out of range");
        const bool locked = readLocks && lock(F_RDLCK, off_t(offset), off_t(wanted));
        readLocks = locked;
        const qint64 got = readAt(fd, block.data(), wanted, offset);
        const int error = errno;
        if (got >= recordSize)
            mendBlock(block.data(), index, got / recordSize);
        if (locked)
            unlock(off_t(offset), off_t(wanted));
        if (got < 0)
            fail("cannot read", error);
        // A partial record at the end of the file is never handed out.
        if (got < recordSize)
            throw IoError("no whole record at index " + std::to_string(index) + ": " + name());
        blockFirst = index;
        blockRecords = got / recordSize;
    }

    // --- saving ---

    // Opens the path again, after finding it names another file now.
    void reopen()
    {
        const QString p = path;
        const int size = int(recordSize);
        const qint64 at = index;
        const std::shared_ptr<LockWait> keep = wait;
        open(p, size);
        wait = keep;
        index = at;
    }

    void open(const QString& p, int size);

    bool stillAtPath() const
    {
        const std::optional<Identity> there = identityAt(path);
        return there && *there == self;
    }

    void checkStillAtPath(const char* what)
    {
        if (!stillAtPath())
            throw IoError(std::string(what) + ": " + name());
    }

    void queueForSaving()
    {
        if (queued)
            return;
        if (!writable)
            throw IoError("record file open for reading only: " + name());
        for (int tries = 0;; ++tries) {
            lockForSaving(kQueueByte, 1);
            if (stillAtPath())
                break;
            // Replaced at its path while this save waited (a backup put back,
            // a sync client renaming a copy over it): a save into the old file
            // would be lost with it.
            if (tries == kMostReopens)
                throw IoError("the file keeps being replaced: " + name());
            reopen();
        }
        queued = true;
        struct stat info = {};
        if (::fstat(fd, &info) != 0)
            fail("cannot read the size");
        dropBlock();
        fileSize = info.st_size;
        settleLeftover();
    }

    void append(const char* buffer, qint64 offset)
    {
        // The tail is locked from the first byte written on, so that no
        // reader sees the record half written.
        const off_t length = kQueueByte - off_t(offset);
        lockForSaving(off_t(offset), length);
        const qint64 oldSize = fileSize;
        if (!writeNoted(fd, buffer, recordSize, offset)) {
            const int error = errno;
            unlock(off_t(offset), length);
            fail("cannot write", error);
        }
        step(SaveStep::RecordWritten);
        // The first record of a file also needs the file's name on disk.
        const bool synced = syncNoted(fd) && (oldSize > 0 || syncFolderOf(path));
        if (!synced) {
            // Its bytes may or may not reach the disk: a record reported
            // lost must not turn up later.
            const int error = errno;
            if (::ftruncate(fd, off_t(oldSize)) == 0)
                syncData(fd);
            unlock(off_t(offset), length);
            fail("cannot sync", error);
        }
        step(SaveStep::RecordSynced);
        fileSize = qMax(fileSize, offset + recordSize);
        unlock(off_t(offset), length);
        checkStillAtPath("the file was replaced while it was saved");
    }

    void overwrite(const char* buffer, qint64 offset)
    {
        lockForSaving(off_t(offset), off_t(recordSize));
        try {
            overwriteLocked(buffer, offset);
        } catch (...) {
            unlock(off_t(offset), off_t(recordSize));
            throw;
        }
        unlock(off_t(offset), off_t(recordSize));
        checkStillAtPath("the file was replaced while it was saved");
    }

    void overwriteLocked(const char* buffer, qint64 offset)
    {
        QByteArray old(recordSize, '\0');
        if (readAt(fd, old.data(), recordSize, offset) != recordSize)
            fail("cannot read the record to be overwritten");

        // First the old record on disk, in the journal, so that whatever
        // happens to the overwrite the old one can be had back.
        openJournalForWriting();
        const QByteArray journal = SaveJournal::Build(std::uint64_t(self.device), std::uint64_t(self.inode),
                                                      offset / recordSize, old, buffer);
        if (!writeNoted(journalFd, journal.constData(), journal.size(), 0)) {
            const int error = errno;
            // What was written of it cannot pass its checksum.
            dropJournal();
            failWith("cannot write the journal", journalName.toStdString(), error);
        }
        step(SaveStep::JournalWritten);
        if (!syncNoted(journalFd)) {
            const int error = errno;
            dropJournal();
            failWith("cannot sync the journal", journalName.toStdString(), error);
        }
        step(SaveStep::JournalSynced);

        qint64 done = 0;
        if (!writeNoted(fd, buffer, recordSize, offset, &done)) {
            const int error = errno;
            // Put back exactly the bytes the failed write changed: the same
            // limit that stopped it lets them back. Until that is on disk,
            // the journal stays for the next save to finish the job.
            if (done > 0 && (!writeAllAt(fd, old.constData(), done, offset) || !syncNoted(fd)))
                fail("cannot write nor put back", error);
            dropJournal();
            fail("cannot write", error);
        }
        step(SaveStep::RecordWritten);
        // A failed sync is never tried again: what it reports lost may be
        // lost already, whatever a second one says. The journal stays.
        if (!syncNoted(fd))
            fail("cannot sync");
        step(SaveStep::RecordSynced);
        // Left live by a kill before this, the journal is found to name a
        // record already new, and dropped: no sync is needed.
        dropJournal();
        step(SaveStep::JournalDropped);
    }
};

void RecordFile::Impl::open(const QString& p, int size)
{
    reset();
    if (size <= 0)
        throw IoError("invalid record size");
    recordSize = size;
    path = p;
    wait = std::make_shared<LockWait>();

    const QByteArray name8 = p.toLocal8Bit();
    // Not blocking: a FIFO in a data file's place would hold the open for ever.
    constexpr int flags = O_RDWR | O_NONBLOCK | O_CLOEXEC;
    int f = ::open(name8.constData(), flags);
    if (f < 0 && errno == ENOENT) {
        // Only a missing file may be created. One that exists but would not
        // open is a failure, and is left exactly as it is; a link pointing
        // nowhere is not followed. Another program may create it at any
        // moment: then it is opened as it stands.
        f = ::open(name8.constData(), flags | O_CREAT | O_EXCL, 0666);
        if (f < 0 && errno == EEXIST)
            f = ::open(name8.constData(), flags);
        if (f < 0)
            fail("cannot create");
    } else if (f < 0) {
        fail("cannot open");
    }
    struct stat info = {};
    if (::fstat(f, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(f);
        failWith("not a file of records", name(), EINVAL);
    }
    fd = f;
    writable = true;
    fileSize = info.st_size;
    self = Identity{info.st_dev, info.st_ino};
    // Beside the file itself where the path is a link to it: every program
    // reaches the one journal, whichever way it names the file.
    struct stat link = {};
    char* resolved = ::lstat(name8.constData(), &link) == 0 && S_ISLNK(link.st_mode)
        ? ::realpath(name8.constData(), nullptr)
        : nullptr;
    const QString journalPath = (resolved ? QString::fromLocal8Bit(resolved) : QFileInfo(p).absoluteFilePath())
        + QStringLiteral("-journal");
    journalName = journalPath.toLocal8Bit();
    const QFileInfo journalInfo(journalPath);
    journalLeaf = journalInfo.fileName().toLocal8Bit();
    folderFd = ::open(journalInfo.absolutePath().toLocal8Bit().constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    std::free(resolved);
}

RecordFile::RecordFile()
    : d(std::make_unique<Impl>())
{
}

RecordFile::~RecordFile() = default;

void RecordFile::OpenOrCreate(const QString& path, int recordSize) { d->open(path, recordSize); }

void RecordFile::OpenSameFile(const RecordFile& other)
{
    other.d->requireOpen();
    d->reset();
    d->recordSize = other.d->recordSize;
    d->path = other.d->path;
    d->journalName = other.d->journalName;
    d->journalLeaf = other.d->journalLeaf;
    if (other.d->folderFd >= 0)
        d->folderFd = ::fcntl(other.d->folderFd, F_DUPFD_CLOEXEC, 0);
    d->wait = other.d->wait;
    d->readLocks = other.d->readLocks;
    // Through the open handle, not the path: a file put in the path's place
    // meanwhile must not be read instead of the rest of this one.
    const std::string self = "/proc/self/fd/" + std::to_string(other.d->fd);
    const int f = ::open(self.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (f < 0)
        d->fail("cannot open again");
    d->fd = f;
    d->writable = false;
    struct stat info = {};
    if (::fstat(f, &info) != 0)
        d->fail("cannot read the size");
    d->fileSize = info.st_size;
    d->self = other.d->self;
}

void RecordFile::LockForWriting()
{
    d->requireOpen();
    d->queueForSaving();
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

void RecordFile::SetReadLimit(qint64 records)
{
    d->readLimit = records;
    if (records >= 0 && d->blockFirst + d->blockRecords > records)
        d->dropBlock();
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
    d->queueForSaving();
    // Writing past the end would leave a hole that reads back as empty records.
    if (d->index > Count())
        throw IoError("record index past the end of the file");
    const qint64 offset = d->byteOffset(d->index);
    d->dropBlock();
    if (d->index < Count())
        d->overwrite(buffer, offset);
    else
        d->append(buffer, offset);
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
    if (!d->closeAll())
        d->fail("cannot close");
}

bool RecordFile::IsOpen() const
{
    return d->fd >= 0;
}

void SetSaveStepHook(SaveStepHook hook) { stepHook() = std::move(hook); }

const SaveStepHook& CurrentSaveStepHook() { return stepHook(); }
