#include "shell/IniFile.h"

#include <string>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <unistd.h>

#include "common/TextCase.h"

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
    if (!QFileInfo::exists(path))
        return;
    m_existed = true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw IniFileError("cannot open " + path.toStdString() + ": " + file.errorString().toStdString());
    m_loaded = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw IniFileError("cannot read " + path.toStdString() + ": " + file.errorString().toStdString());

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
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray bytes = file.readAll();
    return file.error() == QFileDevice::NoError && bytes == expected;
}

bool syncToDisk(QFile& file) { return ::fsync(file.handle()) == 0; }

// Rewrites the open file from its start with `bytes`, then cuts it to their
// length; the file only shrinks after the whole content is written.
bool rewrite(QFile& file, const QByteArray& bytes)
{
    return file.seek(0) && writeAll(file, bytes) && file.resize(bytes.size()) && syncToDisk(file);
}

[[noreturn]] void failed(const QString& path, const char* what)
{
    throw IniFileError(std::string(what) + " " + path.toStdString());
}

} // namespace

void IniFile::save() const
{
    const QByteArray bytes = content();
    QSaveFile file(m_path);
    if (file.open(QIODevice::WriteOnly)) {
        // A short write surfaces at the flush; commit() alone would still put
        // the cut-off file in place of the old one.
        if (file.write(bytes) != bytes.size() || !file.flush())
            file.cancelWriting();
        if (!file.commit())
            failed(m_path, "cannot write");
        if (readsBack(m_path, bytes))
            return;
        // Something else wrote to it meanwhile, or the disk lies: the content
        // loaded at the start is the one the user knows.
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
    QFile file(m_path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly | QIODevice::Unbuffered))
        failed(m_path, "cannot write");
    const QByteArray old = file.readAll();
    if (file.error() != QFileDevice::NoError)
        failed(m_path, "cannot read");
    // Nothing short of the whole new content read back from the disk counts:
    // a full disk or a quota can cut the write while every call reports
    // success up to the last flush.
    if (rewrite(file, bytes) && readsBack(m_path, bytes))
        return;
    // Put the old content back. The bytes a cut-off write never reached are
    // still the old ones, so whatever the limit was, it lets the changed ones back.
    rewrite(file, old);
    failed(m_path, readsBack(m_path, old) ? "cannot write, old content kept:" : "cannot write nor restore");
}
