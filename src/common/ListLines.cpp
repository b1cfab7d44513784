#include "common/ListLines.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "common/TextCase.h"

namespace {

inline char16_t FoldUp(char16_t c)
{
    return (c >= u'a' && c <= u'z') ? char16_t(c - u'a' + u'A') : c;
}

inline char16_t FoldDown(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? char16_t(c - u'A' + u'a') : c;
}

// The key is already lowered; the line is lowered on the fly so that a pass over
// a long list allocates nothing.
bool HoldsKey(const QString& line, const QString& key)
{
    const qsizetype n = line.size();
    const qsizetype m = key.size();
    if (m == 0 || m > n)
        return false;
    const char16_t* l = reinterpret_cast<const char16_t*>(line.constData());
    const char16_t* k = reinterpret_cast<const char16_t*>(key.constData());
    const char16_t first = k[0];
    for (qsizetype i = 0; i + m <= n; ++i) {
        if (FoldDown(l[i]) != first)
            continue;
        qsizetype j = 1;
        while (j < m && FoldDown(l[i + j]) == k[j])
            ++j;
        if (j == m)
            return true;
    }
    return false;
}

} // namespace

QString PadColumn(const QString& value, int width)
{
    if (width <= 0)
        return QString();
    // The value followed by blanks, cut to the width, built in place: a list
    // of a whole year's register builds five columns for every card.
    QString column(width, u' ');
    std::copy_n(value.constData(), std::min<qsizetype>(value.size(), width), column.data());
    return column;
}

bool ListLess(const QString& a, const QString& b)
{
    const qsizetype n = std::min(a.size(), b.size());
    const char16_t* pa = reinterpret_cast<const char16_t*>(a.constData());
    const char16_t* pb = reinterpret_cast<const char16_t*>(b.constData());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t ca = FoldUp(pa[i]);
        const char16_t cb = FoldUp(pb[i]);
        if (ca != cb)
            return ca < cb;
    }
    return a.size() < b.size();
}

