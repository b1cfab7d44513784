#pragma once

#include <cerrno>
#include <memory>
#include <optional>
#include <string>

#include <sys/types.h>

#include <QByteArray>
#include <QString>

#include "common/FileLock.h"
#include "common/RecordFileSeam.h"
#include "common/SaveJournal.h"

// The data file of a record file's action as its journal sees it: the handle,
// its locks and the waiting they may do.
struct DataHandle
{
    int fd = -1;
    QString path;          // as opened
    qint64 recordSize = 0;
    dev_t device = 0;      // of the open file, which never changes
    ino_t inode = 0;
    bool writable = false;
    bool created = false;  // by this action, its name not yet synced to disk
    // The waiting the action may still do for other programs' locks, shared
    // with the files a scan reads its parts through.
    std::shared_ptr<LockWait> wait;
    int lockCommand = FirstLockCommand();
    bool readLocks = true; // false once the file system said it has none

    std::string name() const;
    [[noreturn]] void fail(const char* what, int error = errno) const;
    // Taken, or false where the file system has no locks; another holder
    // that keeps it too long fails the action.
    bool lock(short type, off_t start, off_t length);
    void unlock(off_t start, off_t length) const;
    void lockForSaving(off_t start, off_t length);
};

// The writes, cuts and syncs of a save, told to the tests' step hook with what
// a power cut could still undo of them. Costs nothing while no hook is set.
class SaveSteps
{
public:
    bool write(int fd, const char* bytes, qint64 size, qint64 offset, qint64* done = nullptr);
    bool sync(int fd);
    bool cut(int fd, qint64 size);
    // A name made in a folder that may not be on disk yet.
    void named(const QString& path);
    void folderSynced();
    void step(SaveStep s);
    void clear() { m_unsynced = {}; }

private:
    Unsynced m_unsynced;
};

// The journal beside a record file (`<file>-journal`, beside the file a link
// names): opening it, writing a save's entry into it, settling what a stopped
// save left, showing readers a card as the next save will leave it, and
// keeping the names of the file and the journal on disk before a card is
// written.
class RecordJournal
{
public:
    RecordJournal(DataHandle& data, SaveSteps& steps) : m_data(data), m_steps(steps) {}
    ~RecordJournal() { close(); }
    RecordJournal(const RecordJournal&) = delete;
    RecordJournal& operator=(const RecordJournal&) = delete;

    // Names the journal of the file at the data handle's path, and holds its
    // folder open.
    void place();
    // The same journal as `other`'s, for a part of its scan.
    void placeLike(const RecordJournal& other);
    void close();

    // --- readers ---

    // How many bytes of whole records a reader counts in the data file as it
    // is now: a card that an append is still writing (its lock says so) is
    // left out, not waited for, and so is one a stopped append left less than
    // whole, which the next save cuts away.
    qint64 countable();
    // Under a shared lock over records [first, first + count) read into
    // `bytes`: a record a stopped overwrite left torn is shown as it was.
    void mend(char* bytes, qint64 first, qint64 count);

    // --- saves, under the saves' queue lock ---

    // Puts right what a stopped save left, and drops its entry: a torn
    // overwritten record put back, a card an append left less than whole cut
    // away, and whatever the entry covered synced to disk before it goes.
    // `size` is the data file's size, and is kept up to date. An entry that
    // cannot be read is an IoError, and stays for the next save.
    void settle(qint64& size);
    // Opens it for writing, creating it when missing, and holds it for this
    // save alone; an IoError when it cannot be had (a folder the user may not
    // write to, a link, a full disk, another program's save stuck in it).
    void openForWriting();
    // Syncs the folder when the file or the journal is not what it was at
    // this program's last sync of it: a name not yet on disk would lose the
    // card, or the journal that mends it, with a power cut.
    void makeNamesDurable();
    // Writes and syncs the entry; an IoError leaves nothing live.
    void begin(const QByteArray& entry);
    void drop();

private:
    // What reading the live entry found.
    struct Live
    {
        enum State {
            None,       // no entry: dropped, or never written
            Whole,      // every checksum holds
            Torn,       // read to its end, and not whole: a power cut stopped its write
            Unreadable, // a read failed: it may be whole all the same
        };
        State state = None;
        std::optional<SaveJournal::Entry> entry;
    };

    bool openForReading();
    // Opened for writing and locked against other programs' saves, whichever
    // file they save into; false when there is none and `create` is not set.
    bool openForSaving(bool create);
    int openAt(int flags) const;
    Live liveEntry();
    bool syncFolder();
    [[noreturn]] void fail(const char* what, int error) const;

    DataHandle& m_data;
    SaveSteps& m_steps;
    QByteArray m_name;   // the whole path, in the system's encoding
    QByteArray m_leaf;   // its name within the folder held open
    QByteArray m_folder;
    int m_folderFd = -1;
    int m_fd = -1;
    bool m_writable = false;
    bool m_locked = false;  // held for this save
    bool m_created = false; // by this action, its name not yet synced to disk
    int m_lockCommand = FirstLockCommand();
};
