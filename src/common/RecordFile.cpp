#include "common/RecordFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>

#include "common/FileIo.h"
#include "common/RecordFileSeam.h"
#include "common/RecordLayout.h"
#include "common/RecordJournal.h"
#include "common/SaveJournal.h"

namespace {

// A scan starts with one record, so that showing one card reads and locks that
// card alone, and doubles its block while the reads stay sequential. Larger
// blocks read no faster, and a large file is scanned through several handles
// at once, each holding a block of its own.
constexpr qint64 kLargestBlockBytes = 256 * 1024;

constexpr off_t kQueueByte = off_t(kSaveQueueByte);

// A path replaced again each time it is opened is given up on.
constexpr int kMostReopens = 100;

struct Identity
{
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const Identity&) const = default;
};

// Nothing when the path cannot be looked at, with errno saying why.
std::optional<Identity> identityAt(const QString& path)
{
    struct stat info = {};
    if (::stat(path.toLocal8Bit().constData(), &info) != 0)
        return std::nullopt;
    return Identity{info.st_dev, info.st_ino};
}

} // namespace

using namespace FileIo;

struct RecordFile::Impl
{
    DataHandle data;
    SaveSteps steps;
    RecordJournal journal{data, steps};
    qint64 index = 0;
    // The bytes of the records this action counts: from the open (less a card
    // another program is still appending), then from the saves' queue, and
    // kept up to date by our own writes, so that a loop asking AtEnd before
    // every Read costs no system call. Reads never reach past it.
    qint64 fileSize = 0;
    qint64 readLimit = -1;
    bool queued = false; // holds the saves' queue byte
    bool saved = false;  // a card of this action is on disk

    // Read-ahead: whole records [blockFirst, blockFirst + blockRecords) as they
    // were in the file when read. Any write of ours drops it.
    QByteArray block;
    qint64 blockFirst = 0;
    qint64 blockRecords = 0;
    qint64 blockBytes = 0;

    ~Impl() { closeAll(); }

    int fd() const { return data.fd; }
    qint64 recordSize() const { return data.recordSize; }
    std::string name() const { return data.name(); }
    [[noreturn]] void fail(const char* what, int error = errno) const { data.fail(what, error); }

    void requireOpen() const
    {
        if (data.fd < 0)
            throw IoError("record file not open");
    }

    qint64 byteOffset(qint64 record) const
    {
        if (record >= std::numeric_limits<qint64>::max() / recordSize())
            throw IoError("record index out of range");
        return record * recordSize();
    }

    qint64 count() const { return fileSize / recordSize(); }

    // Closes every handle; false when closing the data file reported an
    // error (what a network file system may say only then).
    bool closeAll()
    {
        journal.close();
        const bool closed = data.fd < 0 || ::close(data.fd) == 0 || errno == EINTR;
        data.fd = -1;
        queued = false;
        saved = false;
        return closed;
    }

    void reset()
    {
        closeAll();
        dropBlock();
        index = 0;
        fileSize = 0;
        readLimit = -1;
        steps.clear();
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
        // Only records that are there whole are read or locked: past them a
        // save may be appending, and a lock there would wait for it.
        const qint64 last = readLimit >= 0 ? qMin(readLimit, count()) : count();
        if (index >= last)
            throw IoError("no whole record at index " + std::to_string(index) + ": " + name());
        const bool sequential = blockRecords > 0 && index == blockFirst + blockRecords;
        blockBytes = sequential ? qMin(blockBytes * 2, kLargestBlockBytes) : recordSize();
        const qint64 records = qMin(qMax<qint64>(1, blockBytes / recordSize()), last - index);
        const qint64 wanted = records * recordSize();
        if (block.size() < wanted)
            block.resize(wanted);

        blockRecords = 0;
        const qint64 offset = byteOffset(index);
        if (offset > std::numeric_limits<off_t>::max() - wanted)
            throw IoError("record index out of range");
        const bool locked = data.readLocks && data.lock(F_RDLCK, off_t(offset), off_t(wanted));
        data.readLocks = locked;
        const qint64 got = ReadAt(fd(), block.data(), wanted, offset);
        const int error = errno;
        if (got >= recordSize()) {
            try {
                journal.mend(block.data(), index, got / recordSize());
            } catch (...) {
                if (locked)
                    data.unlock(off_t(offset), off_t(wanted));
                throw;
            }
        }
        if (locked)
            data.unlock(off_t(offset), off_t(wanted));
        if (got < 0)
            fail("cannot read", error);
        // A file cut short meanwhile: a partial record is never handed out.
        if (got < recordSize())
            throw IoError("no whole record at index " + std::to_string(index) + ": " + name());
        blockFirst = index;
        blockRecords = got / recordSize();
    }

    // --- saving ---

    void open(const QString& p, int size);