namespace {

// One line's place in the sort: up to eight of its code units from the depth
// being sorted on, folded and packed into one number, and its place in the
// input, which also keeps equal lines in the order they came in.
struct SortEntry
{
    quint64 key;
    quint32 index;
};

constexpr qsizetype kKeyUnits = 8;
constexpr quint64 kLowByte = 0xFF;

// The units of `line` from `depth` on, one byte each, the first in the highest
// byte, so that comparing keys as numbers compares the lines: a folded unit u
// below 0xFE packs as u + 1, the end of the line as 0 (so that a shorter line
// comes first), and any higher unit as 0xFF, where the key stops: lines that
// tie on such a key are compared in full.
quint64 PackedKey(const QString& line, qsizetype depth)
{
    const char16_t* p = reinterpret_cast<const char16_t*>(line.constData());
    const qsizetype end = std::min(line.size(), depth + kKeyUnits);
    quint64 key = 0;
    int shift = 56;
    for (qsizetype i = depth; i < end; ++i, shift -= 8) {
        const char16_t c = FoldUp(p[i]);
        if (c >= 0xFE) {
            key |= kLowByte << shift;
            break;
        }
        key |= quint64(c + 1) << shift;
    }
    return key;
}

bool HasStopByte(quint64 key)
{
    for (int shift = 0; shift < 64; shift += 8)
        if (((key >> shift) & kLowByte) == kLowByte)
            return true;
    return false;
}

// ListLess from `depth` on, for lines known to agree before it.
int CompareFrom(const QString& a, const QString& b, qsizetype depth)
{
    const qsizetype n = std::min(a.size(), b.size());
    const char16_t* pa = reinterpret_cast<const char16_t*>(a.constData());
    const char16_t* pb = reinterpret_cast<const char16_t*>(b.constData());
    for (qsizetype i = depth; i < n; ++i) {
        const char16_t ca = FoldUp(pa[i]);
        const char16_t cb = FoldUp(pb[i]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

bool KeyLess(const SortEntry& a, const SortEntry& b)
{
    return a.key != b.key ? a.key < b.key : a.index < b.index;
}

// Below this many lines tied on their key so far, comparing them in full is
// cheaper than packing them again further on.
constexpr std::ptrdiff_t kSmallRun = 16;

} // namespace

void SortListLines(QStringList& lines)
{
    // Most comparisons are settled by a key packed once per line; only lines
    // that tie on it are looked at again, a few units further on each time,
    // so the lines themselves are read a handful of times at most and no
    // folded copy of any line is made. Ties on the whole line fall back to the
    // input order, as a stable sort would leave them.
    const qsizetype count = lines.size();
    if (count < 2)
        return;
    Q_ASSERT(count <= std::numeric_limits<quint32>::max());
    const QStringList& in = std::as_const(lines);
    std::vector<SortEntry> entries(static_cast<std::size_t>(count));
    for (qsizetype i = 0; i < count; ++i)
        entries[std::size_t(i)] = {PackedKey(in.at(i), 0), quint32(i)};
    std::sort(entries.begin(), entries.end(), KeyLess);

    struct Run
    {
        std::size_t begin;
        std::size_t end;
        qsizetype depth; // where the entries' keys were packed from
    };
    std::vector<Run> pending{{0, entries.size(), 0}};
    while (!pending.empty()) {
        const Run run = pending.back();
        pending.pop_back();
        std::size_t i = run.begin;
        while (i < run.end) {
            std::size_t j = i + 1;
            while (j < run.end && entries[j].key == entries[i].key)
                ++j;
            const quint64 key = entries[i].key;
            const auto first = entries.begin() + std::ptrdiff_t(i);
            const auto last = entries.begin() + std::ptrdiff_t(j);
            if (j - i < 2 || (!HasStopByte(key) && (key & kLowByte) == 0)) {
                // One line, or lines that end inside the key alike: all equal,
                // already in input order.
            } else if (HasStopByte(key) || last - first <= kSmallRun) {
                std::sort(first, last, [&](const SortEntry& a, const SortEntry& b) {
                    const int c = CompareFrom(in.at(a.index), in.at(b.index), run.depth);
                    return c != 0 ? c < 0 : a.index < b.index;
                });
            } else {
                const qsizetype depth = run.depth + kKeyUnits;
                for (auto e = first; e != last; ++e)
                    e->key = PackedKey(in.at(e->index), depth);
                std::sort(first, last, KeyLess);
                pending.push_back({i, j, depth});
            }
            i = j;
        }
    }

    // Put the lines in place by following the cycles of the permutation,
    // moving each line once; an entry pointing at itself is done.
    for (std::size_t start = 0; start < entries.size(); ++start) {
        if (entries[start].index == start)
            continue;
        QString held = std::move(lines[qsizetype(start)]);
        std::size_t to = start;
        for (;;) {
            const std::size_t from = entries[to].index;
            entries[to].index = quint32(to);
            if (from == start) {
                lines[qsizetype(to)] = std::move(held);
                break;
            }
            lines[qsizetype(to)] = std::move(lines[qsizetype(from)]);
            to = from;
        }
    }
}

FindResult FindNext(const QStringList& lines, int selected, const QString& keyText,
                    QString& lastFindKey)
{
    FindResult result;
    const int count = int(lines.size());
    if (count == 0) {
        result.emptyList = true;
        return result;
    }
    int s = (selected >= 0 && selected < count) ? selected : 0;
    result.selected = s;

    const QString key = LowerAZ(keyText);
    int i;
    int start;
    bool matched = false;
    if (key != lastFindKey) {
        start = 0;
        i = 0;
        matched = HoldsKey(lines.at(0), key);
    } else {
        start = s;
        i = s;
    }
    // Walk on from the last tested line, wrapping from the end to the top, and
    // stop once the starting line has been tested: at most one pass.
    while (!matched) {
        i = (i + 1) % count;
        matched = HoldsKey(lines.at(i), key);
        if (i == start)
            break;
    }
    if (matched) {
        result.selected = i;
        result.matched = true;
    }
    lastFindKey = key;
    return result;
}
