#include "common/ListLines.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <limits>
#include <memory>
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

quint64 WideKey(const char16_t* p, qsizetype size, qsizetype depth)
{
    const qsizetype end = std::min(size, depth + kWideUnits);
    quint64 key = 0;
    int shift = 2 * kWideBits;
    for (qsizetype i = depth; i < end; ++i, shift -= kWideBits)
        key |= quint64(FoldUp(p[i]) + 1) << shift;
    return key;
}

// Where lines that tie on a key are to be compared next, and how; nothing
// when the key holds their ends, which makes them equal.
struct NextKey
{
    bool needed;
    KeyKind kind;
    qsizetype depth;
};

// Asks for the memory that the entries a little ahead of `e` will need: the
// lines of a tie lie scattered, and a loop that waits for each in turn spends
// most of its time waiting. `units` is how much of each line, from `depth`
// on, the loop is about to read.
template <typename It>
inline void PrefetchAhead(const QString* lines, It e, It last, qsizetype depth, qsizetype units)
{
    constexpr std::ptrdiff_t kFar = 32;
    constexpr std::ptrdiff_t kNear = 16;
    constexpr qsizetype kCacheLineUnits = 32;
    if (last - e > kFar)
        __builtin_prefetch(lines + (e + kFar)->index);
    if (last - e > kNear) {
        const QString& line = lines[(e + kNear)->index];
        const char16_t* p = reinterpret_cast<const char16_t*>(line.constData());
        const qsizetype from = std::min(depth, line.size());
        const qsizetype to = std::min(depth + std::max<qsizetype>(units, 1), line.size());
        for (qsizetype at = from; at < to; at += kCacheLineUnits)
            __builtin_prefetch(p + at);
        __builtin_prefetch(p + std::max(to - 1, from));
    }
}

// How many of the n units at a and at b, from the first, are the same, folded.
inline qsizetype SameFoldedFor(const char16_t* a, const char16_t* b, qsizetype n)
{
    qsizetype k = 0;
    for (; k + 4 <= n; k += 4) {
        quint64 x;
        quint64 y;
        std::memcpy(&x, a + k, sizeof x);
        std::memcpy(&y, b + k, sizeof y);
        if (x != y)
            break;
    }
    while (k < n && FoldUp(a[k]) == FoldUp(b[k]))
        ++k;
    return k;
}

// How many units, folded, `line` shares with `pivot` from `depth` on, up to `limit`.
inline qsizetype SharedWith(const char16_t* p, const QString& line, qsizetype depth, qsizetype limit)
{
    const char16_t* q = reinterpret_cast<const char16_t*>(line.constData());
    return SameFoldedFor(p + depth, q + depth, std::min(limit, std::max<qsizetype>(line.size() - depth, 0)));
}

