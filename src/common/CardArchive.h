#pragma once

#include <optional>

#include <QString>

class Record;

// What a card window does with its record file, apart from the window: one
// browsing step, the write of a save and the bare open-and-close. Each opens
// the file (creating it when missing) and closes it on every path; the record
// size is the record's own.

// The number a card shows: digits only. Empty for anything else, the empty
// text included.
std::optional<qint64> CardNumber(const QString& text);

enum class BrowseStep { First, Previous, Next, Last };

struct BrowseResult
{
    enum Outcome {
        Unchanged, // nothing to show (or a failure before anything was read)
        Loaded,    // `record` holds record `number`
        Empty,     // the file holds no record
    };
    Outcome outcome = Unchanged;
    qint64 number = 0;
    bool clearPosition = false; // Next on an empty file also empties the number
    bool failed = false;        // the file could not be used: show the archive error
};

// One browsing step from the card's number (`position`, untrimmed).
BrowseResult BrowseArchive(const QString& path, BrowseStep step, const QString& position, Record& record);

struct SaveResult
{
    enum Kind { Overwritten, Appended };
    Kind kind = Appended;
    // The record number once the write has succeeded, even when closing the
    // file then fails: the card must show it, or a second save appends a copy.
    std::optional<qint64> number;
    bool failed = false;
};

// Writes the card's record over record N when `position` holds N, or after the
// last record when it is empty. A number beyond the record after the last (the
// file shrank under another program) writes nothing and fails, as does any
// other text. The file is locked for the save (RecordFile::LockForWriting):
// a lock another program holds for too long fails the save, writing nothing.
SaveResult SaveToArchive(const QString& path, const QString& position, const Record& record);

struct TouchResult
{
    bool opened = false;
    bool failed = false;
};

// Opens the file, creating it when missing, and closes it again.
TouchResult TouchArchive(const QString& path, int recordSize);
