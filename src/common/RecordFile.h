#pragma once

#include <memory>
#include <stdexcept>

#include <QString>

class Record;

// The one failure every record-file operation reports; windows catch it and
// react as each of them must.
class IoError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A headerless file of fixed-size records, updated in place. The 0-based index
// moves as records are read and written. Sequential reads are served from large
// blocks, so a whole-file scan costs about what reading the file does.
// The destructor closes the file, so it is closed on every path.
class RecordFile
{
public:
    RecordFile();
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    // Opens the file for reading and writing. A missing file is created empty;
    // an existing file that cannot be opened is an IoError and is left untouched.
    void OpenOrCreate(const QString& path, int recordSize);
    // Takes an exclusive lock on the whole file, held until Close, so that
    // another program's save cannot come between counting the records and
    // writing after them. Another holder is waited for a few seconds; a lock
    // not had then is an IoError. The count is then read afresh. Reading
    // takes no lock and is never held up by one.
    void LockForWriting();
    qint64 Count() const;                 // whole records; a partial tail is ignored
    void Seek(qint64 index);              // negative: IoError; past the end: accepted
    void Read(Record& record);            // fewer than a record's bytes left: IoError
    void Read(char* buffer);
    // Reads the next record into `record` without copying its bytes: the record
    // shows them in place until the next operation on this file, and makes a
    // copy of its own only if it is written to. For whole-file scans.
    void ReadInPlace(Record& record);
    // At Count(): appends, over any partial tail. Below it: overwrites the
    // record whole or, when the write fails part-way, puts its old bytes back
    // before the IoError.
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
