#include "common/ListLines.h"

#include <algorithm>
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

void SortListLines(QStringList& lines)
{
    // Fold every line once and compare the folded copies as plain code units:
    // the same order as ListLess, without folding again in each of the
    // n log n comparisons.
    std::vector<std::pair<QString, qsizetype>> keys;
    keys.reserve(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        keys.emplace_back(UpperAZ(lines.at(i)), i);
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList sorted;
    sorted.reserve(lines.size());
    for (const auto& key : keys)
        sorted.append(std::move(lines[key.second]));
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
