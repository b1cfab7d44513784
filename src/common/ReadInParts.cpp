#include "common/ReadInParts.h"

#include <algorithm>
#include <exception>
#include <new>
#include <system_error>
#include <thread>

#include <unistd.h>

namespace {

// Below this a file is read in one go: it takes a few milliseconds at most.
constexpr qint64 kPartedFromBytes = 32 << 20;
// Past four parts the copying out of the cache gains little more on a desktop,
// while the threads hold cores that the rest of the program may want.
constexpr unsigned kMostParts = 4;

} // namespace

qint64 MachineMemory()
{
    static const qint64 memory = [] {
        const long pages = sysconf(_SC_PHYS_PAGES);
        const long pageSize = sysconf(_SC_PAGESIZE);
        return pages > 0 && pageSize > 0 ? qint64(pages) * pageSize : qint64(1) << 30;
    }();
    return memory;
}

bool FitsAhead(qint64 bytes) { return bytes >= 0 && bytes <= MachineMemory() / 8; }

unsigned ScanPartCount(qint64 records, int recordSize)
{
    if (records <= 0 || recordSize <= 0 || records * recordSize < kPartedFromBytes)
        return 1;
    return std::clamp(std::thread::hardware_concurrency(), 1u, kMostParts);
}

std::vector<bool> ReadInParts(RecordFile& opened, qint64 records, unsigned parts,
                              const std::function<void(unsigned part, RecordFile& file, qint64 last)>& readPart)
{
    parts = std::max(parts, 1u);
    // Not std::vector<bool>: the parts write their outcomes side by side.
    std::vector<char> done(parts, 0);
    const auto first = [&](unsigned part) { return PartFirst(records, parts, part); };
    const auto read = [&](unsigned part, RecordFile& file) {
        try {
            // A file cut short since the scan began fails where a single
            // pass would have found it short.
            if (file.Count() < first(part + 1))
                throw IoError("the file is shorter than when the scan began");
            file.Seek(first(part));
            // A part reads no block past its own records: locking them would
            // hold up saves there for nothing.
            file.SetReadLimit(first(part + 1));
            readPart(part, file, first(part + 1));
            done[part] = 1;
        } catch (const std::exception&) {
            // IoError above all, or memory running out on a huge list, which
            // must not end the program from a thread of its own. What the
            // part built before the failure stays with it.
        }
    };
    const auto readOwn = [&](unsigned part) {
        RecordFile file; // closes itself on every path
        try {
            // The file the scan began on, even if the path names another now.
            file.OpenSameFile(opened);
        } catch (const IoError&) {
            return;
        }
        read(part, file);
    };
    std::vector<std::thread> others;
    unsigned part = 1;
    try {
        for (; part < parts; ++part)
            others.emplace_back(readOwn, part);
    } catch (const std::system_error&) {
        // No thread to be had: the parts left are read here, one after the other.
    }
    read(0, opened);
    opened.SetReadLimit(-1);
    for (; part < parts; ++part)
        readOwn(part);
    for (std::thread& other : others)
        other.join();
    return std::vector<bool>(done.begin(), done.end());
}

PartedLines::PartedLines(qint64 records, unsigned parts)
    : m_parts(std::max(parts, 1u))
{
    // A record count comes from a file's size, so this cannot overflow.
    if (FitsAhead(records * qint64(sizeof(QString)))) {
        try {
            m_lines.resize(qsizetype(records));
            m_slots = m_lines.data();
        } catch (const std::bad_alloc&) {
            m_lines = QStringList();
        }
    }
    for (unsigned part = 0; part < m_parts.size(); ++part)
        m_parts[part].first = qsizetype(PartFirst(records, unsigned(m_parts.size()), part));
}

QStringList PartedLines::take(std::size_t parts)
{
    parts = std::min(parts, m_parts.size());
    if (!m_slots) {
        QStringList lines;
        for (std::size_t part = 0; part < parts; ++part) {
            try {
                if (lines.isEmpty())
                    lines = std::move(m_parts[part].grown);
                else
                    lines.append(std::move(m_parts[part].grown));
            } catch (const std::bad_alloc&) {
                m_cut = true;
                break;
            }
        }
        return lines;
    }
    qsizetype at = 0;
    for (std::size_t part = 0; part < parts; ++part) {
        const Part& p = m_parts[part];
        if (p.first != at)
            std::move(m_slots + p.first, m_slots + p.first + p.count, m_slots + at);
        at += p.count;
    }
    m_lines.resize(at);
    // A search that lists few of many records keeps no room for all of them.
    if (at < m_lines.capacity() / 2) {
        try {
            m_lines.squeeze();
        } catch (const std::bad_alloc&) {
            // Then it keeps the room.
        }
    }
    return std::move(m_lines);
}
