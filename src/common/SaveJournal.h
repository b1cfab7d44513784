#pragma once

#include <cstdint>
#include <optional>

#include <QByteArray>

// What a record file's journal holds while one of its records is saved:
// enough to tell, after a kill or a power cut at any moment, whether the record
// on disk is the old one (or none, for a new one), the new one, or pieces of
// both, and to undo it in the last case. The data file's own bytes never change
// layout; the journal is a file of its own beside it, rewritten in place for
// every save.
//
// An overwrite's entry (little-endian): the mark "QRNJRNL1", the device and
// inode of the data file it was written for (kept for whoever looks into it: a
// copy of that file put in its place is mended by it just the same), the
// record's index, its size, the piece size, checksums of the old and the new
// record, a checksum of the new bytes of every piece, the old bytes, and a
// checksum of everything after the mark.
//
// An append's entry: the mark "QRNJRNA1", which a program that writes only
// overwrite entries never takes for one of its own, the device and inode, the
// kind (1), the piece size, the file's size before the append (its whole
// records: a partial tail goes with the append), the record size, a spare
// word, the new record's checksum, a checksum of the new bytes of every piece,
// and a checksum of everything after the mark. Undoing it cuts the file back.
//
// Dropping a journal clears its mark.
//
// Pieces are the 512-byte sectors of the data file the record lies across:
// a disk writes a sector whole or not at all, and a killed write stops at a
// page, which is whole sectors.

namespace SaveJournal {

inline constexpr qint64 kPieceBytes = 512;
inline constexpr qint64 kHeaderBytes = 56;

enum class Kind { Overwrite, Append };

struct Entry
{
    Kind kind = Kind::Overwrite;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    qint64 index = 0;
    qint64 recordSize = 0;
    std::uint64_t oldSum = 0;
    std::uint64_t newSum = 0;
    QByteArray newPieceSums; // 8 bytes a piece
    QByteArray oldBytes;     // an overwrite's
    // The file's size before an append: where the new record begins.
    qint64 oldSize() const { return index * recordSize; }
};

std::uint64_t Checksum(const char* bytes, qint64 size);

// How many pieces a record of `recordSize` bytes at `index` lies across.
qint64 PieceCount(qint64 index, qint64 recordSize);

// The journal's whole size for overwriting a record of `recordSize` bytes at
// `index`, or appending it there.
qint64 JournalBytes(qint64 index, qint64 recordSize);
qint64 AppendJournalBytes(qint64 index, qint64 recordSize);
qint64 EntryBytes(Kind kind, qint64 index, qint64 recordSize);

// The journal for overwriting record `index` of the file (device, inode),
// whose bytes are `oldBytes`, with `newBytes`.
QByteArray Build(std::uint64_t device, std::uint64_t inode, qint64 index, const QByteArray& oldBytes,
                 const char* newBytes);

// The journal for appending `newBytes` (`recordSize` of them) as record
// `index` of the file (device, inode).
QByteArray BuildAppend(std::uint64_t device, std::uint64_t inode, qint64 index, qint64 recordSize,
                       const char* newBytes);

// The header's record (kind, device, inode, index, size) without the checksums
// checked: enough to tell whether the rest concerns a reader. Nothing for a
// dropped or foreign journal.
std::optional<Entry> ReadHeader(const char* bytes, qint64 size);

// The whole journal, checked: nothing unless every checksum holds.
std::optional<Entry> Parse(const QByteArray& bytes);

// What the record found on disk is, against the journal.
enum class Found {
    Old,     // the old record whole: the overwrite never reached it
    New,     // the new record whole: the overwrite went through
    Torn,    // sector by sector old or new, and not all of either
    Foreign, // anything else: written since by something else
};
Found Compare(const Entry& entry, const char* record);

// What an append left at the file's end, the `size` bytes from where the new
// record begins (at most one record's): New for the new record whole; Torn for
// anything less that a stopped append or a power cut leaves (each piece new,
// or zeros where the size reached the disk before the data, or not there at
// all: nothing at all included); Foreign for anything else.
Found CompareTail(const Entry& entry, const char* tail, qint64 size);

// Where the mark lies: dropping a journal writes zeros over it.
inline constexpr qint64 kMarkOffset = 0;
inline constexpr qint64 kMarkBytes = 8;

} // namespace SaveJournal
