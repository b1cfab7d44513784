#include "common/ListLines.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <limits>
#include <thread>
#include <utility>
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

// One line's place in the sort: a few of its code units from the depth being
// sorted on, folded and packed into one number, and its place in the input,
// which also keeps equal lines in the order they came in. Packed to twelve
// bytes: a list of a million lines holds several hundred megabytes already.
#pragma pack(push, 4)
struct SortEntry
{
    quint64 key;
    quint32 index;
};
#pragma pack(pop)
static_assert(sizeof(SortEntry) == 12);

bool KeyLess(const SortEntry& a, const SortEntry& b)
{
    return a.key != b.key ? a.key < b.key : a.index < b.index;
}

// Keys are packed so that comparing them as numbers compares the lines from
// their depth on: each unit as its folded value + 1, the first in the highest
// bits, and the end of the line as 0, so that a shorter line comes first.
//
// A narrow key takes eight units of one byte each. Units from 0xFE up do not
// fit: such a unit packs as 0xFF and ends the key there, and lines that tie on
// it are told apart by a wide key from that unit on. A wide key takes three
// units of 21 bits each, enough for any.
enum class KeyKind : quint8 { Narrow, Wide };

constexpr qsizetype kNarrowUnits = 8;
constexpr qsizetype kWideUnits = 3;
constexpr quint64 kByte = 0xFF;
constexpr int kWideBits = 21;
constexpr quint64 kWideSlot = (quint64(1) << kWideBits) - 1;

quint64 NarrowKey(const char16_t* p, qsizetype size, qsizetype depth)
{
    const qsizetype end = std::min(size, depth + kNarrowUnits);
    quint64 key = 0;
    int shift = 56;
    for (qsizetype i = depth; i < end; ++i, shift -= 8) {
        const char16_t c = FoldUp(p[i]);
        if (c >= 0xFE) {
            key |= kByte << shift;
            break;
        }
        key |= quint64(c + 1) << shift;
    }
    return key;
}

quint64 WideKey(const char16_t* p, qsizetype size, qsizetype depth)
{
    const qsizetype end = std::min(size, depth + kWideUnits);
    quint64 key = 0;
    int shift = 2 * kWideBits;
    for (qsizetype i = depth; i < end; ++i, shift -= kWideBits)
        key |= quint64(FoldUp(p[i]) + 1) << shift;
    return key;
}

quint64 PackedKey(const QString& line, KeyKind kind, qsizetype depth)
{
    const char16_t* p = reinterpret_cast<const char16_t*>(line.constData());
    return kind == KeyKind::Narrow ? NarrowKey(p, line.size(), depth) : WideKey(p, line.size(), depth);
}

// Where lines that tie on `key` (of `kind`, packed from `depth`) are to be
// compared next, and how; nothing when the key holds their ends, which makes
// them equal.
struct NextKey
{
    bool needed;
    KeyKind kind;
    qsizetype depth;
};

NextKey AfterTie(quint64 key, KeyKind kind, qsizetype depth)
{
    if (kind == KeyKind::Wide)
        return {(key & kWideSlot) != 0, KeyKind::Narrow, depth + kWideUnits};
    for (qsizetype slot = 0; slot < kNarrowUnits; ++slot) {
        const quint64 unit = (key >> (56 - 8 * slot)) & kByte;
        if (unit == 0)
            return {false, kind, depth};
        if (unit == kByte)
            return {true, KeyKind::Wide, depth + slot};
    }
    return {true, KeyKind::Narrow, depth + kNarrowUnits};
}

// Asks for the memory that the entries a little ahead of `e` will need: the
// lines of a tie lie scattered, and a loop that waits for each in turn spends
// most of its time waiting.
template <typename It>
inline void PrefetchAhead(const QString* lines, It e, It last, qsizetype depth)
{
    constexpr std::ptrdiff_t kFar = 32;
    constexpr std::ptrdiff_t kNear = 16;
    if (last - e > kFar)
        __builtin_prefetch(lines + (e + kFar)->index);
    if (last - e > kNear) {
        const QString& line = lines[(e + kNear)->index];
        __builtin_prefetch(line.constData() + std::min(depth, line.size()));
    }
}

