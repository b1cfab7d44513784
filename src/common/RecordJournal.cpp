#include "common/RecordJournal.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QFileInfo>

#include "common/FileIo.h"
#include "common/IoError.h"

using namespace FileIo;

namespace {

// Appends lock from their first byte up to the saves' queue byte; a reader
// asks about the last byte before it, which nothing else ever locks.
constexpr off_t kQueueByte = off_t(kSaveQueueByte);
constexpr off_t kTailByte = kQueueByte - 1;

[[noreturn]] void failWith(const std::string& what, const std::string& path, int error)
{
    throw IoError(what + ": " + path + ": " + std::strerror(error));
}

// A file told apart from one that once had its device and inode: a name
// given to a new file with a reused inode (ext4 hands a freed inode number to
// the next new file at once) is a new name on disk all the same. The birth
// time tells them apart, or else the inode's generation, which the file
// system changes whenever it reuses the number; a file system that gives
// neither leaves the identity uncertain, and its folder is synced before
// every card.
struct FileId
{
    quint64 device = 0;
    quint64 inode = 0;
    qint64 bornSec = 0;
    quint32 bornNsec = 0;
    quint32 generation = 0;
    bool certain = false;
    bool operator==(const FileId&) const = default;
};

std::optional<FileId> idOf(int fd)
{
    FileId id;
    struct statx info = {};
    if (::statx(fd, "", AT_EMPTY_PATH, STATX_INO | STATX_BTIME, &info) == 0) {
        id.device = quint64(makedev(info.stx_dev_major, info.stx_dev_minor));
        id.inode = info.stx_ino;
        if (info.stx_mask & STATX_BTIME) {
            id.bornSec = info.stx_btime.tv_sec;
            id.bornNsec = info.stx_btime.tv_nsec;
            id.certain = true;
            return id;
        }
    } else {
        struct stat plain = {};
        if (::fstat(fd, &plain) != 0)
            return std::nullopt;
        id.device = quint64(plain.st_dev);
        id.inode = quint64(plain.st_ino);
    }
    // The kernel writes an int through the long the call is declared with.
    long generation = 0;
    if (::ioctl(fd, FS_IOC_GETVERSION, &generation) == 0) {
        id.generation = quint32(generation);
        id.certain = true;
    }
    return id;
}

// The file and the journal as they stood at this program's last sync of
// their folder, by the journal's path.
struct SyncedNames
{
    FileId data;
    FileId journal;
    bool operator==(const SyncedNames&) const = default;
};

std::mutex& syncedNamesLock()
{
    static std::mutex lock;
    return lock;
}

std::map<QByteArray, SyncedNames>& syncedNames()
{
    static std::map<QByteArray, SyncedNames> names;
    return names;
}

bool allZero(const char* bytes, qint64 size)
{
    return std::all_of(bytes, bytes + size, [](char c) { return c == 0; });
}

} // namespace

// --- DataHandle ---

std::string DataHandle::name() const { return path.toLocal8Bit().toStdString(); }

void DataHandle::fail(const char* what, int error) const { failWith(what, name(), error); }

bool DataHandle::lock(short type, off_t start, off_t length)
{
    const LockResult result = LockBytes(fd, lockCommand, type, start, length, *wait);
    if (result.outcome == LockResult::HeldTooLong)
        failWith("cannot lock", name(), result.error);
    return result.outcome == LockResult::Taken;
}

void DataHandle::unlock(off_t start, off_t length) const { UnlockBytes(fd, lockCommand, start, length); }

void DataHandle::lockForSaving(off_t start, off_t length)
{
    if (!lock(F_WRLCK, start, length))
        failWith("cannot lock: no locks on this file system", name(), ENOLCK);
}

// --- SaveSteps ---

bool SaveSteps::write(int fd, const char* bytes, qint64 size, qint64 offset, qint64* done)
{
    if (CurrentSaveStepHook()) {
        QByteArray before(size, '\0');
        const qint64 got = ReadAt(fd, before.data(), size, offset);
        before.resize(qMax<qint64>(0, got));
        m_unsynced.writes.push_back({fd, offset, before, QByteArray(bytes, size)});
    }
    return WriteAllAt(fd, bytes, size, offset, done);
}

