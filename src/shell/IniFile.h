#pragma once

#include <stdexcept>

#include <QByteArray>
#include <QList>
#include <QString>

class IniFileError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// An INI file of this program is a few lines; anything larger is not one.
inline constexpr qint64 MaxIniFileBytes = 64 * 1024;

// An open handle on an INI file, optionally locked against other programs for
// as long as it lives.
//
// Only a regular file is opened, or a symbolic link to one: the open never
// waits (a FIFO would block it for ever) and a device is never read (one like
// /dev/zero never ends). A lock another program holds is waited for a few
// seconds, then given up; on a file system without locks the file is used
// unlocked. Since a save replaces the file by renaming a new one over it, the
// handle is on the file the path names once the lock is held, not on one that
// was replaced while waiting.
class IniFileHandle
{
public:
    enum class Lock { None, Shared, Exclusive };

    IniFileHandle() = default;
    ~IniFileHandle() { close(); }
    IniFileHandle(const IniFileHandle&) = delete;
    IniFileHandle& operator=(const IniFileHandle&) = delete;

    // False when there is no file at `path`. Throws IniFileError when it
    // cannot be opened, is no regular file or is larger than MaxIniFileBytes,
    // or when the lock stays held by another. An exclusive lock on a file that
    // may not be written falls back to a shared one: nobody changes it while
    // it is read, and a save of it fails as it would have anyway.
    bool open(const QString& path, Lock lock);

    // The whole file from its start; throws IniFileError when it cannot be
    // read or has grown past MaxIniFileBytes since it was opened.
    QByteArray readAll() const;

    void close();

private:
    QString m_path;
    int m_fd = -1;
};

// A small INI text file, loaded whole and written back whole.
//
// Section and key names match without regard to case; names and values are
// read with the blanks and control characters around them removed. Lines may
// end in CR LF or LF. Writing a key changes only that key's line (or adds one),
// so comments, other sections and other keys come back exactly as they were.
// Blanks (or zeros) after the last line are read as nothing: a save in place
// leaves some there. The file is read and written as Latin-1, which carries
// every byte unchanged.
class IniFile
{
public:
    // A missing file reads as an empty one; a file that exists but cannot be
    // read, or that IniFileHandle refuses, throws IniFileError. Read unlocked.
    explicit IniFile(const QString& path);
    // The existing file at `path`, as `content` was read from it (by a caller
    // that holds it locked).
    IniFile(const QString& path, const QByteArray& content);

    bool existed() const { return m_existed; }

    QString readString(const QString& section, const QString& key, const QString& defaultValue) const;
    // Changes the loaded text only; save() writes it.
    void writeString(const QString& section, const QString& key, const QString& value);

    // Replaces the file and reads it back; once it returns, a power cut no
    // longer brings the old content back. Through a new file renamed over the
    // old one where the folder allows it (the folder synced after the rename),
    // else by rewriting the file in place: blanks after the content make it
    // as long as the longer of the old and the new content, and a file that
    // would then pass 512 bytes, one disk sector, is refused unchanged, since
    // only a write within one sector is sure to reach the disk whole.
    // On any failure, a short write or a content that does not read back as
    // written, the content as it was loaded is put back and IniFileError is
    // thrown. The new file is locked exclusively from before it takes the
    // old one's place until save() returns, so that a caller holding the old
    // one locked keeps every other locking program out until then.
    void save() const;

    QByteArray content() const;

private:
    struct Line
    {
        QString text;
        QString end; // "\r\n", "\n", or empty for a last line without one
    };

    // Index of the section's header line, or -1.
    qsizetype findSection(const QString& section) const;
    // Index of the key's line within the section starting at header, or -1.
    qsizetype findKey(qsizetype header, const QString& key) const;
    // One past the section's last line that is not blank.
    qsizetype sectionEnd(qsizetype header) const;
    void insertLine(qsizetype at, const QString& text);
    void parse();
    void saveInPlace(const QByteArray& bytes) const;
    // The content as loaded back at the path, after a new file took its place.
    void putBack() const;

    QString m_path;
    QByteArray m_loaded; // the file as it was read
    QList<Line> m_lines;
    QString m_lineEnd = QStringLiteral("\r\n");
    bool m_existed = false;
};
