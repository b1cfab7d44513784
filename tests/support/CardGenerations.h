#pragma once

#include <functional>
#include <initializer_list>

#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QFileInfo>
#include <QString>

#include "common/CardArchive.h"
#include "common/RecordFileSeam.h"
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

// A save of `card` at `position` of the archive (empty: a new card) in a child
// process that ends at the save's step `stop`, once `atStop` has done to the
// files what a kill or a power cut there leaves. The child's exit status: 0
// stopped there, 3 when `atStop` failed, 2 when the save went through without
// coming to that step, 4 when it failed before it, -1 when there is no child.
inline int SaveStoppedAt(const QString& archive, const QString& position, const Record& card, SaveStep stop,
                         const std::function<bool(const Unsynced&)>& atStop)
{
    const pid_t child = fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        SetSaveStepHook([&](SaveStep step, const Unsynced& unsynced) {
            if (step == stop)
                _exit(atStop(unsynced) ? 0 : 3);
        });
        _exit(SaveToArchive(archive, position, card).failed ? 4 : 2);
    }
    return ExitStatus(child);
}
