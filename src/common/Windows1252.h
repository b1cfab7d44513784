#pragma once

#include <QByteArray>
#include <QString>

// Windows-1252 through a table of our own: Qt's codecs either write 0x1A or
// lose the euro sign. A character the code page lacks becomes '?', one per
// UTF-16 code unit (so a character outside the BMP gives "??").
QByteArray ToWindows1252(const QString& text);

// The five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D)
// read as the C1 control characters of the same code.
QString FromWindows1252(const char* bytes, qsizetype size);
inline QString FromWindows1252(const QByteArray& bytes)
{
    return FromWindows1252(bytes.constData(), bytes.size());
}
