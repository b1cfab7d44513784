#include <algorithm>
#include <ostream>
#include <random>

#include <gtest/gtest.h>

#include "common/ListLines.h"
#include "common/ListReportModel.h"
#include "common/TextCase.h"
#include "support/FakeServices.h"

using namespace Qt::StringLiterals;

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

TEST(PadColumn, FillsOrCutsToTheWidth)
{
    struct Row { QString value; int width; QString out; };
    const Row rows[] = {
        {u"Rossi"_s, 8, u"Rossi   "_s},
        {u"ABCDEFGHIJKLMNOPQRST"_s, 14, u"ABCDEFGHIJKLMN"_s},
        {QString(), 10, u"          "_s},
        {u"Bianchi"_s, 7, u"Bianchi"_s},
        // A value cut to its width keeps an inner blank at the cut.
        {u"Via Roma 1"_s, 4, u"Via "_s},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(PadColumn(r.value, r.width), r.out) << r.value.toStdString();
        EXPECT_EQ(PadColumn(r.value, r.width).size(), r.width);
    }
}

TEST(ListOrder, FoldsOnlyAToZUpAndComparesCodeUnits)
{
    struct Row { QString a; QString b; bool aFirst; bool bFirst; };
    const Row rows[] = {
        // a-z fold to A-Z: texts differing only there compare equal.
        {u"rossi mario"_s, u"ROSSI MARIO"_s, false, false},
        {u"b"_s, u"A"_s, false, true},
        // à (U+00E0) lies above every ASCII letter.
        {u"Zeta"_s, u"àncora"_s, true, false},
        // Folding up, not down: 'a' becomes 'A' (0x41), below '_' (0x5F).
        {u"a"_s, u"_"_s, true, false},
        {u"["_s, u"Z"_s, false, true},
        // No other folding: É (U+00C9) stays below é (U+00E9).
        {u"é"_s, u"É"_s, false, true},
        // A text that begins the other comes first.
        {u"Rossi"_s, u"Rossi Mario"_s, true, false},
        {QString(), u" "_s, true, false},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(ListLess(r.a, r.b), r.aFirst) << r.a.toStdString() << " < " << r.b.toStdString();
        EXPECT_EQ(ListLess(r.b, r.a), r.bFirst) << r.b.toStdString() << " < " << r.a.toStdString();
    }
}

TEST(ListOrder, SortsOnceIntoListOrder)
{
    QStringList lines = {u"àbaco"_s, u"zeta"_s, u"Rossi Mario"_s, u"_nota"_s,
                         u"Rossi"_s, u"ALFA"_s, u"Èlite"_s, u"alfa 2"_s};
    SortListLines(lines);
    EXPECT_EQ(lines, (QStringList{u"ALFA"_s, u"alfa 2"_s, u"Rossi"_s, u"Rossi Mario"_s,
                                  u"zeta"_s, u"_nota"_s, u"Èlite"_s, u"àbaco"_s}))
        << lines.join(u" | "_s).toStdString();
}

