#pragma once

#include <initializer_list>

#include <sys/wait.h>

#include <QByteArray>
#include <QFileInfo>
#include <QString>

#include "common/RecordLayout.h"
#include "support/FileBytes.h"
#include "workers/WorkerRecord.h"

// Worker cards every byte of which tells which save they come from, for the
// tests that stop saves part-way and look at what is left.

// Each field filled to its capacity with the generation's letter.
inline Record Generation(int g)
{
    const RecordLayout& layout = WorkerRecordLayout();
    Record record(layout);
    const char letter = char('A' + g % 26);
    for (int field = 0; field < layout.fieldCount(); ++field)
        record.setField(field, QString(layout.capacity(field), QLatin1Char(letter)));
    return record;
}

// Which generation `bytes` are, or -1 for a mix of several or anything else.
inline int GenerationOf(const QByteArray& bytes, int generations = 26)
{
    for (int g = 0; g < generations; ++g) {
        if (bytes == Generation(g).bytes())
            return g;
    }
    return -1;
}

inline QByteArray Cards(std::initializer_list<int> generations)
{
    QByteArray bytes;
    for (const int g : generations)
        bytes += Generation(g).bytes();
    return bytes;
}

inline QByteArray RecordOnDisk(const QString& path, qint64 index)
{
    const qint64 size = WorkerRecordLayout().size();
    return ReadFileBytes(path).mid(index * size, size);
}

inline QString JournalOf(const QString& path) { return QFileInfo(path).canonicalFilePath() + QStringLiteral("-journal"); }

// Whether the journal's mark is cleared (or there is none): nothing left live.
inline bool JournalDropped(const QString& path)
{
    const QByteArray journal = ReadFileBytes(JournalOf(path));
    return journal == "<unreadable>" || journal.size() < 8 || journal.left(8) == QByteArray(8, '\0');
}

// A child's exit status, or -1 when it did not exit.
inline int ExitStatus(pid_t pid)
{
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}
