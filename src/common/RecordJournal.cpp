#include "common/RecordJournal.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>

#include <fcntl.h>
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
// given to a new file with a reused inode is a new name on disk all the same.
struct FileId
{
    quint64 device = 0;
    quint64 inode = 0;
    qint64 bornSec = 0;
    quint32 bornNsec = 0;
    bool operator==(const FileId&) const = default;
};

std::optional<FileId> idOf(int fd)
{
    struct statx info = {};
    if (::statx(fd, "", AT_EMPTY_PATH, STATX_INO | STATX_BTIME, &info) == 0) {
        FileId id{quint64(makedev(info.stx_dev_major, info.stx_dev_minor)), info.stx_ino};
        if (info.stx_mask & STATX_BTIME) {
            id.bornSec = info.stx_btime.tv_sec;
            id.bornNsec = info.stx_btime.tv_nsec;
        }
        return id;
    }
    struct stat plain = {};
    if (::fstat(fd, &plain) != 0)
        return std::nullopt;
    return FileId{quint64(plain.st_dev), quint64(plain.st_ino)};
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
        ::close(m_fd);
    m_fd = -1;
    m_writable = false;
}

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

void RecordJournal::openForWriting()
{
    if (m_fd >= 0 && m_writable)
        return;
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    int j = openAt(kJournalFlags | O_RDWR);
    if (j < 0 && errno == ENOENT) {
        j = openAt(kJournalFlags | O_RDWR | O_CREAT | O_EXCL);
        if (j >= 0)
            m_steps.named(QString::fromLocal8Bit(m_name));
        else if (errno == EEXIST)
            j = openAt(kJournalFlags | O_RDWR);
    }
    if (j < 0)
        failWith("cannot open the journal", m_name.toStdString(), errno);
    struct stat info = {};
    if (::fstat(j, &info) != 0 || !isJournalOf(info, m_data)) {
        ::close(j);
        failWith("the journal is not a file of its own", m_name.toStdString(), EINVAL);
    }
    m_fd = j;
    m_writable = true;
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
    {
        const std::lock_guard<std::mutex> guard(syncedNamesLock());
        const auto known = syncedNames().find(m_name);
        if (known != syncedNames().end() && known->second == now)
            return;
    }
    if (!syncFolder())
        failWith("cannot sync the folder", m_folder.toStdString(), errno);
    m_steps.folderSynced();
    m_steps.step(SaveStep::FolderSynced);
    const std::lock_guard<std::mutex> guard(syncedNamesLock());
    syncedNames()[m_name] = now;
}

// --- entries ---

std::optional<SaveJournal::Entry> RecordJournal::liveEntry()
{
    char header[SaveJournal::kHeaderBytes];
    if (ReadAt(m_fd, header, sizeof header, 0) != qint64(sizeof header))
        return std::nullopt;
    const std::optional<SaveJournal::Entry> head = SaveJournal::ReadHeader(header, sizeof header);
    if (!head || head->recordSize != m_data.recordSize)
        return std::nullopt;
    QByteArray whole(SaveJournal::EntryBytes(head->kind, head->index, head->recordSize), '\0');
    if (ReadAt(m_fd, whole.data(), whole.size(), 0) != whole.size())
        return std::nullopt;
    return SaveJournal::Parse(whole);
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
        const int error = errno;
        qint64 whole = sized ? info.st_size / recordSize * recordSize : 0;
        if (sized && whole > 0 && openForReading()) {
            const std::optional<SaveJournal::Entry> entry = liveEntry();
            if (entry && entry->kind == SaveJournal::Kind::Append) {
                // A card a stopped append left less than whole is cut away by
                // the next save; one that is anything else (whole and new, or
                // a card of a backup put back since) stays, and counts.
                const qint64 from = entry->oldSize();
                if (from < whole && info.st_size <= from + recordSize) {
                    QByteArray card(recordSize, '\0');
                    if (ReadAt(fd, card.data(), recordSize, from) != recordSize
                        || SaveJournal::CompareTail(*entry, card.constData(), recordSize)
                            == SaveJournal::Found::Torn)
                        whole = from;
                }
            }
        }
        if (locked)
            m_data.unlock(kTailByte, 1);
        if (!sized)
            m_data.fail("cannot read the size", error);
        return whole;
    }
}

