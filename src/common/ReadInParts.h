#pragma once

#include <functional>
#include <vector>

#include <QString>
#include <QStringList>

#include "common/RecordFile.h"

// A whole-file scan of a large record file is read in parts side by side, each
// part by its own thread through its own handle on the file. Most of such a
// scan goes in copying the file out of the system's cache and in building what
// the scan keeps of each record, and both then take as much less time as there
// are parts. Each part keeps what it builds in a place of its own, and the
// caller puts the parts together in file order, so the outcome is the one a
// single pass gives.

// Whether `bytes` taken ahead of a scan, sized from a file's record count, is a
// small enough share of the machine's memory to be taken at once. Such room is
// written to as it is taken, so a size the system grants without having it
// would not fail but get the program killed; beyond this share a scan grows
// with what the file really holds instead.
bool FitsAhead(qint64 bytes);

// The machine's memory, or 1 GiB where the system does not tell.
qint64 MachineMemory();

// How many parts a scan of `records` records of `recordSize` bytes is read in:
// 1 where the file is too small for threads to save more than they cost.
unsigned ScanPartCount(qint64 records, int recordSize);

// Where part `part` of `parts` begins among `records` records; part `parts`
// begins at `records`.
inline qint64 PartFirst(qint64 records, unsigned parts, unsigned part)
{
    return records * part / parts;
}

// Reads records [0, records) of the file that `opened` has open in `parts`
// parts: calls readPart(part, file, last) for each, the first on this thread
// with `opened`, the others on threads of their own, each with a handle of its
// own on the same file (RecordFile::OpenSameFile) positioned at the part's
// first record, to read up to `last` and no further. The records
// read are shown in place, so a part keeps only what it builds from them.
// Returns whether each part was read through: a part whose file fails to open
// or throws (IoError above all) is not, and keeps whatever readPart kept
// before. Anything readPart touches besides its own part's results must be
// safe to read from several threads at once.
std::vector<bool> ReadInParts(RecordFile& opened, qint64 records, unsigned parts,
                              const std::function<void(unsigned part, RecordFile& file, qint64 last)>& readPart);

// The lines the parts of a scan build, put straight into one list: one slot per
// record, each part filling the slots of its own records from their first on,
// so that no part waits for another, and no list is copied into another after.
// Where that many slots cannot be had (a huge file, such as a sparse one whose
// records are mostly holes), each part grows a list of its own with the lines
// it really finds, and the lists are joined at the end.
class PartedLines
{
public:
    PartedLines(qint64 records, unsigned parts);

    // Adds a line after the part's others. Only the part's own thread calls
    // it, and only for records of its own. Memory running out throws
    // std::bad_alloc, which ends the part's reading like a failed read.
    void append(unsigned part, QString line)
    {
        Part& p = m_parts[part];
        if (m_slots)
            m_slots[p.first + p.count++] = std::move(line);
        else
            p.grown.append(std::move(line));
    }

    // The lines of the first `parts` parts in file order; those of the others
    // are let go. Where memory runs out joining them, the lines end with the
    // last part that could be joined, and cut() is true.
    QStringList take(std::size_t parts);
    bool cut() const { return m_cut; }

private:
    // Each on a cache line of its own, as the parts count side by side.
    struct alignas(64) Part
    {
        qsizetype first = 0;
        qsizetype count = 0;
        QStringList grown; // without slots
    };
    QStringList m_lines;
    QString* m_slots = nullptr;
    std::vector<Part> m_parts;
    bool m_cut = false;
};