// The sort settles most comparisons on a key packed from a few units of each
// line and looks further only where lines tie on it. Lines sharing long
// prefixes of every length round the key's size, ending inside or just past
// it, holding units the key cannot pack (0xFE and above) and differing only in
// case must come out exactly as a stable sort by ListLess leaves them.
TEST(ListOrder, SortMatchesAStableSortByTheListOrder)
{
    const char16_t units[] = {u'a', u'A', u'b', u'B', u'z', u'Z', u' ', u'[', u'_', u'\0',
                              u'\u00FD', u'\u00FE', u'\u00FF', u'\u0100', u'\u20AC'};
    const QString prefixes[] = {QString(), u"Manutenz"_s, u"MANUTENZIONE impianto"_s,
                                u"Attivit\u00E0 12 svolta nel giorno, descritta per esteso"_s,
                                u"Abc\u20ACdefgh"_s, u"abcdefg"_s};
    std::mt19937 random(20240615);
    // The longest list is sorted by several threads.
    for (const int count : {2, 17, 5000, 60000}) {
        QStringList lines;
        for (int i = 0; i < count; ++i) {
            QString line = prefixes[random() % std::size(prefixes)];
            const int tail = int(random() % 20);
            for (int k = 0; k < tail; ++k)
                line += QChar(units[random() % std::size(units)]);
            lines << line;
            // Now and then the same line again, or in the other case.
            if (random() % 5 == 0)
                lines << (random() % 2 ? line : UpperAZ(line));
        }
        QStringList expected = lines;
        std::stable_sort(expected.begin(), expected.end(), ListLess);
        SortListLines(lines);
        ASSERT_EQ(lines, expected) << "count " << count;
    }
    // A long stretch shared by the first hundred lines of a tie, which some
    // later lines leave early, in either direction and in the other case.
    for (const int count : {300, 70000}) {
        const QString shared = u"Attivit\u00E0 12 svolta nel giorno, descritta per esteso"_s;
        QStringList lines;
        for (int i = 0; i < count; ++i) {
            QString line = shared;
            if (i >= 100 && random() % 7 == 0) {
                const qsizetype at = qsizetype(random() % shared.size());
                line.truncate(at);
                line += random() % 2 ? u'A' : (random() % 2 ? u'z' : u'\u00E0');
            } else if (random() % 3 == 0) {
                line = UpperAZ(line);
            }
            const int tail = int(random() % 6);
            for (int k = 0; k < tail; ++k)
                line += QChar(units[random() % std::size(units)]);
            lines << line;
        }
        QStringList expected = lines;
        std::stable_sort(expected.begin(), expected.end(), ListLess);
        SortListLines(lines);
        ASSERT_EQ(lines, expected) << "late parting, count " << count;
    }
    // Lines in columns, as the lists build them: a group, a long stretch,
    // then a date and a name that differ only here and there. Past the
    // hundredth line some lines break the pattern the first lines of their
    // group set: another year, another case, a shorter line, a unit beyond
    // one byte.
    const QString stretch = u" descritta per esteso, con tutte le voci in colonna,"_s;
    const QString breaks[] = {u"2023"_s, u"2O24"_s, u"\u20AC024"_s};
    QStringList lines;
    for (int i = 0; i < 60000; ++i) {
        const int group = int(random() % 600);
        QString year = u"2024"_s;
        QString tail = stretch;
        if (i >= 100 && random() % 50 == 0) {
            switch (random() % 4) {
            case 0: year = breaks[random() % std::size(breaks)]; break;
            case 1: tail = tail.toUpper(); break;
            case 2: tail.truncate(qsizetype(random() % stretch.size())); break;
            default: tail[qsizetype(random() % stretch.size())] = QChar(u'\u0101'); break;
            }
        }
        lines << u"Gruppo %1"_s.arg(group, 3, 10, QChar(u'0')) + tail + stretch
                     + u"%1/%2/"_s.arg(1 + random() % 28, 2, 10, QChar(u'0')).arg(1 + random() % 12, 2, 10, QChar(u'0'))
                     + year + u"  Cognome%1 Nome%1"_s.arg(random() % 100);
    }
    QStringList expected = lines;
    std::stable_sort(expected.begin(), expected.end(), ListLess);
    SortListLines(lines);
    ASSERT_EQ(lines, expected) << "lines in columns";
}

namespace {

// Lines 2, 5 and 9 hold "rossi" in some case; 9 has it after a blank; 11 has
// only a capital È.
const QStringList kLines = {
    u"ALFA uno"_s,      // 0
    u"beta due"_s,      // 1
    u"Rossi Mario"_s,   // 2
    u"gamma"_s,         // 3
    u"delta"_s,         // 4
    u"ROSSI Luigi"_s,   // 5
    u"epsilon"_s,       // 6
    u"zeta"_s,          // 7
    u"eta"_s,           // 8
    u"Carlo rossi"_s,   // 9
    u"theta"_s,         // 10
    u"PERCHÈ NO"_s,     // 11
};

constexpr int kKeep = -2; // the selection as the previous step left it

struct Step
{
    int click;      // the line the user selects before pressing, or kKeep
    QString key;
    int selected;   // expected selection afterwards
    bool matched;
};

struct Scenario
{
    const char* name;
    QString lastKeyAtStart;
    std::vector<Step> steps;
};

} // namespace