// How many units, folded, the lines of the entries share with `pivot` from `depth` on.
template <typename It>
qsizetype SharedUnits(const QStringList& lines, const QString& pivot, It first, It last, qsizetype depth)
{
    const char16_t* p = reinterpret_cast<const char16_t*>(pivot.constData());
    qsizetype shared = std::max<qsizetype>(pivot.size() - depth, 0);
    for (It e = first; e != last && shared > 0; ++e) {
        PrefetchAhead(lines.constData(), e, last, depth);
        const QString& line = lines.at(e->index);
        const char16_t* q = reinterpret_cast<const char16_t*>(line.constData());
        const qsizetype n = std::min(shared, std::max<qsizetype>(line.size() - depth, 0));
        qsizetype k = 0;
        // Four units at a time while they are the very same; folding is only
        // needed where they differ.
        for (; k + 4 <= n; k += 4) {
            quint64 a;
            quint64 b;
            std::memcpy(&a, p + depth + k, sizeof a);
            std::memcpy(&b, q + depth + k, sizeof b);
            if (a != b)
                break;
        }
        while (k < n && FoldUp(p[depth + k]) == FoldUp(q[depth + k]))
            ++k;
        shared = k;
    }
    return shared;
}

// Puts the entries in the order of their keys, entries with equal keys in the
// order they stand in, which within a run is their input order. Long runs are
// sorted a byte of the key at a time (least significant first, each pass
// keeping the order of the one before), which takes the same few passes over
// the entries whatever their number, and skips the bytes that all keys share;
// short ones are left to a comparison sort, which is quicker there.
constexpr std::size_t kByteSortFrom = 2048;
constexpr std::size_t kByteSortInCache = 65536;

void SortByKey(std::vector<SortEntry>::iterator first, std::vector<SortEntry>::iterator last,
               SortEntry* scratch)
{
    const std::size_t n = std::size_t(last - first);
    if (n < kByteSortFrom) {
        if (!std::is_sorted(first, last, KeyLess))
            std::sort(first, last, KeyLess);
        return;
    }
    constexpr int kBytes = 8;
    std::vector<std::array<quint32, 256>> counts(kBytes);
    for (auto e = first; e != last; ++e) {
        const quint64 key = e->key;
        for (int b = 0; b < kBytes; ++b)
            ++counts[std::size_t(b)][(key >> (8 * b)) & 0xFF];
    }
    SortEntry* from = &*first;
    SortEntry* to = scratch;
    if (n > kByteSortInCache) {
        // Too many to move about in the cache pass after pass: split them on
        // the highest byte that tells them apart, then sort each part, which
        // then fits, on its own.
        int b = kBytes - 1;
        while (b >= 0 && std::find(counts[std::size_t(b)].begin(), counts[std::size_t(b)].end(), quint32(n))
                             != counts[std::size_t(b)].end())
            --b;
        if (b < 0)
            return; // all keys equal: already in order
        std::array<quint32, 256>& count = counts[std::size_t(b)];
        std::array<quint32, 257> bounds{};
        quint32 at = 0;
        for (std::size_t v = 0; v < 256; ++v) {
            bounds[v] = at;
            at += std::exchange(count[v], at);
        }
        bounds[256] = at;
        const int shift = 8 * b;
        for (std::size_t i = 0; i < n; ++i)
            to[count[std::size_t(from[i].key >> shift) & 0xFF]++] = from[i];
        std::copy(to, to + n, from);
        for (std::size_t v = 0; v < 256; ++v) {
            if (bounds[v + 1] - bounds[v] > 1)
                SortByKey(first + bounds[v], first + bounds[v + 1], scratch + bounds[v]);
        }
        return;
    }
    for (int b = 0; b < kBytes; ++b) {
        std::array<quint32, 256>& count = counts[std::size_t(b)];
        if (std::find(count.begin(), count.end(), quint32(n)) != count.end())
            continue; // every key has the same byte here
        quint32 at = 0;
        for (quint32& c : count)
            at += std::exchange(c, at);
        const int shift = 8 * b;
        for (std::size_t i = 0; i < n; ++i)
            to[count[(from[i].key >> shift) & 0xFF]++] = from[i];
        std::swap(from, to);
    }
    if (from != &*first)
        std::copy(from, from + n, first);
}

} // namespace

