#pragma once

#include <functional>
#include <vector>

#include <QByteArray>
#include <QtGlobal>

// How saves meet, and where a save can be stopped, for the tests that stop it
// there as a kill or a power cut would: after each write and each sync of an
// overwrite or an append. The program never sets the hook.

// Saves queue on this byte, far past the end of any real file, so that their
// queue never holds up a read; each then locks only the bytes it writes.
inline constexpr qint64 kSaveQueueByte = qint64(1) << 62;

enum class SaveStep {
    JournalWritten,
    JournalSynced,
    RecordWritten,
    RecordSynced,
    JournalDropped,
};

// A write not yet synced to disk: what a power cut may leave of it is any mix
// of `before` and `after`, sector by sector.
struct UnsyncedWrite
{
    int fd;
    qint64 offset;
    QByteArray before; // shorter than `after` where the write made the file longer
    QByteArray after;
};

using SaveStepHook = std::function<void(SaveStep step, const std::vector<UnsyncedWrite>& unsynced)>;

// Called at every step of every save until set back to an empty hook.
void SetSaveStepHook(SaveStepHook hook);
