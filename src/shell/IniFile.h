#pragma once

#include <stdexcept>

#include <QList>
#include <QString>

class IniFileError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A small INI text file, loaded whole and written back whole.
//
// Section and key names match without regard to case; names and values are
// read with the blanks and control characters around them removed. Lines may
// end in CR LF or LF. Writing a key changes only that key's line (or adds one),
// so comments, other sections and other keys come back exactly as they were.
// The file is read and written as Latin-1, which carries every byte unchanged.
class IniFile
{
public:
    // A missing file reads as an empty one; a file that exists but cannot be
    // read throws IniFileError.
    explicit IniFile(const QString& path);

    bool existed() const { return m_existed; }

    QString readString(const QString& section, const QString& key, const QString& defaultValue) const;
    // Changes the loaded text only; save() writes it.
    void writeString(const QString& section, const QString& key, const QString& value);

    // Replaces the file and reads it back. Through a new file renamed over the
    // old one where the folder allows it, else by rewriting the file in place,
    // keeping its old bytes. On any failure, a short write or a content that
    // does not read back as written, the old content is put back and
    // IniFileError is thrown.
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
    void saveInPlace(const QByteArray& bytes) const;

    QString m_path;
    QByteArray m_loaded; // the file as it was read
    QList<Line> m_lines;
    QString m_lineEnd = QStringLiteral("\r\n");
    bool m_existed = false;
};
