#include "shell/IniFile.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>

#include <QFile>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/FileLock.h"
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

// Writes all of `bytes` from the current position; false at the first write
// that fails or comes up short.
bool writeAll(QFile& file, const QByteArray& bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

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

bool syncToDisk(QFile& file) { return ::fsync(file.handle()) == 0; }

// Rewrites the open file from its start with `bytes`, then cuts it to their
// length; the file only shrinks after the whole content is written.
bool rewrite(QFile& file, const QByteArray& bytes)
{
    return file.seek(0) && writeAll(file, bytes) && file.resize(bytes.size()) && syncToDisk(file);
}

} // namespace

void IniFile::save() const
{
    const QByteArray bytes = content();
    QSaveFile file(m_path);
    if (file.open(QIODevice::WriteOnly)) {
        // Whoever opens the new file once it has taken the old one's place
        // waits until it is read back, or the old content put back into it.
        const NewFileLock locked(file.handle());
        // A short write surfaces at the flush; commit() alone would still put
        // the cut-off file in place of the old one.
        if (file.write(bytes) != bytes.size() || !file.flush())
            file.cancelWriting();
        if (!file.commit())
            failed(m_path, "cannot write");
        if (readsBack(m_path, bytes))
            return;
        // A program that takes no lock wrote to it meanwhile, or the disk
        // lies: the content loaded at the start is the one the user knows.
        QFile back(m_path);
        if (!m_existed)
            back.remove();
        else if (back.open(QIODevice::ReadWrite | QIODevice::ExistingOnly | QIODevice::Unbuffered))
            rewrite(back, m_loaded);
        failed(m_path, "does not read back as written:");
    }
    // The folder takes no new file (an installation folder the user may not
    // write to), yet the file itself may be writable: rewrite it in place.
    saveInPlace(bytes);
}

void IniFile::saveInPlace(const QByteArray& bytes) const
{
    // Only a file that was there is rewritten: one that appeared since has no
    // known content to put back.
    if (!m_existed)
        failed(m_path, "cannot create");
    QFile file(m_path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly | QIODevice::Unbuffered))
        failed(m_path, "cannot write");
    // Nothing short of the whole new content read back from the disk counts:
    // a full disk or a quota can cut the write while every call reports
    // success up to the last flush.
    if (rewrite(file, bytes) && readsBack(m_path, bytes))
        return;
    // Put back the content as loaded, the only one known to be whole (a caller
    // that read it under a lock it still holds knows it is the file's). The
    // bytes a cut-off write never reached are still those, so whatever the
    // limit was, it lets the changed ones back.
    rewrite(file, m_loaded);
    failed(m_path, readsBack(m_path, m_loaded) ? "cannot write, old content kept:" : "cannot write nor restore");
}
