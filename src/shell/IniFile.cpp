#include "shell/IniFile.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <optional>
#include <string>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/FileIo.h"
#include "common/FileLock.h"
#include "common/RecordFileSeam.h"
#include "common/TextCase.h"

namespace {

// Another program's change of the file holds its lock for a few milliseconds;
// one that holds it longer than this is stuck, and the file is given up rather
// than the window left hanging.
constexpr std::chrono::milliseconds kLockWait{3000};

[[noreturn]] void failed(const QString& path, const char* what, int error = 0)
{
    std::string message = std::string(what) + " " + path.toStdString();
    if (error != 0)
        message += std::string(": ") + std::strerror(error);
    throw IniFileError(message);
}

// An exclusive lock on a file just written, through a handle of its own, so
// that it outlives the closing of the file's own handle.
class NewFileLock
{
public:
    explicit NewFileLock(int fd)
    {
#ifdef F_OFD_SETLK
        // Only an open-file-description lock survives the close that comes
        // with the commit; without them (before Linux 3.15) the file goes
        // unlocked.
        m_fd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
        int command = F_OFD_SETLK;
        if (m_fd >= 0 && TryLockBytes(m_fd, command, F_WRLCK, 0, 0) != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
#else
        (void)fd;
#endif
    }
    ~NewFileLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    NewFileLock(const NewFileLock&) = delete;
    NewFileLock& operator=(const NewFileLock&) = delete;

private:
    int m_fd = -1;
};

} // namespace

bool IniFileHandle::open(const QString& path, Lock lock)
{
    close();
    m_path = path;
    const QByteArray name = QFile::encodeName(path);
    const auto giveUp = std::chrono::steady_clock::now() + kLockWait;
    LockWait wait(kLockWait);
    int command = FirstLockCommand();
    for (;;) {
        // O_NONBLOCK keeps a FIFO from holding the open for ever; on the
        // regular file it must be, it changes nothing.
        constexpr int flags = O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
        short type = lock == Lock::Exclusive ? F_WRLCK : F_RDLCK;
        m_fd = ::open(name.constData(), (lock == Lock::Exclusive ? O_RDWR : O_RDONLY) | flags);
        if (m_fd < 0 && lock == Lock::Exclusive && (errno == EACCES || errno == EROFS)) {
            type = F_RDLCK;
            m_fd = ::open(name.constData(), O_RDONLY | flags);
        }
        if (m_fd < 0) {
            if (errno == ENOENT || errno == ENOTDIR)
                return false;
            failed(path, "cannot open", errno);
        }
        struct stat opened = {};
        if (::fstat(m_fd, &opened) != 0)
            failed(path, "cannot examine", errno);
        if (!S_ISREG(opened.st_mode))
            failed(path, "is not a regular file:");
        if (opened.st_size > MaxIniFileBytes)
            failed(path, "is too large for an INI file:");
        if (lock == Lock::None)
            return true;

        // The whole file, however far it grows.
        const LockResult locking = LockBytes(m_fd, command, type, 0, 0, wait);
        if (locking.outcome == LockResult::HeldTooLong)
            failed(path, "stays locked by another program:");
        if (locking.outcome == LockResult::NotLocked) {
            // No locks on this file system: the store is read as it stands.
            if (locking.error == ENOLCK || locking.error == EOPNOTSUPP || locking.error == ENOSYS)
                return true;
            failed(path, "cannot lock", locking.error);
        }

        // The lock may have come from a program that meanwhile renamed a new
        // file over this one: then the lock is on a file nobody reads any more.
        struct stat named = {};
        if (::stat(name.constData(), &named) == 0 && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino)
            return true;
        close();
        if (std::chrono::steady_clock::now() >= giveUp)
            failed(path, "keeps being replaced:");
    }
}

QByteArray IniFileHandle::readAll() const
{
    if (m_fd < 0)
        failed(m_path, "not open:");
    // One byte more than allowed, so that a file grown since it was opened is
    // refused rather than cut, however much it has grown.
    QByteArray bytes(MaxIniFileBytes + 1, Qt::Uninitialized);
    qint64 got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::pread(m_fd, bytes.data() + got, size_t(bytes.size() - got), off_t(got));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            failed(m_path, "cannot read", errno);
        }
        if (n == 0)
            break;
        got += n;
    }
    if (got > MaxIniFileBytes)
        failed(m_path, "is too large for an INI file:");
    bytes.truncate(got);
    return bytes;
}