namespace {

// Lists this long have their ties sorted by several threads: the lines lie
// scattered in memory, and most of the time goes in waiting for them, which
// threads do side by side.
constexpr qsizetype kThreadedFrom = 50000;
constexpr unsigned kMaxThreads = 4;

// Calls f(t, first, last) for `threads` slices of the entries side by side,
// slice 0 on this thread.
template <typename F>
void SideBySide(unsigned threads, std::vector<SortEntry>::iterator first, std::vector<SortEntry>::iterator last, F f)
{
    const std::ptrdiff_t n = last - first;
    const auto cut = [&](unsigned t) { return first + n * std::ptrdiff_t(t) / std::ptrdiff_t(threads); };
    std::vector<std::thread> helpers;
    for (unsigned t = 1; t < threads; ++t)
        helpers.emplace_back([&, t] { f(t, cut(t), cut(t + 1)); });
    f(0u, first, cut(1));
    for (std::thread& helper : helpers)
        helper.join();
}

// Runs of entries still to be put in order among themselves. A run that is
// not yet keyed holds lines that tied on their last key: they are keyed again
// further on when the run is taken up, so that its lines are read while they
// are still at hand.
// Kept small: a long list can leave a hundred thousand small ties pending.
struct Run
{
    quint32 begin;
    quint32 end;
    KeyKind kind;  // how the entries' keys are packed
    quint32 depth; // and from where
    bool keyed;
};

// Takes up one run: keys it if need be, sorts it, and adds its ties to
// `pending`. A long run has its lines read by `threads` threads side by side.
void SortRun(const QStringList& in, std::vector<SortEntry>& entries, Run run, std::vector<Run>& pending,
             SortEntry* scratch, unsigned threads = 1)
{
    const auto runFirst = entries.begin() + std::ptrdiff_t(run.begin);
    const auto runLast = entries.begin() + std::ptrdiff_t(run.end);
    if (run.end - run.begin < std::size_t(kThreadedFrom))
        threads = 1;
    if (!run.keyed) {
        // Tied lines often share a long stretch (a column of blanks, a common
        // text), which one pass finds instead of a key at a time; lines that
        // differ at once stop that pass at its second line.
        const QString& pivot = in.at(runFirst->index);
        std::vector<qsizetype> shares(threads);
        SideBySide(threads, runFirst + 1, runLast, [&](unsigned t, auto first, auto last) {
            shares[t] = SharedUnits(in, pivot, first, last, run.depth);
        });
        const qsizetype shared = *std::min_element(shares.begin(), shares.end());
        if (shared > 0) {
            run.kind = KeyKind::Narrow;
            run.depth += shared;
        }
        SideBySide(threads, runFirst, runLast, [&](unsigned, auto first, auto last) {
            for (auto e = first; e != last; ++e) {
                PrefetchAhead(in.constData(), e, last, run.depth);
                e->key = PackedKey(in.at(e->index), run.kind, run.depth);
            }
        });
        // Entries come in input order within a tie, so keys that are already
        // in order need no sorting.
        if (!std::is_sorted(runFirst, runLast, KeyLess))
            SortByKey(runFirst, runLast, scratch + run.begin);
    }
    std::size_t i = run.begin;
    while (i < run.end) {
        std::size_t j = i + 1;
        while (j < run.end && entries[j].key == entries[i].key)
            ++j;
        if (j - i > 1) {
            const NextKey next = AfterTie(entries[i].key, run.kind, run.depth);
            if (next.needed)
                pending.push_back({quint32(i), quint32(j), next.kind, quint32(next.depth), false});
        }
        i = j;
    }
}

void SortRuns(const QStringList& in, std::vector<SortEntry>& entries, std::vector<Run> pending, SortEntry* scratch)
{
    while (!pending.empty()) {
        const Run run = pending.back();
        pending.pop_back();
        SortRun(in, entries, run, pending, scratch);
    }
}

} // namespace

