#pragma once

#include <cstdint>
#include <optional>

#include <QByteArray>

// What a record file's journal holds while one of its records is overwritten:
// enough to tell, after a kill or a power cut at any moment, whether the record
// on disk is the old one, the new one, or pieces of both, and to put the old
// one back in the last case. The data file's own bytes never change layout;
// the journal is a file of its own beside it, rewritten in place for every
// overwrite.
//
// Layout (little-endian): an 8-byte mark, the device and inode of the data
// file it was written for (kept for whoever looks into it: a copy of that
// file put in its place is mended by it just the same),
// the record's index, its size, the piece size, checksums of the old and the
// new record, a checksum of the new bytes of every piece, the old bytes, and a
// checksum of everything after the mark. Dropping a journal clears its mark.
//
// Pieces are the 512-byte sectors of the data file the record lies across:
// a disk writes a sector whole or not at all, and a killed write stops at a
// page, which is whole sectors.

namespace SaveJournal {

inline constexpr qint64 kPieceBytes = 512;
inline constexpr qint64 kHeaderBytes = 56;

struct Entry
{
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    qint64 index = 0;
    qint64 recordSize = 0;
    std::uint64_t oldSum = 0;
    std::uint64_t newSum = 0;
    QByteArray newPieceSums; // 8 bytes a piece
    QByteArray oldBytes;
};

std::uint64_t Checksum(const char* bytes, qint64 size);

// How many pieces a record of `recordSize` bytes at `index` lies across.
qint64 PieceCount(qint64 index, qint64 recordSize);

// The journal's whole size for a record of `recordSize` bytes at `index`.
qint64 JournalBytes(qint64 index, qint64 recordSize);

// The journal for overwriting record `index` of the file (device, inode),
// whose bytes are `oldBytes`, with `newBytes`.
QByteArray Build(std::uint64_t device, std::uint64_t inode, qint64 index, const QByteArray& oldBytes,
                 const char* newBytes);

// The header's record (device, inode, index, size) without the checksums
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

// Where the mark lies: dropping a journal writes zeros over it.
inline constexpr qint64 kMarkOffset = 0;
inline constexpr qint64 kMarkBytes = 8;

} // namespace SaveJournal
