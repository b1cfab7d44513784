/*
 * Builds, reads and checks the journal entry that guards one record save, then judges what a crash
 * left in the data file against it. Build and BuildAppend lay out an overwrite or an append entry
 * at fixed offsets and seal it; ReadHeader looks only at the mark and the header, while Parse also
 * checks the exact size and every checksum. Compare then classes a whole record and CompareTail an
 * append's tail as old, new, torn or foreign. Every step works through the same piece bounds, so a
 * record's pieces are counted and cut the same way when written as when checked.
 */
#include "common/SaveJournal.h"

#include <algorithm>
#include <cstring>

#include <QtEndian>

namespace SaveJournal {

namespace {

constexpr char kMark[8] = {'Q', 'R', 'N', 'J', 'R', 'N', 'L', '1'};
constexpr char kAppendMark[8] = {'Q', 'R', 'N', 'J', 'R', 'N', 'A', '1'};
constexpr std::uint32_t kAppendKind = 1;

void put64(char* at, std::uint64_t v) { qToLittleEndian(v, at); }
void put32(char* at, std::uint32_t v) { qToLittleEndian(v, at); }
std::uint64_t get64(const char* at) { return qFromLittleEndian<std::uint64_t>(at); }
std::uint32_t get32(const char* at) { return qFromLittleEndian<std::uint32_t>(at); }

// The pieces' bounds within the record: piece p covers record bytes
// [begin(p), end(p)), cut to the record at both ends.
struct Pieces
{
    // Offset and size are in bytes; first and count are in kPieceBytes pieces of the file, so a
    // record that starts or ends mid-piece has its outer pieces cut short.
    qint64 offset;  // the record's first byte in the file
    qint64 size;
    qint64 first;   // the file's piece the record begins in
    qint64 count;
    // For example, index 3 and size 700 give offset 2100, first 4 and count 2; piece 0 covers [0,
    // 460) and piece 1 covers [460, 700), because 2560 - 2100 = 460.
    qint64 begin(qint64 p) const { return qMax<qint64>(0, (first + p) * kPieceBytes - offset); }
    qint64 end(qint64 p) const { return qMin(size, (first + p + 1) * kPieceBytes - offset); }
};

Pieces piecesOf(qint64 index, qint64 recordSize)
{
    const qint64 offset = index * recordSize;
    const qint64 first = offset / kPieceBytes;
    // The last byte's piece, not the end's, so a record that ends exactly on a piece boundary does
    // not count an empty extra piece.
    const qint64 last = (offset + recordSize - 1) / kPieceBytes;
    return {offset, recordSize, first, last - first + 1};
}

} // namespace

std::uint64_t Checksum(const char* bytes, qint64 size)
{
    // FNV-1a, 64 bits: a record is a few kilobytes, and what is guarded
    // against is torn writes and stray bytes, not an adversary.
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (qint64 i = 0; i < size; ++i) {
        h ^= static_cast<unsigned char>(bytes[i]);
        h *= 0x100000001b3ULL;
    }
    return h;
}

qint64 PieceCount(qint64 index, qint64 recordSize) { return piecesOf(index, recordSize).count; }

qint64 JournalBytes(qint64 index, qint64 recordSize)
{
    // The header, 8 bytes of checksum per piece, the old record's bytes, and the 8-byte seal at
    // the end.
    return kHeaderBytes + 8 * PieceCount(index, recordSize) + recordSize + 8;
}

qint64 AppendJournalBytes(qint64 index, qint64 recordSize)
{
    // The same as an overwrite entry without the old bytes: an append has no old record to keep.
    return kHeaderBytes + 8 * PieceCount(index, recordSize) + 8;
}

qint64 EntryBytes(Kind kind, qint64 index, qint64 recordSize)
{
    return kind == Kind::Append ? AppendJournalBytes(index, recordSize) : JournalBytes(index, recordSize);
}

namespace {

void putPieceSums(char* sums, const Pieces& pieces, const char* newBytes)
{
    // Each piece's checksum covers only the record's own bytes in that piece, so it can be checked
    // against what a read of those bytes returns.
    for (qint64 p = 0; p < pieces.count; ++p)
        put64(sums + 8 * p, Checksum(newBytes + pieces.begin(p), pieces.end(p) - pieces.begin(p)));
}

void sealEntry(QByteArray& out)
{
    // The seal is the last 8 bytes. It covers everything from the end of the mark up to the seal,
    // so zeroing the mark to drop the journal leaves the seal as it was.
    char* at = out.data();
    const qint64 body = out.size() - 8;
    put64(at + body, Checksum(at + 8, body - 8));
}

} // namespace

QByteArray Build(std::uint64_t device, std::uint64_t inode, qint64 index, const QByteArray& oldBytes,
                 const char* newBytes)
{
    const qint64 size = oldBytes.size();
    const Pieces pieces = piecesOf(index, size);
    // The entry starts zeroed at its exact final size; Parse rejects any other size.
    QByteArray out(JournalBytes(index, size), '\0');
    char* at = out.data();
    std::memcpy(at, kMark, sizeof kMark);
    put64(at + 8, device);
    put64(at + 16, inode);
    put64(at + 24, std::uint64_t(index));
    // The size goes in 32 bits, which is enough for the 1 << 24 that the readers accept.
    put32(at + 32, std::uint32_t(size));
    put32(at + 36, std::uint32_t(kPieceBytes));
    put64(at + 40, Checksum(oldBytes.constData(), size));
    put64(at + 48, Checksum(newBytes, size));
    char* sums = at + kHeaderBytes;
    putPieceSums(sums, pieces, newBytes);
    // The old bytes follow the piece checksums, where Parse looks for them.
    std::memcpy(sums + 8 * pieces.count, oldBytes.constData(), size_t(size));
    sealEntry(out);
    return out;
}

QByteArray BuildAppend(std::uint64_t device, std::uint64_t inode, qint64 index, qint64 recordSize,
                       const char* newBytes)
{
    const Pieces pieces = piecesOf(index, recordSize);
    QByteArray out(AppendJournalBytes(index, recordSize), '\0');
    char* at = out.data();
    std::memcpy(at, kAppendMark, sizeof kAppendMark);
    put64(at + 8, device);
    put64(at + 16, inode);
    put32(at + 24, kAppendKind);
    put32(at + 28, std::uint32_t(kPieceBytes));
    // The file's size before the append goes here instead of the index; readAppendHeader divides
    // it back by the record size. The old checksum is never written, so it stays 0.
    put64(at + 32, std::uint64_t(index * recordSize));
    put32(at + 40, std::uint32_t(recordSize));
    put32(at + 44, 0);
    put64(at + 48, Checksum(newBytes, recordSize));
    putPieceSums(at + kHeaderBytes, pieces, newBytes);
    sealEntry(out);
    return out;
}

namespace {

std::optional<Entry> readAppendHeader(const char* bytes)
{
    Entry e;
    e.kind = Kind::Append;
    e.device = get64(bytes + 8);
    e.inode = get64(bytes + 16);
    const std::uint64_t oldSize = get64(bytes + 32);
    e.recordSize = get32(bytes + 40);
    // An oldSize that is not a whole number of records is refused, because no index would fit it;
    // the other bounds are those ReadHeader uses for overwrites.
    if (get32(bytes + 24) != kAppendKind || get32(bytes + 28) != kPieceBytes || e.recordSize <= 0
        || e.recordSize > (1 << 24) || oldSize % std::uint64_t(e.recordSize) != 0
        || oldSize / std::uint64_t(e.recordSize) > (std::uint64_t(1) << 48))
        return std::nullopt;
    e.index = qint64(oldSize / std::uint64_t(e.recordSize));
    e.newSum = get64(bytes + 48);
    return e;
}

} // namespace

std::optional<Entry> ReadHeader(const char* bytes, qint64 size)
{
    // Both kinds of header fill all kHeaderBytes, so a shorter buffer cannot hold either; a
    // dropped journal, whose mark is zeroed, fails both mark tests.
    if (size < kHeaderBytes)
        return std::nullopt;
    if (std::memcmp(bytes, kAppendMark, sizeof kAppendMark) == 0)
        return readAppendHeader(bytes);
    if (std::memcmp(bytes, kMark, sizeof kMark) != 0)
        return std::nullopt;
    // Kind keeps its default, Overwrite.
    Entry e;
    e.device = get64(bytes + 8);
    e.inode = get64(bytes + 16);
    const std::uint64_t index = get64(bytes + 24);
    e.recordSize = get32(bytes + 32);
    // Bounds that keep every size worked out from them in range.
    if (index > (std::uint64_t(1) << 48) || e.recordSize <= 0 || e.recordSize > (1 << 24)
        || get32(bytes + 36) != kPieceBytes)
        return std::nullopt;
    e.index = qint64(index);
    e.oldSum = get64(bytes + 40);
    e.newSum = get64(bytes + 48);
    return e;
}

std::optional<Entry> Parse(const QByteArray& bytes)
{
    std::optional<Entry> e = ReadHeader(bytes.constData(), bytes.size());
    // The size implied by the header must match exactly, so a trailing fragment or a shorter
    // rewrite is refused before any offset past the header is read.
    if (!e || bytes.size() != EntryBytes(e->kind, e->index, e->recordSize))
        return std::nullopt;
    const qint64 body = bytes.size() - 8;
    if (get64(bytes.constData() + body) != Checksum(bytes.constData() + 8, body - 8))
        return std::nullopt;
    const qint64 pieces = PieceCount(e->index, e->recordSize);
    e->newPieceSums = bytes.mid(kHeaderBytes, 8 * pieces);
    if (e->kind == Kind::Append)
        return e;
    // This is reached only for overwrites. An append entry returns with oldBytes empty, and its
    // oldSum stays as ReadHeader left it.
    e->oldBytes = bytes.mid(kHeaderBytes + 8 * pieces, e->recordSize);
    if (Checksum(e->oldBytes.constData(), e->recordSize) != e->oldSum)
        return std::nullopt;
    return e;
}

Found Compare(const Entry& entry, const char* record)
{
    // Expects an overwrite entry from Parse, whose oldBytes hold recordSize bytes, and a record of
    // that many bytes.
    const qint64 size = entry.recordSize;
    const std::uint64_t sum = Checksum(record, size);
    // A whole-record match on the new checksum counts as New on the checksum alone. Old also needs
    // a byte comparison, because the old bytes are at hand.
    if (sum == entry.newSum)
        return Found::New;
    if (sum == entry.oldSum && std::memcmp(record, entry.oldBytes.constData(), size_t(size)) == 0)
        return Found::Old;
    const Pieces pieces = piecesOf(entry.index, size);
    // When the record is neither whole, each piece must equal the old bytes or match its new
    // checksum. The first piece that does neither makes the record Foreign.
    for (qint64 p = 0; p < pieces.count; ++p) {
        const qint64 b = pieces.begin(p);
        const qint64 n = pieces.end(p) - b;
        if (std::memcmp(record + b, entry.oldBytes.constData() + b, size_t(n)) == 0)
            continue;
        if (Checksum(record + b, n) != get64(entry.newPieceSums.constData() + 8 * p))
            return Found::Foreign;
    }
    // Each piece is old or new but the whole record is neither, so it is a mix of the two.
    return Found::Torn;
}

Found CompareTail(const Entry& entry, const char* tail, qint64 size)
{
    const qint64 recordSize = entry.recordSize;
    // A tail longer than one record, or a negative size, is nothing an append of this entry could
    // leave.
    if (size < 0 || size > recordSize)
        return Found::Foreign;
    // New needs the full record size; a shorter tail is at best Torn.
    if (size == recordSize && Checksum(tail, size) == entry.newSum)
        return Found::New;
    const Pieces pieces = piecesOf(entry.index, recordSize);
    const auto zeros = [](const char* bytes, qint64 n) {
        return std::all_of(bytes, bytes + n, [](char c) { return c == 0; });
    };
    for (qint64 p = 0; p < pieces.count; ++p) {
        const qint64 b = pieces.begin(p);
        // This counts only the bytes of piece p that exist in the tail. For the 700-byte record at
        // index 3 with size 300, piece 0 has n = 300 and piece 1 has n = -160, so the loop stops
        // there.
        const qint64 n = qMin(pieces.end(p), size) - b;
        if (n <= 0)
            break;
        if (zeros(tail + b, n))
            continue;
        // A piece the file ends in part-way through is never one a disk
        // wrote whole, unless it is the zeros a grown size leaves.
        if (b + n != pieces.end(p) || Checksum(tail + b, n) != get64(entry.newPieceSums.constData() + 8 * p))
            return Found::Foreign;
    }
    // A zero size also ends up here, because no piece has any bytes.
    return Found::Torn;
}

} // namespace SaveJournal