bool SaveSteps::sync(int fd)
{
    const bool ok = SyncData(fd);
    if (ok) {
        std::erase_if(m_unsynced.writes, [fd](const UnsyncedWrite& w) { return w.fd == fd; });
        std::erase_if(m_unsynced.cuts, [fd](const UnsyncedCut& c) { return c.fd == fd; });
    }
    return ok;
}

bool SaveSteps::cut(int fd, qint64 size)
{
    if (CurrentSaveStepHook()) {
        struct stat info = {};
        QByteArray cutOff;
        if (::fstat(fd, &info) == 0 && info.st_size > size) {
            cutOff.resize(info.st_size - size);
            cutOff.resize(qMax<qint64>(0, ReadAt(fd, cutOff.data(), cutOff.size(), size)));
        }
        m_unsynced.cuts.push_back({fd, size, cutOff});
    }
    int rc;
    do
        rc = ::ftruncate(fd, off_t(size));
    while (rc != 0 && errno == EINTR);
    return rc == 0;
}

void SaveSteps::named(const QString& path)
{
    if (CurrentSaveStepHook())
        m_unsynced.names.push_back({path, false, {}});
}

void SaveSteps::folderSynced() { m_unsynced.names.clear(); }

void SaveSteps::step(SaveStep s)
{
    if (const SaveStepHook& hook = CurrentSaveStepHook())
        hook(s, m_unsynced);
}

// --- RecordJournal: where it is ---