void IniFileHandle::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

namespace {

bool sectionHeader(const QString& line, QString* name)
{
    const QString t = TrimControls(line);
    if (!t.startsWith(u'['))
        return false;
    const qsizetype close = t.indexOf(u']');
    if (close < 0)
        return false;
    *name = TrimControls(t.mid(1, close - 1));
    return true;
}

bool keyLine(const QString& line, QString* key, QString* value)
{
    const QString t = TrimControls(line);
    if (t.startsWith(u';') || t.startsWith(u'['))
        return false;
    const qsizetype eq = t.indexOf(u'=');
    if (eq < 0)
        return false;
    *key = TrimControls(t.left(eq));
    *value = TrimControls(t.mid(eq + 1));
    return true;
}

bool sameName(const QString& a, const QString& b)
{
    return UpperAZ(a) == UpperAZ(b);
}

} // namespace

IniFile::IniFile(const QString& path) : m_path(path)
{
    IniFileHandle file;
    if (!file.open(path, IniFileHandle::Lock::None))
        return;
    m_existed = true;
    m_loaded = file.readAll();
    parse();
}

IniFile::IniFile(const QString& path, const QByteArray& content) : m_path(path), m_loaded(content), m_existed(true)
{
    parse();
}

void IniFile::parse()
{
    const QString text = QString::fromLatin1(m_loaded);
    qsizetype start = 0;
    bool endChosen = false;
    while (start < text.size()) {
        const qsizetype nl = text.indexOf(u'\n', start);
        Line line;
        if (nl < 0) {
            line.text = text.mid(start);
            start = text.size();
        } else {
            line.text = text.mid(start, nl - start);
            line.end = QStringLiteral("\n");
            if (line.text.endsWith(u'\r')) {
                line.text.chop(1);
                line.end = QStringLiteral("\r\n");
            }
            start = nl + 1;
            if (!endChosen) {
                // New lines follow the file's own convention.
                m_lineEnd = line.end;
                endChosen = true;
            }
        }
        m_lines.append(line);
    }
}

qsizetype IniFile::findSection(const QString& section) const
{
    QString name;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        if (sectionHeader(m_lines.at(i).text, &name) && sameName(name, section))
            return i;
    }
    return -1;
}

qsizetype IniFile::findKey(qsizetype header, const QString& key) const
{
    QString name;
    QString value;
    for (qsizetype i = header + 1; i < m_lines.size(); ++i) {
        if (sectionHeader(m_lines.at(i).text, &name))
            break;
        if (keyLine(m_lines.at(i).text, &name, &value) && sameName(name, key))
            return i;
    }
    return -1;
}

qsizetype IniFile::sectionEnd(qsizetype header) const
{
    QString name;
    qsizetype end = header + 1;
    for (qsizetype i = header + 1; i < m_lines.size(); ++i) {
        if (sectionHeader(m_lines.at(i).text, &name))
            break;
        if (!TrimControls(m_lines.at(i).text).isEmpty())
            end = i + 1;
    }
    return end;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& defaultValue) const
{
    const qsizetype header = findSection(section);
    if (header < 0)
        return defaultValue;
    const qsizetype at = findKey(header, key);
    if (at < 0)
        return defaultValue;
    QString name;
    QString value;
    keyLine(m_lines.at(at).text, &name, &value);
    return value;
}

void IniFile::insertLine(qsizetype at, const QString& text)
{
    // The line before the new one must end, even if it was the file's last.
    // A CR it ends with stays its own: followed by a bare LF it would be read
    // back as part of the line end.
    if (at > 0 && m_lines.at(at - 1).end.isEmpty()) {
        Line& previous = m_lines[at - 1];
        previous.end = previous.text.endsWith(u'\r') ? QStringLiteral("\r\n") : m_lineEnd;
    }
    m_lines.insert(at, Line{text, m_lineEnd});
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    qsizetype header = findSection(section);
    if (header < 0) {
        insertLine(m_lines.size(), u'[' + section + u']');
        header = m_lines.size() - 1;
    }
    const qsizetype at = findKey(header, key);
    if (at < 0) {
        insertLine(sectionEnd(header), key + u'=' + value);
        return;
    }
    // Keep the key as the file spells it.
    QString name;
    QString old;
    keyLine(m_lines.at(at).text, &name, &old);
    m_lines[at].text = name + u'=' + value;
}

