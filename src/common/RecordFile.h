#pragma once

#include <memory>

#include <QString>

#include "common/IoError.h"

class Record;

// A headerless file of fixed-size records, updated in place. The 0-based index
// moves as records are read and written. Sequential reads are served from large
// blocks, so a whole-file scan costs about what reading the file does.
// The destructor closes the file, so it is closed on every path.
//
// Several programs may share one file (a folder on a network drive):
// - every block is read under a shared lock on its bytes, so no read sees part
//   of another program's write;
// - a save queues behind the others on an exclusive lock far past any real
//   end, then locks only the bytes it writes, so reading goes on meanwhile;
// - an overwrite goes through the file's journal (`<file>-journal` beside
//   it): after a kill or a power cut at any moment, the record is the old one
//   whole or the new one whole, on disk for the next save and in memory for
//   every reader before that;
// - a save returns only once its bytes are on disk.
// All the waiting for other programs' locks in one action (the file opened
// once, with the files opened from it) comes to a few seconds at the most;
// past that the action fails with an IoError. Where the file system has no
// locks, reading goes on without them and saving fails.
class RecordFile
{
public:
    RecordFile();
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    // Opens the file for reading and writing, and starts an action. A missing
    // file is created empty; an existing file that cannot be opened, or that
    // is no regular file, is an IoError and is left untouched.
    void OpenOrCreate(const QString& path, int recordSize);
    // Opens for reading the very file `other` has open, even when its path
    // has since been replaced, with a position and locks of its own, as part
    // of `other`'s action.
    void OpenSameFile(const RecordFile& other);
    // Queues behind other programs' saves, until Close, so that none of them
    // comes between counting the records and writing after them. Then the path
    // is made sure to still name the open file (else it is opened again), a
    // record a killed save left torn is put back, and the count is read
    // afresh. Write does this itself when it has not been done.
    void LockForWriting();
    qint64 Count() const;                 // whole records; a partial tail is ignored
    void Seek(qint64 index);              // negative: IoError; past the end: accepted
    // Reads never reach at or past record `records` (a part of a scan ends
    // there); a negative number lifts the limit.
    void SetReadLimit(qint64 records);
    void Read(Record& record);            // fewer than a record's bytes left: IoError
    void Read(char* buffer);
    // Reads the next record into `record` without copying its bytes: the record
    // shows them in place until the next operation on this file, and makes a
    // copy of its own only if it is written to. For whole-file scans.
    void ReadInPlace(Record& record);
    // At Count(): appends, over any partial tail. Below it: overwrites the
    // record, old whole or new whole whatever happens. Returns once the bytes
    // are on disk, unless the path names another file by then, or none;
    // otherwise an IoError, a failed append cut back to the records before it
    // and a failed overwrite leaving the old record.
    void Write(const Record& record);
    void Write(const char* buffer);
    qint64 Position() const;
    bool AtEnd() const;
    void Close();
    bool IsOpen() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