TEST(FindNext, WalksTheListAsTheUserPressesTrova)
{
    const Scenario scenarios[] = {
        {"same key cycles and wraps", QString(),
         {{-1, u"rossi"_s, 2, true}, {kKeep, u"rossi"_s, 5, true},
          {kKeep, u"rossi"_s, 9, true}, {kKeep, u"rossi"_s, 2, true}}},
        {"upper-case key finds mixed case", QString(), {{-1, u"ROSSI"_s, 2, true}}},
        {"changing the key and back restarts from the top", QString(),
         {{-1, u"rossi"_s, 2, true}, {kKeep, u"rossi"_s, 5, true},
          {kKeep, u"eta"_s, 1, true}, {kKeep, u"rossi"_s, 2, true}}},
        {"a clicked line moves the start", QString(),
         {{-1, u"rossi"_s, 2, true}, {6, u"rossi"_s, 9, true}}},
        {"a new key ignores the selected line", QString(), {{7, u"rossi"_s, 2, true}}},
        {"no match keeps the selection", QString(),
         {{-1, u"xyz"_s, 0, false}, {5, u"xyz"_s, 5, false}, {8, u"qqq"_s, 8, false}}},
        {"a leading blank is part of the key", QString(), {{-1, u" rossi"_s, 9, true}}},
        {"no case folding beyond A-Z", QString(),
         {{-1, u"è"_s, 0, false}, {kKeep, u"È"_s, 11, true}}},
        {"an empty key matches nothing", QString(),
         {{-1, QString(), 0, false}, {3, QString(), 3, false}}},
        {"a single match stays selected", QString(),
         {{-1, u"theta"_s, 10, true}, {kKeep, u"theta"_s, 10, true}}},
        // The remembered key of an earlier window: the first press is a repeat,
        // so it starts after the selected line and tests line 0 last.
        {"a remembered key continues after the selection", u"rossi"_s,
         {{-1, u"rossi"_s, 2, true}, {5, u"rossi"_s, 9, true}}},
        {"a remembered key with a match only on line 0", u"alfa"_s,
         {{-1, u"Alfa"_s, 0, true}}},
    };
    for (const Scenario& sc : scenarios) {
        QString lastKey = sc.lastKeyAtStart;
        int selected = -1;
        int n = 0;
        for (const Step& st : sc.steps) {
            if (st.click != kKeep)
                selected = st.click;
            const FindResult r = FindNext(kLines, selected, st.key, lastKey);
            ++n;
            EXPECT_FALSE(r.emptyList) << sc.name;
            EXPECT_EQ(r.selected, st.selected) << sc.name << ", press " << n;
            EXPECT_EQ(r.matched, st.matched) << sc.name << ", press " << n;
            // The key is remembered lowered, matched or not.
            EXPECT_EQ(lastKey, LowerAZ(st.key)) << sc.name << ", press " << n;
            selected = r.selected;
        }
    }
}

TEST(FindNext, EmptyListReportsAndKeepsTheRememberedKey)
{
    QString lastKey = u"verdi"_s;
    const FindResult r = FindNext({}, -1, u"rossi"_s, lastKey);
    EXPECT_TRUE(r.emptyList);
    EXPECT_FALSE(r.matched);
    EXPECT_EQ(lastKey, u"verdi"_s);
}

TEST(FindNext, OneLineListWithAndWithoutMatch)
{
    const QStringList one = {u"Rossi"_s};
    QString lastKey;
    EXPECT_EQ(FindNext(one, -1, u"ss"_s, lastKey).selected, 0);
    EXPECT_TRUE(FindNext(one, 0, u"ss"_s, lastKey).matched);
    const FindResult miss = FindNext(one, 0, u"x"_s, lastKey);
    EXPECT_EQ(miss.selected, 0);
    EXPECT_FALSE(miss.matched);
}

TEST(ListReportModel, HeightsFollowTheLineCountAndFooterHasTodaysDate)
{
    FixedClock clock;
    setAppClock(&clock);
    struct Row { int lines; double memo; double band; };
    const Row rows[] = {{40, 512.88, 522.88}, {0, 0.0, 10.0}, {1, 12.822, 22.822}, {43, 551.346, 561.346}};
    for (const Row& r : rows) {
        QStringList lines;
        for (int i = 0; i < r.lines; ++i)
            lines << u"riga %1"_s.arg(i);
        const ListReportModel m = MakeListReport(u"Riepilogo lavori incompleti"_s, lines);
        EXPECT_DOUBLE_EQ(m.memoHeight, r.memo) << r.lines;
        EXPECT_DOUBLE_EQ(m.bandHeight, r.band) << r.lines;
        EXPECT_EQ(m.lines, lines);
        EXPECT_EQ(m.title, u"Riepilogo lavori incompleti"_s);
        EXPECT_EQ(m.footer, u"Stampa eseguita in data 15/06/2024"_s);
    }
    setAppClock(nullptr);
}