void RecordJournal::place()
{
    close();
    const QByteArray path8 = m_data.path.toLocal8Bit();
    // Beside the file itself where the path is a link to it: every program
    // reaches the one journal, whichever way it names the file.
    struct stat link = {};
    char* resolved = ::lstat(path8.constData(), &link) == 0 && S_ISLNK(link.st_mode)
        ? ::realpath(path8.constData(), nullptr)
        : nullptr;
    const QString journalPath =
        (resolved ? QString::fromLocal8Bit(resolved) : QFileInfo(m_data.path).absoluteFilePath())
        + QStringLiteral("-journal");
    std::free(resolved);
    m_name = journalPath.toLocal8Bit();
    const QFileInfo journalInfo(journalPath);
    m_leaf = journalInfo.fileName().toLocal8Bit();
    m_folder = journalInfo.absolutePath().toLocal8Bit();
    // Open for reading where it may be, so that it can be synced through the
    // same handle; a scan looks the journal up in it at every block.
    m_folderFd = ::open(m_folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_folderFd < 0)
        m_folderFd = ::open(m_folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

void RecordJournal::placeLike(const RecordJournal& other)
{
    close();
    m_name = other.m_name;
    m_leaf = other.m_leaf;
    m_folder = other.m_folder;
    if (other.m_folderFd >= 0)
        m_folderFd = ::fcntl(other.m_folderFd, F_DUPFD_CLOEXEC, 0);
}

void RecordJournal::close()
{
    if (m_folderFd >= 0)
        ::close(m_folderFd);
    m_folderFd = -1;
    if (m_fd >= 0)
        ::close(m_fd); // lets go of its lock
    m_fd = -1;
    m_writable = false;
    m_locked = false;
    m_created = false;
}

void RecordJournal::fail(const char* what, int error) const { failWith(what, m_name.toStdString(), error); }

// Not through a link: a journal that is the data file under another name, or
// shares its bytes with any other file, would have the old card written over
// whatever those bytes are.
namespace {
constexpr int kJournalFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
}

int RecordJournal::openAt(int flags) const
{
    // Looked up in the folder held open, where it can be: one name, not the
    // whole path, at every block.
    return m_folderFd >= 0 ? ::openat(m_folderFd, m_leaf.constData(), flags, 0666)
                           : ::open(m_name.constData(), flags, 0666);
}

namespace {

bool isJournalOf(const struct stat& info, const DataHandle& data)
{
    return S_ISREG(info.st_mode) && info.st_nlink == 1 && !(info.st_dev == data.device && info.st_ino == data.inode);
}

} // namespace

bool RecordJournal::openForReading()
{
    if (m_fd >= 0)
        return true;
    // A save opens it for writing at once, so that settling what a stopped
    // save left, or its own save, needs no second open.
    int j = m_data.writable ? openAt(kJournalFlags | O_RDWR) : -1;
    m_writable = j >= 0;
    if (j < 0 && (errno == EACCES || errno == EROFS || errno == EPERM || !m_data.writable))
        j = openAt(kJournalFlags | O_RDONLY);
    if (j < 0)
        return false;
    struct stat info = {};
    if (::fstat(j, &info) != 0 || !isJournalOf(info, m_data)) {
        ::close(j);
        m_writable = false;
        return false;
    }
    m_fd = j;
    return true;
}

void RecordJournal::openForWriting() { openForSaving(true); }

// The data file's queue lock sits on its inode, but the journal is found by
// name: a save into a file since replaced at its path, and a save into the
// file now there, would otherwise both write the one journal, each dropping
// or overwriting the other's live entry. So a save also holds the journal
// itself, on a byte far past any entry, from its settling to its close.
bool RecordJournal::openForSaving(bool create)
{
    for (int tries = 0;; ++tries) {
        if (m_fd < 0 || !m_writable) {
            if (m_fd >= 0)
                ::close(m_fd);
            m_fd = -1;
            m_writable = false;
            m_locked = false;
            int j = openAt(kJournalFlags | O_RDWR);
            if (j < 0 && errno == ENOENT) {
                if (!create)
                    return false;
                j = openAt(kJournalFlags | O_RDWR | O_CREAT | O_EXCL);
                if (j >= 0) {
                    m_created = true;
                    m_steps.named(QString::fromLocal8Bit(m_name));
                } else if (errno == EEXIST) {
                    j = openAt(kJournalFlags | O_RDWR);
                }
            }
            if (j < 0)
                fail("cannot open the journal", errno);
            struct stat info = {};
            if (::fstat(j, &info) != 0 || !isJournalOf(info, m_data)) {
                ::close(j);
                fail("the journal is not a file of its own", EINVAL);
            }
            m_fd = j;
            m_writable = true;
        }
        if (!m_locked) {
            const LockResult result = LockBytes(m_fd, m_lockCommand, F_WRLCK, kQueueByte, 1, *m_data.wait);
            if (result.outcome == LockResult::HeldTooLong)
                fail("cannot lock the journal", result.error);
            if (result.outcome == LockResult::NotLocked)
                fail("cannot lock the journal: no locks on this file system", result.error);
            m_locked = true;
        }
        // Still the journal at its name: one removed or replaced while this
        // save waited for it is no longer the one the next save reads.
        struct stat there = {};
        struct stat held = {};
        const int rc = m_folderFd >= 0 ? ::fstatat(m_folderFd, m_leaf.constData(), &there, AT_SYMLINK_NOFOLLOW)
                                       : ::lstat(m_name.constData(), &there);
        if (rc != 0 && errno != ENOENT)
            fail("cannot look at the journal", errno);
        if (::fstat(m_fd, &held) != 0)
            fail("cannot look at the journal", errno);
        if (rc == 0 && there.st_dev == held.st_dev && there.st_ino == held.st_ino)
            return true;
        if (tries == 100)
            fail("the journal keeps being replaced", EAGAIN);
        ::close(m_fd);
        m_fd = -1;
        m_writable = false;
        m_locked = false;
        m_created = false;
    }
}

bool RecordJournal::syncFolder()
{
    int rc;
    do
        rc = ::fsync(m_folderFd);
    while (rc != 0 && errno == EINTR);
    // Held open only as a place to look names up in: opened again to sync.
    return rc == 0 || (errno == EBADF && SyncFolder(m_folder));
}

void RecordJournal::makeNamesDurable()
{
    const std::optional<FileId> data = idOf(m_data.fd);
    const std::optional<FileId> journal = idOf(m_fd);
    if (!data || !journal)
        m_data.fail("cannot tell the file's identity");
    const SyncedNames now{*data, *journal};
    const bool certain = data->certain && journal->certain;
    // A name this action made is new whatever its identity says.
    if (certain && !m_data.created && !m_created) {
        const std::lock_guard<std::mutex> guard(syncedNamesLock());
        const auto known = syncedNames().find(m_name);
        if (known != syncedNames().end() && known->second == now)
            return;
    }
    if (!syncFolder())
        failWith("cannot sync the folder", m_folder.toStdString(), errno);
    m_data.created = false;
    m_created = false;
    m_steps.folderSynced();
    m_steps.step(SaveStep::FolderSynced);
    const std::lock_guard<std::mutex> guard(syncedNamesLock());
    if (certain)
        syncedNames()[m_name] = now;
    else
        syncedNames().erase(m_name);
}

// --- entries ---

RecordJournal::Live RecordJournal::liveEntry()
{
    char header[SaveJournal::kHeaderBytes] = {};
    const qint64 got = ReadAt(m_fd, header, sizeof header, 0);
    if (got < 0)
        return {Live::Unreadable, std::nullopt};
    if (got < SaveJournal::kMarkBytes || allZero(header, SaveJournal::kMarkBytes))
        return {Live::None, std::nullopt};
    // A journal shorter than its entry lost its size with a power cut.
    const std::optional<SaveJournal::Entry> head = SaveJournal::ReadHeader(header, got);
    if (!head || head->recordSize != m_data.recordSize)
        return {Live::Torn, std::nullopt};
    QByteArray whole(SaveJournal::EntryBytes(head->kind, head->index, head->recordSize), '\0');
    const qint64 all = ReadAt(m_fd, whole.data(), whole.size(), 0);
    if (all < 0)
        return {Live::Unreadable, std::nullopt};
    if (all != whole.size())
        return {Live::Torn, std::nullopt};
    std::optional<SaveJournal::Entry> entry = SaveJournal::Parse(whole);
    if (!entry)
        return {Live::Torn, std::nullopt};
    return {Live::Whole, std::move(entry)};
}

void RecordJournal::begin(const QByteArray& entry)
{
    if (!m_steps.write(m_fd, entry.constData(), entry.size(), 0)) {
        const int error = errno;
        // What was written of it cannot pass its checksum.
        drop();
        failWith("cannot write the journal", m_name.toStdString(), error);
    }
    m_steps.step(SaveStep::JournalWritten);
    if (!m_steps.sync(m_fd)) {
        const int error = errno;
        drop();
        failWith("cannot sync the journal", m_name.toStdString(), error);
    }
    m_steps.step(SaveStep::JournalSynced);
}

void RecordJournal::drop()
{
    static const char zeros[SaveJournal::kMarkBytes] = {};
    m_steps.write(m_fd, zeros, sizeof zeros, SaveJournal::kMarkOffset);
}

// --- readers ---

qint64 RecordJournal::countable()
{
    const qint64 recordSize = m_data.recordSize;
    const int fd = m_data.fd;
    // The end byte held by nobody and held by us: no append or settling can
    // begin at the end, nor change the journal's entry for it, until it is let
    // go. Held by another: an append is under way from where its lock begins.
    for (int tries = 0;; ++tries) {
        bool locked = false;
        if (m_data.readLocks) {
            const int error = TryLockBytes(fd, m_data.lockCommand, F_RDLCK, kTailByte, 1);
            if (error == 0) {
                locked = true;
            } else if (HeldByAnother(error)) {
                const std::optional<off_t> from = HeldFrom(fd, m_data.lockCommand, F_RDLCK, kTailByte, 1);
                if (!from && tries < 8)
                    continue; // let go meanwhile: look again
                struct stat info = {};
                if (::fstat(fd, &info) != 0)
                    m_data.fail("cannot read the size");
                const qint64 whole = info.st_size / recordSize * recordSize;
                return from ? qMin(whole, qint64(*from) / recordSize * recordSize) : whole;
            }
        }
        struct stat info = {};
        const bool sized = ::fstat(fd, &info) == 0;
        int error = errno;
        const char* failed = sized ? nullptr : "cannot read the size";
        qint64 whole = sized ? info.st_size / recordSize * recordSize : 0;
        if (sized && whole > 0 && openForReading()) {
            // Only an append's entry concerns the count: its header says so.
            char header[SaveJournal::kHeaderBytes] = {};
            const qint64 got = ReadAt(m_fd, header, sizeof header, 0);
            const std::optional<SaveJournal::Entry> head = got > 0 ? SaveJournal::ReadHeader(header, got)
                                                                   : std::nullopt;
            const Live live = head && head->kind == SaveJournal::Kind::Append ? liveEntry()
                                                                               : Live{Live::None, std::nullopt};
            if (got < 0 || live.state == Live::Unreadable) {
                // The card past the others may be one to cut away, or not.
                error = errno;
                failed = "cannot read the journal";
            } else if (live.state == Live::Whole && live.entry->kind == SaveJournal::Kind::Append) {
                // A card a stopped append left less than whole is cut away by
                // the next save; one that is anything else (whole and new, or
                // a card of a backup put back since) stays, and counts.
                const SaveJournal::Entry& entry = *live.entry;
                const qint64 from = entry.oldSize();
                if (from < whole && info.st_size <= from + recordSize) {
                    QByteArray card(recordSize, '\0');
                    if (ReadAt(fd, card.data(), recordSize, from) != recordSize
                        || SaveJournal::CompareTail(entry, card.constData(), recordSize)
                            == SaveJournal::Found::Torn)
                        whole = from;
                }
            }
        }
        if (locked)
            m_data.unlock(kTailByte, 1);
        if (failed)
            m_data.fail(failed, error);
        return whole;
    }
}

void RecordJournal::mend(char* bytes, qint64 first, qint64 count)
{
    if (!openForReading())
        return;
    // A journal that cannot be read may hold the only whole copy of a record
    // this block has torn: the read stops rather than show it.
    char header[SaveJournal::kHeaderBytes];
    const qint64 got = ReadAt(m_fd, header, sizeof header, 0);
    if (got < 0)
        fail("cannot read the journal", errno);
    const std::optional<SaveJournal::Entry> head = SaveJournal::ReadHeader(header, got);
    // Only the header at every block: the rest is read for a record of it.
    if (!head || head->kind != SaveJournal::Kind::Overwrite || head->index < first || head->index >= first + count)
        return;
    // The file it names may not be this one: a copy of it put in its place
    // (a backup put back) holds the same torn record, and is mended the same.
    // Only a record torn between this journal's old and new bytes, sector by
    // sector, is ever touched, which no other file's is.
    const Live live = liveEntry();
    if (live.state == Live::Unreadable)
        fail("cannot read the journal", errno);
    const std::optional<SaveJournal::Entry>& entry = live.entry;
    if (!entry || entry->kind != SaveJournal::Kind::Overwrite || entry->index != head->index)
        return;
    char* record = bytes + (entry->index - first) * m_data.recordSize;
    if (SaveJournal::Compare(*entry, record) == SaveJournal::Found::Torn)
        std::memcpy(record, entry->oldBytes.constData(), size_t(m_data.recordSize));
}

// --- settling what a stopped save left ---

// A stopped save's entry goes only once what it covers is on disk: the
// card it left may sit whole in the cache and nowhere else (killed before
// its sync, or a settle before this one killed before its own), and a
// power cut after the entry went would leave it torn with nothing to mend
// it. A save that stopped nobody finds no entry, and pays nothing here.
void RecordJournal::settle(qint64& size)
{
    if (!openForSaving(false))
        return;
    char mark[SaveJournal::kMarkBytes] = {};
    const qint64 got = ReadAt(m_fd, mark, sizeof mark, 0);
    if (got < 0)
        fail("cannot read the journal", errno);
    if (got < qint64(sizeof mark) || allZero(mark, sizeof mark))
        return;
    const Live live = liveEntry();
    if (live.state == Live::Unreadable)
        fail("cannot read the journal", errno);
    if (live.state != Live::Whole) {
        // Torn by a power cut while it was written, before its sync: its
        // record was never reached.
        drop();
        m_steps.step(SaveStep::StoppedSaveDropped);
        return;
    }
    const SaveJournal::Entry& entry = *live.entry;
    const qint64 recordSize = m_data.recordSize;
    // Gives up with the file's error, the range it holds let go.
    const auto failHolding = [&](off_t at, off_t length, const char* what) {
        const int error = errno;
        if (length > 0)
            m_data.unlock(at, length);
        m_data.fail(what, error);
    };
    // The whole file synced (unless it just was), the entry dropped, the
    // range let go.
    const auto syncAndDrop = [&](off_t at, off_t length, bool synced = false) {
        if (!synced && !m_steps.sync(m_data.fd))
            failHolding(at, length, "cannot sync what a stopped save left");
        drop();
        m_steps.step(SaveStep::StoppedSaveDropped);
        if (length > 0)
            m_data.unlock(at, length);
    };
    if (entry.kind == SaveJournal::Kind::Overwrite) {
        // The file now ends before the record (a shorter copy put back):
        // nothing of it to put right, but what it covered goes to disk all
        // the same.
        if (entry.index >= size / recordSize) {
            syncAndDrop(0, 0);
            return;
        }
        const off_t at = off_t(entry.index * recordSize);
        m_data.lockForSaving(at, off_t(recordSize));
        QByteArray record(recordSize, '\0');
        if (ReadAt(m_data.fd, record.data(), recordSize, at) != recordSize)
            failHolding(at, off_t(recordSize), "cannot read the record a stopped save left");
        // Written again as it is to stay, so that the sync has it to write
        // even where a failed sync left it cached and taken for written: the
        // old record where the new one is not whole, else the new one.
        const SaveJournal::Found found = SaveJournal::Compare(entry, record.constData());
        const char* keep = found == SaveJournal::Found::New ? record.constData()
            : found == SaveJournal::Found::Foreign           ? nullptr
                                                             : entry.oldBytes.constData();
        if (keep && !m_steps.write(m_data.fd, keep, recordSize, at))
            failHolding(at, off_t(recordSize), "cannot put back the record a stopped save left");
        syncAndDrop(at, off_t(recordSize));
        return;
    }
    // An append: the file is cut back only where its end is what a stopped
    // append leaves. A longer file has had more written since, and a shorter
    // one lost more than this card: neither is touched.
    const qint64 from = entry.oldSize();
    if (size < from || size > from + recordSize) {
        syncAndDrop(0, 0);
        return;
    }
    const off_t at = off_t(from);
    const off_t length = kQueueByte - at;
    m_data.lockForSaving(at, length);
    QByteArray tail(size - from, '\0');
    if (ReadAt(m_data.fd, tail.data(), tail.size(), from) != tail.size())
        failHolding(at, length, "cannot read the card a stopped save left");
    // Nothing past the records counts as torn: a settle before this one may
    // have cut it without its sync.
    const SaveJournal::Found found = SaveJournal::CompareTail(entry, tail.constData(), tail.size());
    if (found == SaveJournal::Found::Torn) {
        if (!m_steps.cut(m_data.fd, from))
            failHolding(at, length, "cannot cut back the card a stopped save left");
        m_steps.step(SaveStep::TailCut);
        // On disk before the entry goes, or a power cut could bring it back
        // with nothing left to tell what it is.
        if (!m_steps.sync(m_data.fd))
            failHolding(at, length, "cannot sync the cut");
        m_steps.step(SaveStep::TailCutSynced);
        size = from;
        syncAndDrop(at, length, true);
        return;
    }
    if (found == SaveJournal::Found::New && !m_steps.write(m_data.fd, tail.constData(), tail.size(), from))
        failHolding(at, length, "cannot write again the card a stopped save left");
    syncAndDrop(at, length);
}