std::vector<quint32> ListLineOrder(const QStringList& lines)
{
    // Most comparisons are settled by a key packed once per line; only lines
    // that tie on it are packed again, further on, and sorted among
    // themselves, so each line is read a few units at a time, no line is
    // compared in full over and over, and no folded copy of any line is made.
    // Lines equal to the end keep their input order, as a stable sort leaves
    // them.
    const qsizetype count = lines.size();
    Q_ASSERT(count <= std::numeric_limits<quint32>::max());
    const QStringList& in = lines;
    if (count < 2)
        return std::vector<quint32>(std::size_t(count), 0);
    std::vector<SortEntry> entries(static_cast<std::size_t>(count));
    for (qsizetype i = 0; i < count; ++i)
        entries[std::size_t(i)] = {0, quint32(i)};
    // Room for the byte sort to move entries into: each run uses the part
    // that matches its own place among the entries, so runs sorted side by
    // side never share any of it, and a list needs it only once.
    std::vector<SortEntry> scratchRoom(entries.size() >= kByteSortFrom ? entries.size() : 0);
    SortEntry* const scratch = scratchRoom.data();

    // The whole list starts as one run still to be keyed: a start that every
    // line shares (a word, a column) is then passed over before the first key
    // is packed, instead of costing a pass over all the lines of its own.
    std::vector<Run> pending{{0, quint32(entries.size()), KeyKind::Narrow, 0, false}};
    const unsigned threads = count >= kThreadedFrom
                                 ? std::clamp(std::thread::hardware_concurrency(), 1u, kMaxThreads)
                                 : 1u;
    if (threads > 1) {
        // Take up the big runs first until none holds more than a share of
        // the lines, several side by side where there are several, then
        // deal the rest out, largest first, to whichever thread has the
        // least so far. The runs cover separate entries, and the lines are
        // only read.
        const std::size_t share = entries.size() / (4 * threads);
        auto small = [share](const Run& r) { return r.end - r.begin <= share; };
        for (;;) {
            const auto bigFrom = std::partition(pending.begin(), pending.end(), small);
            std::vector<Run> big(bigFrom, pending.end());
            pending.erase(bigFrom, pending.end());
            if (big.empty())
                break;
            if (big.size() == 1) {
                SortRun(in, entries, big.front(), pending, scratch, threads);
                continue;
            }
            std::atomic<std::size_t> next{0};
            std::vector<std::vector<Run>> found(threads);
            auto takeUp = [&](unsigned t) {
                for (std::size_t k; (k = next++) < big.size();)
                    SortRun(in, entries, big[k], found[t], scratch);
            };
            std::vector<std::thread> helpers;
            for (unsigned t = 1; t < threads; ++t)
                helpers.emplace_back(takeUp, t);
            takeUp(0);
            for (std::thread& helper : helpers)
                helper.join();
            for (const std::vector<Run>& runs : found)
                pending.insert(pending.end(), runs.begin(), runs.end());
        }
        std::sort(pending.begin(), pending.end(),
                  [](const Run& a, const Run& b) { return a.end - a.begin > b.end - b.begin; });
        std::vector<std::vector<Run>> dealt(threads);
        std::vector<std::size_t> load(threads, 0);
        for (const Run& run : pending) {
            const auto least = std::size_t(std::min_element(load.begin(), load.end()) - load.begin());
            dealt[least].push_back(run);
            load[least] += run.end - run.begin;
        }
        std::vector<std::thread> workers;
        for (unsigned t = 1; t < threads; ++t)
            workers.emplace_back(SortRuns, std::cref(in), std::ref(entries), std::move(dealt[t]), scratch);
        SortRuns(in, entries, std::move(dealt[0]), scratch);
        for (std::thread& worker : workers)
            worker.join();
    } else {
        SortRuns(in, entries, std::move(pending), scratch);
    }
    scratchRoom = {};

    std::vector<quint32> order(entries.size());
    std::transform(entries.begin(), entries.end(), order.begin(), [](const SortEntry& e) { return e.index; });
    return order;
}

void SortListLines(QStringList& lines)
{
    if (lines.size() < 2)
        return;
    const std::vector<quint32> order = ListLineOrder(lines);
    // Each step takes one line from anywhere and puts it next, independent of
    // the others, so the memory reads overlap rather than wait on each other.
    QStringList sorted;
    sorted.reserve(lines.size());
    QString* from = lines.data();
    for (const quint32 index : order)
        sorted.append(std::move(from[index]));
    lines = std::move(sorted);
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