void RecordJournal::mend(char* bytes, qint64 first, qint64 count)
{
    if (!openForReading())
        return;
    char header[SaveJournal::kHeaderBytes];
    if (ReadAt(m_fd, header, sizeof header, 0) != qint64(sizeof header))
        return;
    const std::optional<SaveJournal::Entry> head = SaveJournal::ReadHeader(header, sizeof header);
    // Only the header at every block: the rest is read for a record of it.
    if (!head || head->kind != SaveJournal::Kind::Overwrite || head->index < first || head->index >= first + count)
        return;
    // The file it names may not be this one: a copy of it put in its place
    // (a backup put back) holds the same torn record, and is mended the same.
    // Only a record torn between this journal's old and new bytes, sector by
    // sector, is ever touched, which no other file's is.
    const std::optional<SaveJournal::Entry> entry = liveEntry();
    if (!entry || entry->kind != SaveJournal::Kind::Overwrite || entry->index != head->index)
        return;
    char* record = bytes + (entry->index - first) * m_data.recordSize;
    if (SaveJournal::Compare(*entry, record) == SaveJournal::Found::Torn)
        std::memcpy(record, entry->oldBytes.constData(), size_t(m_data.recordSize));
}

// --- settling what a stopped save left ---

void RecordJournal::settle(qint64& size)
{
    if (!openForReading())
        return;
    char mark[SaveJournal::kMarkBytes] = {};
    if (ReadAt(m_fd, mark, sizeof mark, 0) != qint64(sizeof mark) || allZero(mark, sizeof mark))
        return;
    openForWriting();
    const std::optional<SaveJournal::Entry> entry = liveEntry();
    const qint64 recordSize = m_data.recordSize;
    if (!entry) {
        // Torn by a power cut while it was written (the record was never
        // reached), or about another file: nothing of this file to settle.
        drop();
        return;
    }
    if (entry->kind == SaveJournal::Kind::Overwrite) {
        if (entry->index >= size / recordSize) {
            drop();
            return;
        }
        const off_t at = off_t(entry->index * recordSize);
        m_data.lockForSaving(at, off_t(recordSize));
        QByteArray record(recordSize, '\0');
        if (ReadAt(m_data.fd, record.data(), recordSize, at) != recordSize) {
            m_data.unlock(at, off_t(recordSize));
            m_data.fail("cannot read the record a stopped save left");
        }
        if (SaveJournal::Compare(*entry, record.constData()) == SaveJournal::Found::Torn) {
            if (!m_steps.write(m_data.fd, entry->oldBytes.constData(), recordSize, at)
                || !m_steps.sync(m_data.fd)) {
                const int error = errno;
                m_data.unlock(at, off_t(recordSize));
                m_data.fail("cannot put back the record a stopped save left", error);
            }
        }
        drop();
        m_data.unlock(at, off_t(recordSize));
        return;
    }
    // An append: the file is cut back only where its end is what a stopped
    // append leaves. A longer file has had more written since, and a shorter
    // one lost more than this card: neither is touched.
    const qint64 from = entry->oldSize();
    if (size < from || size > from + recordSize) {
        drop();
        return;
    }
    const off_t at = off_t(from);
    m_data.lockForSaving(at, kQueueByte - at);
    QByteArray tail(size - from, '\0');
    if (ReadAt(m_data.fd, tail.data(), tail.size(), from) != tail.size()) {
        const int error = errno;
        m_data.unlock(at, kQueueByte - at);
        m_data.fail("cannot read the card a stopped save left", error);
    }
    if (size > from
        && SaveJournal::CompareTail(*entry, tail.constData(), tail.size()) == SaveJournal::Found::Torn) {
        if (!m_steps.cut(m_data.fd, from)) {
            const int error = errno;
            m_data.unlock(at, kQueueByte - at);
            m_data.fail("cannot cut back the card a stopped save left", error);
        }
        m_steps.step(SaveStep::TailCut);
        // On disk before the entry goes, or a power cut could bring it back
        // with nothing left to tell what it is.
        if (!m_steps.sync(m_data.fd)) {
            const int error = errno;
            m_data.unlock(at, kQueueByte - at);
            m_data.fail("cannot sync the cut", error);
        }
        m_steps.step(SaveStep::TailCutSynced);
        size = from;
    }
    drop();
    m_data.unlock(at, kQueueByte - at);
}