QByteArray IniFile::content() const
{
    QString text;
    for (const Line& line : m_lines)
        text += line.text + line.end;
    return text.toLatin1();
}

namespace {

// One disk sector: a write that lies within one reaches the disk whole or not
// at all, whatever moment the power goes.
constexpr qint64 kSectorBytes = 512;

// Tells a test watching the save where it has got to; `unsynced` only gathers
// what a power cut could still undo when one is watching.
template <typename Gather>
void reachedStep(SaveStep step, Gather unsynced)
{
    if (const SaveStepHook& hook = CurrentSaveStepHook())
        hook(step, unsynced());
}

void reachedStep(SaveStep step)
{
    reachedStep(step, [] { return Unsynced{}; });
}

bool watched() { return bool(CurrentSaveStepHook()); }

// What the file holds now, as read from the disk.
bool readsBack(const QString& path, const QByteArray& expected)
{
    try {
        IniFileHandle file;
        return file.open(path, IniFileHandle::Lock::None) && file.readAll() == expected;
    } catch (const IniFileError&) {
        return false;
    }
}

// The file's bytes from `offset`, as far as `size` of them reach; for a test
// watching a save.
QByteArray bytesAt(int fd, qint64 offset, qint64 size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    bytes.truncate(qMax<qint64>(0, FileIo::ReadAt(fd, bytes.data(), size, offset)));
    return bytes;
}

// In one call: the step that must reach the disk whole is exactly one write.
bool writeAt(int fd, qint64 offset, const QByteArray& bytes)
{
    ssize_t n;
    do
        n = ::pwrite(fd, bytes.constData(), size_t(bytes.size()), off_t(offset));
    while (n < 0 && errno == EINTR);
    return n == bytes.size();
}

// A rename reaches the disk only with the folder that holds the name: until
// then a power cut can bring the old file back under it.
bool syncFolderOf(const QString& path)
{
    // The file a link names was replaced, not the link.
    const QString file = QFileInfo(path).canonicalFilePath();
    return !file.isEmpty() && FileIo::SyncFolder(QFile::encodeName(QFileInfo(file).absolutePath()));
}

// A handle for writing the regular file at `path` in place, or -1.
int openForRewrite(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    struct stat opened = {};
    if (fd >= 0 && (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode))) {
        ::close(fd);
        return -1;
    }
    return fd;
}

class FdCloser
{
public:
    explicit FdCloser(int fd) : m_fd(fd) {}
    ~FdCloser()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FdCloser(const FdCloser&) = delete;
    FdCloser& operator=(const FdCloser&) = delete;

private:
    int m_fd;
};

enum class Rewrite { Done, Failed, TooLong };

// Rewrites the file from its start with `bytes`, followed by blanks up to the
// longer of its length and theirs, which the reader ignores; `padded` gets
// what the file is to hold, once it is known to fit. Cutting the file to the
// new length would leave, for as long as the cut is not on disk, a longer
// value cut short or the old one cut at the new length: a password nobody
// knows. So the file never gets shorter; it grows first, by blanks only,
// before any of its bytes changes; then all of it changes in one write within
// one sector, which a power cut leaves old or new but never mixed. A file
// that would pass one sector is not touched (TooLong).
Rewrite rewritePadded(int fd, const QByteArray& bytes, QByteArray* padded)
{
    struct stat now = {};
    if (::fstat(fd, &now) != 0)
        return Rewrite::Failed;
    const qint64 oldSize = now.st_size;
    const qint64 size = std::max<qint64>(oldSize, bytes.size());
    if (size > kSectorBytes)
        return Rewrite::TooLong;
    *padded = bytes + QByteArray(size - bytes.size(), ' ');
    if (size > oldSize) {
        const QByteArray blanks(size - oldSize, ' ');
        if (!writeAt(fd, oldSize, blanks))
            return Rewrite::Failed;
        reachedStep(SaveStep::StoreBlanksWritten,
                    [&] { return Unsynced{{UnsyncedWrite{fd, oldSize, QByteArray(), blanks}}, {}, {}}; });
        if (::fsync(fd) != 0)
            return Rewrite::Failed;
        reachedStep(SaveStep::StoreBlanksSynced);
    }
    const QByteArray before = watched() ? bytesAt(fd, 0, size) : QByteArray();
    if (!writeAt(fd, 0, *padded))
        return Rewrite::Failed;
    reachedStep(SaveStep::StoreWritten, [&] { return Unsynced{{UnsyncedWrite{fd, 0, before, *padded}}, {}, {}}; });
    if (::fsync(fd) != 0)
        return Rewrite::Failed;
    reachedStep(SaveStep::StoreSynced);
    return Rewrite::Done;
}

