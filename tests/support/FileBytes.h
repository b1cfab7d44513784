#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Whole files in and out, for fixtures and for checking what the program left
// on disk. Plain results, so GoogleTest and QtTest checks can both wrap them.

// Replaces the file's content with `bytes`; false when it cannot.
inline bool WriteFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The file's bytes. A file that cannot be read gives "<unreadable>", which no
// expected content equals, not even an empty one.
inline QByteArray ReadFileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArrayLiteral("<unreadable>");
    return file.readAll();
}