    // Opens the path again, after finding it names another file now.
    void reopen()
    {
        const QString p = data.path;
        const int size = int(recordSize());
        const qint64 at = index;
        const std::shared_ptr<LockWait> keep = data.wait;
        open(p, size);
        data.wait = keep;
        index = at;
    }

    bool stillAtPath() const
    {
        const std::optional<Identity> there = identityAt(data.path);
        return there && *there == Identity{data.device, data.inode};
    }

    // After a card's sync: the card is in the file, and the save failed
    // only where the path names another file now, or none. A look at the
    // path that fails otherwise tells nothing, and a save reported failed
    // when it was not is saved again, twice over.
    void checkStillAtPath(const char* what)
    {
        const std::optional<Identity> there = identityAt(data.path);
        const bool replaced = there ? *there != Identity{data.device, data.inode}
                                    : errno == ENOENT || errno == ENOTDIR;
        if (replaced)
            throw IoError(std::string(what) + ": " + name());
    }

    void queueForSaving()
    {
        if (queued)
            return;
        if (!data.writable)
            throw IoError("record file open for reading only: " + name());
        for (int tries = 0;; ++tries) {
            data.lockForSaving(kQueueByte, 1);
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
        if (::fstat(fd(), &info) != 0)
            fail("cannot read the size");
        dropBlock();
        qint64 size = info.st_size;
        journal.settle(size);
        // A partial record past the whole ones is no card: an append writes
        // over it.
        fileSize = size;
    }

    // The first step of every save that writes a card: the journal to hand,
    // with its name and the file's on disk.
    void prepareJournal()
    {
        journal.openForWriting();
        journal.makeNamesDurable();
    }

    void append(const char* buffer, qint64 offset)
    {
        // The tail is locked from the first byte written on, so that no
        // reader counts the card before it is whole and on disk.
        const off_t length = kQueueByte - off_t(offset);
        data.lockForSaving(off_t(offset), length);
        try {
            appendLocked(buffer, offset);
        } catch (...) {
            data.unlock(off_t(offset), length);
            throw;
        }
        data.unlock(off_t(offset), length);
        checkStillAtPath("the file was replaced while it was saved");
    }

    // Cuts the file back to the records before an append that failed; only
    // once that is on disk does its entry go, else the next save does it.
    void undoAppend(qint64 offset)
    {
        if (steps.cut(fd(), offset) && steps.sync(fd()))
            journal.drop();
    }

    void appendLocked(const char* buffer, qint64 offset)
    {
        prepareJournal();
        // A partial record left by a save stopped in another way (a program
        // without append entries, a copy cut short) goes before the entry is
        // written, so that what lies past the records is only ever the new
        // card's bytes or the zeros of a size grown before its data.
        if (fileSize > offset) {
            if (!steps.cut(fd(), offset))
                fail("cannot cut the partial record at the end");
            steps.step(SaveStep::TailCut);
            if (!steps.sync(fd()))
                fail("cannot sync the cut");
            steps.step(SaveStep::TailCutSynced);
            fileSize = offset;
        }
        journal.begin(SaveJournal::BuildAppend(std::uint64_t(data.device), std::uint64_t(data.inode),
                                               offset / recordSize(), recordSize(), buffer));
        if (!steps.write(fd(), buffer, recordSize(), offset)) {
            const int error = errno;
            undoAppend(offset);
            fail("cannot write", error);
        }
        steps.step(SaveStep::RecordWritten);
        if (!steps.sync(fd())) {
            // Its bytes may or may not reach the disk: a record reported
            // lost must not turn up later.
            const int error = errno;
            undoAppend(offset);
            fail("cannot sync", error);
        }
        steps.step(SaveStep::RecordSynced);
        fileSize = offset + recordSize();
        // The card is on disk: the entry may go. Left live by a kill
        // before this, the next save finds a whole new card, syncs it again
        // and drops it.
        journal.drop();
        steps.step(SaveStep::JournalDropped);
    }

    void overwrite(const char* buffer, qint64 offset)
    {
        data.lockForSaving(off_t(offset), off_t(recordSize()));
        try {
            overwriteLocked(buffer, offset);
        } catch (...) {
            data.unlock(off_t(offset), off_t(recordSize()));
            throw;
        }
        data.unlock(off_t(offset), off_t(recordSize()));
        checkStillAtPath("the file was replaced while it was saved");
    }

    void overwriteLocked(const char* buffer, qint64 offset)
    {
        QByteArray old(recordSize(), '\0');
        if (ReadAt(fd(), old.data(), recordSize(), offset) != recordSize())
            fail("cannot read the record to be overwritten");

        // First the old record on disk, in the journal, so that whatever
        // happens to the overwrite the old one can be had back.
        prepareJournal();
        journal.begin(SaveJournal::Build(std::uint64_t(data.device), std::uint64_t(data.inode),
                                         offset / recordSize(), old, buffer));

        qint64 done = 0;
        if (!steps.write(fd(), buffer, recordSize(), offset, &done)) {
            const int error = errno;
            // Put back exactly the bytes the failed write changed: the same
            // limit that stopped it lets them back. Until that is on disk,
            // the journal stays for the next save to finish the job.
            if (done > 0 && (!WriteAllAt(fd(), old.constData(), done, offset) || !steps.sync(fd())))
                fail("cannot write nor put back", error);
            journal.drop();
            fail("cannot write", error);
        }
        steps.step(SaveStep::RecordWritten);
        if (!steps.sync(fd())) {
            // A failed sync is never taken back by a second one: what it
            // reports lost may be lost already, and the new bytes, still
            // cached, taken for written. The user is told the save failed,
            // so the old record is written back from the entry and synced;
            // only then does the entry go. Where that cannot be synced
            // either, the entry stays, and the next save writes the old
            // record back again before anything else.
            const int error = errno;
            if (steps.write(fd(), old.constData(), recordSize(), offset) && steps.sync(fd()))
                journal.drop();
            fail("cannot sync", error);
        }
        steps.step(SaveStep::RecordSynced);
        // The card is on disk: the entry may go. Left live by a kill
        // before this, the next save finds the record new, syncs it again
        // and drops it.
        journal.drop();
        steps.step(SaveStep::JournalDropped);
    }
};

void RecordFile::Impl::open(const QString& p, int size)
{
    reset();
    if (size <= 0)
        throw IoError("invalid record size");
    data.recordSize = size;
    data.path = p;
    data.wait = std::make_shared<LockWait>();

    const QByteArray name8 = p.toLocal8Bit();
    // Not blocking: a FIFO in a data file's place would hold the open for ever.
    constexpr int flags = O_RDWR | O_NONBLOCK | O_CLOEXEC;
    int f = ::open(name8.constData(), flags);
    bool created = false;
    if (f < 0 && errno == ENOENT) {
        // Only a missing file may be created. One that exists but would not
        // open is a failure, and is left exactly as it is; a link pointing
        // nowhere is not followed. Another program may create it at any
        // moment: then it is opened as it stands.
        f = ::open(name8.constData(), flags | O_CREAT | O_EXCL, 0666);
        created = f >= 0;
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
        data.fail("not a file of records", EINVAL);
    }
    data.fd = f;
    data.writable = true;
    data.device = info.st_dev;
    data.inode = info.st_ino;
    data.created = created;
    if (created)
        steps.named(p);
    journal.place();
    fileSize = journal.countable();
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
    d->data.recordSize = other.d->data.recordSize;
    d->data.path = other.d->data.path;
    d->data.wait = other.d->data.wait;
    d->data.readLocks = other.d->data.readLocks;
    d->data.device = other.d->data.device;
    d->data.inode = other.d->data.inode;
    d->journal.placeLike(other.d->journal);
    // Through the open handle, not the path: a file put in the path's place
    // meanwhile must not be read instead of the rest of this one.
    const std::string self = "/proc/self/fd/" + std::to_string(other.d->fd());
    const int f = ::open(self.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (f < 0)
        d->fail("cannot open again");
    d->data.fd = f;
    d->data.writable = false;
    struct stat info = {};
    if (::fstat(f, &info) != 0)
        d->fail("cannot read the size");
    // What the scan counted, or less where the file was cut short since.
    d->fileSize = qMin<qint64>(info.st_size, other.d->fileSize);
}

void RecordFile::LockForWriting()
{
    d->requireOpen();
    d->queueForSaving();
}

qint64 RecordFile::Count() const
{
    d->requireOpen();
    return d->count();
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
    if (record.size() != d->recordSize())
        throw IoError("record buffer of the wrong size");
    Read(record.data());
}

void RecordFile::Read(char* buffer)
{
    d->requireOpen();
    if (d->index < d->blockFirst || d->index >= d->blockFirst + d->blockRecords)
        d->fillBlock();
    std::memcpy(buffer, d->block.constData() + (d->index - d->blockFirst) * d->recordSize(),
                size_t(d->recordSize()));
    ++d->index;
}

void RecordFile::ReadInPlace(Record& record)
{
    if (record.size() != d->recordSize())
        throw IoError("record buffer of the wrong size");
    d->requireOpen();
    if (d->index < d->blockFirst || d->index >= d->blockFirst + d->blockRecords)
        d->fillBlock();
    record.showBytes(d->block.constData() + (d->index - d->blockFirst) * d->recordSize());
    ++d->index;
}

void RecordFile::Write(const Record& record)
{
    if (record.size() != d->recordSize())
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
    d->saved = true;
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
    // Every card this action wrote is on disk already: a close that fails
    // after that changes nothing of them.
    const bool saved = d->saved;
    if (!d->closeAll() && !saved)
        d->fail("cannot close");
}

bool RecordFile::IsOpen() const
{
    return d->fd() >= 0;
}