// How many units, folded, the lines of the entries share with `pivot` from `depth` on.
template <typename It>
qsizetype SharedUnits(const QStringList& lines, const QString& pivot, It first, It last, qsizetype depth)
{
    const char16_t* p = reinterpret_cast<const char16_t*>(pivot.constData());
    qsizetype shared = std::max<qsizetype>(pivot.size() - depth, 0);
    for (It e = first; e != last && shared > 0; ++e) {
        PrefetchAhead(lines.constData(), e, last, depth, shared);
        shared = SharedWith(p, lines.at(e->index), depth, shared);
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

void SortManyByKey(std::vector<SortEntry>::iterator first, std::vector<SortEntry>::iterator last,
                   SortEntry* scratch, unsigned threads);

void SortByKey(std::vector<SortEntry>::iterator first, std::vector<SortEntry>::iterator last,
               SortEntry* scratch)
{
    const std::size_t n = std::size_t(last - first);
    if (n < kByteSortFrom) {
        if (!std::is_sorted(first, last, KeyLess))
            std::sort(first, last, KeyLess);
        return;
    }
    if (n > kByteSortInCache) {
        // Too many to move about in the cache pass after pass: split them on
        // the highest byte that tells them apart, then sort each part, which
        // then fits, on its own.
        SortManyByKey(first, last, scratch, 1);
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

// Calls f(t, from, to) for `threads` slices of [0, n) side by side, slice 0
// on this thread.
template <typename F>
void InSlices(unsigned threads, std::size_t n, F f)
{
    const auto cut = [&](unsigned t) { return n * t / threads; };
    std::vector<std::thread> helpers;
    for (unsigned t = 1; t < threads; ++t)
        helpers.emplace_back([&, t] { f(t, cut(t), cut(t + 1)); });
    f(0u, std::size_t(0), cut(1));
    for (std::thread& helper : helpers)
        helper.join();
}

// Calls f(t, first, last) for `threads` slices of the entries side by side.
template <typename F>
void SideBySide(unsigned threads, std::vector<SortEntry>::iterator first, std::vector<SortEntry>::iterator last, F f)
{
    InSlices(threads, std::size_t(last - first), [&](unsigned t, std::size_t from, std::size_t to) {
        f(t, first + std::ptrdiff_t(from), first + std::ptrdiff_t(to));
    });
}

// SortByKey for a run too long for the cache, on `threads` threads: they
// count and deal the entries out on the highest byte that tells them apart
// side by side, each its own slice in order, so that equal keys keep their
// order, then sort the parts, which then fit in the cache, one each at a time.
void SortManyByKey(std::vector<SortEntry>::iterator first, std::vector<SortEntry>::iterator last,
                   SortEntry* scratch, unsigned threads)
{
    const std::size_t n = std::size_t(last - first);
    if (n <= kByteSortInCache) {
        SortByKey(first, last, scratch);
        return;
    }
    constexpr int kBytes = 8;
    using Counts = std::array<std::array<quint32, 256>, kBytes>;
    std::vector<Counts> counts(threads);
    InSlices(threads, n, [&](unsigned t, std::size_t from, std::size_t to) {
        Counts& c = counts[t];
        for (auto& byte : c)
            byte.fill(0);
        for (std::size_t i = from; i < to; ++i) {
            const quint64 key = first[std::ptrdiff_t(i)].key;
            for (int b = 0; b < kBytes; ++b)
                ++c[std::size_t(b)][(key >> (8 * b)) & 0xFF];
        }
    });
    int b = kBytes - 1;
    for (; b >= 0; --b) {
        std::size_t most = 0;
        for (std::size_t v = 0; v < 256; ++v) {
            std::size_t all = 0;
            for (const Counts& c : counts)
                all += c[std::size_t(b)][v];
            most = std::max(most, all);
        }
        if (most < n)
            break;
    }
    if (b < 0)
        return; // all keys equal: already in order
    // Where each thread's entries of each byte value go.
    std::vector<std::array<quint32, 256>> at(threads);
    std::array<quint32, 257> bounds{};
    quint32 place = 0;
    for (std::size_t v = 0; v < 256; ++v) {
        bounds[v] = place;
        for (unsigned t = 0; t < threads; ++t) {
            at[t][v] = place;
            place += counts[t][std::size_t(b)][v];
        }
    }
    bounds[256] = place;
    const int shift = 8 * b;
    SortEntry* const from = &*first;
    InSlices(threads, n, [&](unsigned t, std::size_t begin, std::size_t end) {
        std::array<quint32, 256>& next = at[t];
        for (std::size_t i = begin; i < end; ++i)
            scratch[next[std::size_t(from[i].key >> shift) & 0xFF]++] = from[i];
    });
    InSlices(threads, n, [&](unsigned, std::size_t begin, std::size_t end) {
        std::copy(scratch + begin, scratch + end, from + begin);
    });
    std::vector<std::size_t> parts;
    for (std::size_t v = 0; v < 256; ++v) {
        if (bounds[v + 1] - bounds[v] > 1)
            parts.push_back(v);
    }
    std::sort(parts.begin(), parts.end(), [&](std::size_t x, std::size_t y) {
        return bounds[x + 1] - bounds[x] > bounds[y + 1] - bounds[y];
    });
    std::atomic<std::size_t> taken{0};
    InSlices(threads, threads, [&](unsigned, std::size_t, std::size_t) {
        for (std::size_t k; (k = taken++) < parts.size();) {
            const std::size_t v = parts[k];
            SortByKey(first + bounds[v], first + bounds[v + 1], scratch + bounds[v]);
        }
    });
}

// Runs of entries still to be put in order among themselves: lines that tied
// on their last key, to be keyed again further on.
// Kept small: a long list can leave a hundred thousand small ties pending.
struct Run
{
    quint32 begin;
    quint32 end;
    KeyKind kind;  // how the entries' keys are to be packed
    quint32 depth; // and from where
};

// How a run's lines are keyed.
//
// Tied lines often share a long stretch (a column of blanks, a common text),
// and lines laid out in columns then often differ only here and there (a
// date's digits, a number) between stretches they also share (the year, a
// label). The first few lines of a run show both: the stretch is passed over,
// and a narrow key is packed from the places at which those lines differ,
// passing over the places where they agree, so that one key reaches as far as
// several would and most ties are settled without going back to their lines,
// which lie scattered. The pass that packs the keys checks each line against
// the run's first line, the pivot, where the key passes over, as it reads the
// line anyway. Where some line differs at a place passed over, the keys hold
// only up to there: the rest of each key is dropped, and lines that tie on
// what is left are compared on from that place. Only a line that leaves the
// shared stretch itself has the run keyed again.
struct KeyPlan
{
    static constexpr qsizetype kNoBreak = std::numeric_limits<qsizetype>::max();

    const char16_t* pivot; // the run's first line
    qsizetype from;        // the run's depth
    qsizetype shared;      // every line holds the pivot's units from `from` on for this long
    bool exact;            // known of every line, not only of the first few: nothing to check
    KeyKind kind;
    // Narrow: the places packed, in order; every line holds the pivot's unit
    // at each place passed over before the last of them, up to `cut`.
    std::array<qsizetype, kNarrowUnits> places;
    int kept = kNarrowUnits;    // how many slots of the keys hold
    qsizetype cut = kNoBreak;  // where the keys stop holding

    // Packs the line's key. `held` (at most `shared`) drops to the stretch
    // the line really shares with the pivot, and `breakAt` to the first
    // place passed over at which the line differs from the pivot, if earlier.
    quint64 key(const QString& line, qsizetype& held, qsizetype& breakAt) const
    {
        const char16_t* q = reinterpret_cast<const char16_t*>(line.constData());
        const qsizetype n = line.size();
        if (!exact && held > 0)
            held = SharedWith(pivot, line, from, held);
        if (kind == KeyKind::Wide)
            return WideKey(q, n, from + shared);
        quint64 key = 0;
        int shift = 56;
        qsizetype at = from + shared; // the first place not yet checked or packed
        for (const qsizetype place : places) {
            // Every place from `at` up to this one is passed over; a line
            // that ends there differs there.
            const qsizetype upTo = std::min(place, breakAt);
            if (!exact && at < upTo) {
                const qsizetype end = std::min(upTo, n);
                const qsizetype same = SameFoldedFor(q + at, pivot + at, end - at);
                if (at + same < upTo)
                    breakAt = at + same;
            }
            at = place + 1;
            if (place >= n)
                break; // the end of the line packs as nothing
            const char16_t c = FoldUp(q[place]);
            if (c >= 0xFE) {
                key |= kByte << shift;
                break;
            }
            key |= quint64(c + 1) << shift;
            shift -= 8;
        }
        return key;
    }

    // Takes in where the lines were found to differ at a place passed over:
    // the keys hold up to there. Returns the bits of a key that still hold.
    quint64 cutAt(qsizetype at)
    {
        if (kind == KeyKind::Wide || at == kNoBreak)
            return ~quint64(0);
        kept = int(std::lower_bound(places.begin(), places.end(), at) - places.begin());
        cut = at;
        return kept == 0 ? 0 : ~quint64(0) << (8 * (kNarrowUnits - kept));
    }

    // Where lines that tie on `key` are to be compared next.
    NextKey afterTie(quint64 key) const
    {
        if (kind == KeyKind::Wide)
            return {(key & kWideSlot) != 0, KeyKind::Narrow, from + shared + kWideUnits};
        for (int slot = 0; slot < kept; ++slot) {
            const quint64 unit = (key >> (56 - 8 * slot)) & kByte;
            if (unit == 0)
                return {false, kind, 0};
            if (unit == kByte)
                return {true, KeyKind::Wide, places[std::size_t(slot)]};
        }
        return {true, KeyKind::Narrow, kept < kNarrowUnits ? cut : places.back() + 1};
    }

    // Keys the run again, one unit after the other, from where all its
    // lines are now known to agree: `all` units on from `from`.
    void keyAgain(qsizetype all, KeyKind runKind)
    {
        shared = all;
        exact = true;
        kind = all > 0 ? KeyKind::Narrow : runKind;
        for (qsizetype slot = 0; slot < kNarrowUnits; ++slot)
            places[std::size_t(slot)] = from + shared + slot;
    }
};

// The plan the first few lines of a run suggest.
KeyPlan GuessPlan(const QStringList& in, const std::vector<SortEntry>& entries, const Run& run)
{
    constexpr std::ptrdiff_t kGuessFrom = 64;
    // How far past the shared stretch places are looked at to be passed over.
    constexpr qsizetype kLookedAt = 64;
    const auto first = entries.begin() + std::ptrdiff_t(run.begin);
    const auto last = entries.begin() + std::ptrdiff_t(run.end);
    const auto guessLast = last - first > kGuessFrom ? first + kGuessFrom : last;
    const QString& pivot = in.at(first->index);
    const char16_t* p = reinterpret_cast<const char16_t*>(pivot.constData());
    const qsizetype shared = SharedUnits(in, pivot, first + 1, guessLast, run.depth);
    KeyPlan plan{p, run.depth, shared, guessLast == last, run.kind, {}};
    if (plan.shared > 0)
        plan.kind = KeyKind::Narrow;
    if (plan.kind == KeyKind::Wide)
        return plan;
    // A place is passed over only if every one of these lines holds the
    // pivot's unit there; from the pivot's end on, every place is packed.
    const qsizetype start = plan.from + plan.shared;
    std::array<bool, kLookedAt> differs{};
    const qsizetype window = std::clamp<qsizetype>(pivot.size() - start, 0, kLookedAt);
    for (auto e = first + 1; e != guessLast; ++e) {
        const QString& line = in.at(e->index);
        const char16_t* q = reinterpret_cast<const char16_t*>(line.constData());
        const qsizetype seen = std::clamp<qsizetype>(line.size() - start, 0, window);
        std::fill(differs.begin() + seen, differs.begin() + window, true);
        for (qsizetype k = 0; k < seen; k += 4) {
            const qsizetype block = std::min<qsizetype>(4, seen - k);
            // Four units at a time while they are the very same.
            if (block == 4) {
                quint64 x;
                quint64 y;
                std::memcpy(&x, q + start + k, sizeof x);
                std::memcpy(&y, p + start + k, sizeof y);
                if (x == y)
                    continue;
            }
            for (qsizetype u = k; u < k + block; ++u) {
                if (FoldUp(q[start + u]) != FoldUp(p[start + u]))
                    differs[std::size_t(u)] = true;
            }
        }
    }
    std::size_t slot = 0;
    for (qsizetype k = 0; k < window && slot < plan.places.size(); ++k) {
        if (differs[std::size_t(k)])
            plan.places[slot++] = start + k;
    }
    for (qsizetype at = start + window; slot < plan.places.size(); ++at)
        plan.places[slot++] = at;
    return plan;
}

// Keeps of the entries' keys only what holds when the lines were found to
// differ at `breakAt`, a place their plan passed over.
template <typename It>
void DropBrokenSlots(It first, It last, KeyPlan& plan, qsizetype breakAt)
{
    const quint64 holds = plan.cutAt(breakAt);
    if (holds == ~quint64(0))
        return;
    for (It e = first; e != last; ++e)
        e->key &= holds;
}

// Puts a keyed run in order and adds its ties to `pending`.
void FinishRun(std::vector<SortEntry>& entries, const Run& run, const KeyPlan& plan, std::vector<Run>& pending,
               SortEntry* scratch, unsigned threads = 1)
{
    const auto runFirst = entries.begin() + std::ptrdiff_t(run.begin);
    const auto runLast = entries.begin() + std::ptrdiff_t(run.end);
    // Entries come in input order within a tie, so keys that are already in
    // order need no sorting.
    if (!std::is_sorted(runFirst, runLast, KeyLess))
        SortManyByKey(runFirst, runLast, scratch + run.begin, threads);
    std::size_t i = run.begin;
    while (i < run.end) {
        std::size_t j = i + 1;
        while (j < run.end && entries[j].key == entries[i].key)
            ++j;
        if (j - i > 1) {
            const NextKey next = plan.afterTie(entries[i].key);
            if (next.needed)
                pending.push_back({quint32(i), quint32(j), next.kind, quint32(next.depth)});
        }
        i = j;
    }
}

// Takes up one run: keys it, sorts it, and adds its ties to `pending`. A long
// run has its lines read by `threads` threads side by side.
void SortRun(const QStringList& in, std::vector<SortEntry>& entries, const Run& run, std::vector<Run>& pending,
             SortEntry* scratch, unsigned threads = 1)
{
    const auto runFirst = entries.begin() + std::ptrdiff_t(run.begin);
    const auto runLast = entries.begin() + std::ptrdiff_t(run.end);
    if (run.end - run.begin < std::size_t(kThreadedFrom))
        threads = 1;
    KeyPlan plan = GuessPlan(in, entries, run);
    for (;;) {
        const qsizetype reach = (plan.kind == KeyKind::Narrow ? plan.places.back() - plan.from : kWideUnits) + 1;
        std::array<qsizetype, kMaxThreads> held;
        std::array<qsizetype, kMaxThreads> breaks;
        SideBySide(threads, runFirst, runLast, [&](unsigned t, auto first, auto last) {
            qsizetype h = plan.shared;
            qsizetype breakAt = KeyPlan::kNoBreak;
            for (auto e = first; e != last; ++e) {
                PrefetchAhead(in.constData(), e, last, plan.from, reach);
                e->key = plan.key(in.at(e->index), h, breakAt);
            }
            held[t] = h;
            breaks[t] = breakAt;
        });
        const qsizetype all = *std::min_element(held.begin(), held.begin() + threads);
        if (all == plan.shared) {
            DropBrokenSlots(runFirst, runLast, plan, *std::min_element(breaks.begin(), breaks.begin() + threads));
            break;
        }
        plan.keyAgain(all, run.kind);
    }
    FinishRun(entries, run, plan, pending, scratch, threads);
}

void SortRuns(const QStringList& in, std::vector<SortEntry>& entries, std::vector<Run> pending, SortEntry* scratch)
{
    while (!pending.empty()) {
        const Run run = pending.back();
        pending.pop_back();
        SortRun(in, entries, run, pending, scratch);
    }
}

// Runs of at least this many lines are keyed together in one pass over the
// list, when together they hold at least this part of it.
constexpr std::size_t kSweptFrom = 32;
constexpr std::size_t kSweptPart = 8;

// Where a line stands among the entries, and the run it is in, while runs
// are keyed together.
struct Place
{
    quint32 at;
    quint32 run;
};
constexpr quint32 kNoRun = std::numeric_limits<quint32>::max();
static_assert(sizeof(Place) <= sizeof(SortEntry));

// Keys many runs at once, reading their lines in the order they were made,
// which is the order they lie in memory, rather than run by run, which reads
// them scattered and, on a long list, waits on memory for every line. Takes
// the runs of `pending` that are long enough and puts back their ties; false
// when they are too few to be worth a pass. `room` has space for one Place
// per line.
bool SweepRuns(const QStringList& in, std::vector<SortEntry>& entries, std::vector<Run>& pending, Place* room,
               SortEntry* scratch, unsigned threads)
{
    const std::size_t n = entries.size();
    const auto sweptFrom = std::partition(pending.begin(), pending.end(),
                                          [](const Run& r) { return r.end - r.begin < kSweptFrom; });
    std::size_t lines = 0;
    for (auto r = sweptFrom; r != pending.end(); ++r)
        lines += r->end - r->begin;
    if (lines < n / kSweptPart)
        return false;
    const std::vector<Run> runs(sweptFrom, pending.end());
    pending.erase(sweptFrom, pending.end());

    std::vector<KeyPlan> plans(runs.size());
    std::fill_n(room, n, Place{0, kNoRun});
    InSlices(threads, runs.size(), [&](unsigned, std::size_t from, std::size_t to) {
        for (std::size_t r = from; r < to; ++r) {
            plans[r] = GuessPlan(in, entries, runs[r]);
            for (quint32 at = runs[r].begin; at < runs[r].end; ++at)
                room[entries[at].index] = {at, quint32(r)};
        }
    });

    // How far each run's lines really share the stretch, and whether they
    // all held the pivot's units where the key passes over, as each thread
    // found them.
    std::vector<std::vector<qsizetype>> held(threads);
    std::vector<std::vector<qsizetype>> breaks(threads);
    InSlices(threads, n, [&](unsigned t, std::size_t from, std::size_t to) {
        std::vector<qsizetype>& shares = held[t];
        std::vector<qsizetype>& breakAt = breaks[t];
        shares.resize(runs.size());
        breakAt.assign(runs.size(), KeyPlan::kNoBreak);
        for (std::size_t r = 0; r < runs.size(); ++r)
            shares[r] = plans[r].shared;
        constexpr std::size_t kAhead = 24;
        for (std::size_t i = from; i < to; ++i) {
            if (i + kAhead < to && room[i + kAhead].run != kNoRun) {
                const KeyPlan& plan = plans[room[i + kAhead].run];
                const QString& ahead = in.at(qsizetype(i + kAhead));
                const QChar* p = ahead.constData();
                __builtin_prefetch(p + std::min(plan.from, ahead.size()));
                __builtin_prefetch(p + std::min(plan.places.back(), ahead.size()));
            }
            const Place place = room[i];
            if (place.run == kNoRun)
                continue;
            entries[place.at].key
                = plans[place.run].key(in.at(qsizetype(i)), shares[place.run], breakAt[place.run]);
        }
    });

    // Each run is then sorted on its own; one whose lines left the stretch
    // they were taken to share is keyed again by itself.
    constexpr std::size_t kRunsAtATime = 16;
    std::atomic<std::size_t> next{0};
    std::vector<std::vector<Run>> found(threads);
    InSlices(threads, threads, [&](unsigned t, std::size_t, std::size_t) {
        for (std::size_t from; (from = next.fetch_add(kRunsAtATime)) < runs.size();) {
            for (std::size_t r = from; r < std::min(from + kRunsAtATime, runs.size()); ++r) {
                KeyPlan& plan = plans[r];
                qsizetype all = plan.shared;
                qsizetype breakAt = KeyPlan::kNoBreak;
                for (unsigned k = 0; k < threads; ++k) {
                    all = std::min(all, held[k][r]);
                    breakAt = std::min(breakAt, breaks[k][r]);
                }
                if (all == plan.shared) {
                    const auto first = entries.begin() + std::ptrdiff_t(runs[r].begin);
                    DropBrokenSlots(first, first + (runs[r].end - runs[r].begin), plan, breakAt);
                    FinishRun(entries, runs[r], plan, found[t], scratch);
                } else {
                    SortRun(in, entries, runs[r], found[t], scratch);
                }
            }
        }
    });
    for (const std::vector<Run>& ties : found)
        pending.insert(pending.end(), ties.begin(), ties.end());
    return true;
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
    // Runs keyed together use the same room first, for where each line is:
    // raw bytes, so that either kind of record may live in them in turn.
    std::unique_ptr<std::byte[]> scratchRoom(
        entries.size() >= kByteSortFrom ? new std::byte[entries.size() * sizeof(SortEntry)] : nullptr);
    auto* const scratch = reinterpret_cast<SortEntry*>(scratchRoom.get());

    // The whole list starts as one run still to be keyed: a start that every
    // line shares (a word, a column) is then passed over before the first key
    // is packed, instead of costing a pass over all the lines of its own.
    std::vector<Run> pending{{0, quint32(entries.size()), KeyKind::Narrow, 0}};
    const unsigned threads = count >= kThreadedFrom
                                 ? std::clamp(std::thread::hardware_concurrency(), 1u, kMaxThreads)
                                 : 1u;
    if (threads > 1) {
        // A run that holds most of the lines (the whole list, to begin with)
        // is taken up by all the threads together; many long runs are keyed
        // together in passes over the whole list; what is left, the short
        // runs, is dealt out, largest first, to whichever thread has the
        // least so far. The runs cover separate entries, and the lines are
        // only read.
        const std::size_t most = entries.size() / 2;
        auto* const room = reinterpret_cast<Place*>(scratchRoom.get());
        for (;;) {
            if (pending.size() == 1 && pending.front().end - pending.front().begin > most) {
                const Run whole = pending.front();
                pending.clear();
                SortRun(in, entries, whole, pending, scratch, threads);
            } else if (!SweepRuns(in, entries, pending, room, scratch, threads)) {
                break;
            }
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
    scratchRoom.reset();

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
