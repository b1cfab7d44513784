#pragma once

#include <functional>
#include <vector>

#include <sys/types.h>

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// How saves meet, and where a save can be stopped, for the tests that stop it
// there as a kill or a power cut would: after each write, each cut and each
// sync of a save (a card's, or the password store's). The program never sets
// the hook.

// Saves queue on this byte, far past the end of any real file, so that their
// queue never holds up a read; each then locks only the bytes it writes.
inline constexpr qint64 kSaveQueueByte = qint64(1) << 62;

// Locks and reads reach that far, and files past 2 GiB are read and written:
// with a 32-bit off_t the queue byte would become 0 and hold up every read.
// The build asks for large-file offsets; where it cannot have them, it stops.
static_assert(sizeof(off_t) == 8, "record files need 64-bit file offsets (_FILE_OFFSET_BITS=64)");

enum class SaveStep {
    // A card's save.
    FolderSynced,     // the folder of a new data file or journal, before the card is written
    JournalWritten,
    JournalSynced,
    RecordWritten,
    RecordSynced,
    JournalDropped,
    TailCut,          // a stopped append's tail cut back, before its sync
    TailCutSynced,
    StoppedSaveDropped, // a stopped save's entry dropped, what it covers on disk, before the drop's sync
    // The password store's change (and its restore).
    StoreCommitted,   // the new store renamed over the old, before its folder is synced
    StoreFolderSynced,
    StoreBlanksWritten, // in place: the file grown with blanks, before its sync
    StoreBlanksSynced,
    StoreWritten,     // in place: the whole padded value written, before its sync
    StoreSynced,
};

// A write not yet synced to disk: what a power cut may leave of it is any mix
// of `before` and `after`, sector by sector. Where `before` is shorter than
// `after` the write made the file longer, and the disk may hold the longer
// size with zeros where the data has not reached it.
struct UnsyncedWrite
{
    int fd;
    qint64 offset;
    QByteArray before; // shorter than `after` where the write made the file longer
    QByteArray after;
};

// A cut of a file not yet synced: after a power cut the file may still be
// `before` long with those bytes, or cut.
struct UnsyncedCut
{
    int fd;
    qint64 size;       // what it was cut to
    QByteArray cutOff; // the bytes past `size` it had
};

// A name created in a folder, or renamed over another, since the folder was
// last synced: after a power cut the path may name what it named before (no
// file, or a file holding `before`).
struct UnsyncedName
{
    QString path;
    bool existed = false;
    QByteArray before;
};

struct Unsynced
{
    std::vector<UnsyncedWrite> writes;
    std::vector<UnsyncedCut> cuts;
    std::vector<UnsyncedName> names;
};

using SaveStepHook = std::function<void(SaveStep step, const Unsynced& unsynced)>;

// Called at every step of every save until set back to an empty hook.
void SetSaveStepHook(SaveStepHook hook);

// The step hook, for the password store's steps; empty unless a test set it.
const SaveStepHook& CurrentSaveStepHook();