enum class Replaced { Done, NoNewFile, NotWritten, FolderNotSynced };

// `bytes` put at `path` through a new file renamed over the old one, which
// is left as it was unless the outcome is Done or FolderNotSynced; `before`
// is what the path named, for a test watching. With `lock`, the new file is
// locked before it takes the old one's place.
Replaced replaceByRename(const QString& path, const QByteArray& bytes, bool existed,
                         const std::function<QByteArray()>& before, std::optional<NewFileLock>* lock)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Replaced::NoNewFile;
    if (lock)
        lock->emplace(file.handle());
    // A short write surfaces at the flush; commit() alone would still put
    // the cut-off file in place of the old one.
    if (file.write(bytes) != bytes.size() || !file.flush())
        file.cancelWriting();
    // The new file's own bytes are synced by the commit, before the rename.
    if (!file.commit())
        return Replaced::NotWritten;
    reachedStep(SaveStep::StoreCommitted, [&] {
        const QString renamed = QFileInfo(path).canonicalFilePath();
        return Unsynced{{}, {}, {UnsyncedName{renamed.isEmpty() ? path : renamed, existed, before()}}};
    });
    if (!syncFolderOf(path))
        return Replaced::FolderNotSynced;
    reachedStep(SaveStep::StoreFolderSynced);
    return Replaced::Done;
}

} // namespace

void IniFile::save() const
{
    const QByteArray bytes = content();
    // Whoever opens the new file once it has taken the old one's place waits
    // until it is read back, or the old content put back into it.
    std::optional<NewFileLock> locked;
    switch (replaceByRename(m_path, bytes, m_existed, [this] { return m_loaded; }, &locked)) {
    case Replaced::NoNewFile:
        // The folder takes no new file (an installation folder the user may
        // not write to), yet the file itself may be writable.
        saveInPlace(bytes);
        return;
    case Replaced::NotWritten:
        failed(m_path, "cannot write");
    case Replaced::FolderNotSynced:
        // The new file may or may not come back after a power cut: the
        // change is no change until the old content is back in it.
        putBack();
        failed(m_path, "cannot write to the disk:");
    case Replaced::Done:
        break;
    }
    if (readsBack(m_path, bytes))
        return;
    // A program that takes no lock wrote to it meanwhile, or the disk lies:
    // the content loaded at the start is the one the user knows.
    putBack();
    failed(m_path, "does not read back as written:");
}

void IniFile::putBack() const
{
    if (!m_existed) {
        QFile::remove(m_path);
        return;
    }
    const int fd = openForRewrite(m_path);
    const FdCloser closer(fd);
    QByteArray written;
    // In place, as the new file is the one others already wait on; only one
    // too long for that is replaced again.
    if (fd >= 0 && rewritePadded(fd, m_loaded, &written) == Rewrite::TooLong)
        replaceByRename(m_path, m_loaded, true, [fd] { return bytesAt(fd, 0, MaxIniFileBytes); }, nullptr);
}

void IniFile::saveInPlace(const QByteArray& bytes) const
{
    // Only a file that was there is rewritten: one that appeared since has no
    // known content to put back.
    if (!m_existed)
        failed(m_path, "cannot create");
    const int fd = openForRewrite(m_path);
    if (fd < 0)
        failed(m_path, "cannot write");
    const FdCloser closer(fd);
    // Nothing short of the whole new content read back from the disk counts:
    // a full disk or a quota can cut the write while every call reports
    // success up to the last flush.
    QByteArray written;
    const Rewrite rewritten = rewritePadded(fd, bytes, &written);
    if (rewritten == Rewrite::TooLong)
        failed(m_path, "is too long to be rewritten in place safely:");
    if (rewritten == Rewrite::Done && readsBack(m_path, written))
        return;
    // Put back the content as loaded, the only one known to be whole (a caller
    // that read it under a lock it still holds knows it is the file's). It
    // needs no room the file does not already have, so a full disk that cut
    // the growth short lets it through.
    QByteArray restored;
    rewritePadded(fd, m_loaded, &restored);
    failed(m_path, readsBack(m_path, restored) ? "cannot write, old content kept:" : "cannot write nor restore");
}
