#include <algorithm>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/RecordLayout.h"
#include "common/TextCase.h"
#include "register/WorkSearch.h"
#include "support/FileBytes.h"
#include "support/RegisterBytes.h"
#include "support/TestFolder.h"

using namespace Qt::StringLiterals;

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using namespace WorkOffset;

struct Card
{
    QByteArray attivita, data, cognome, nome, codFisc, luogo, postazione, mansione, codiceProg, note,
        incompleto;
};

QByteArray record(const Card& c)
{
    QByteArray r(kWorkRecordSize, '\0');
    Put(r, Attivita, c.attivita);
    Put(r, Data, c.data);
    Put(r, Cognome, c.cognome);
    Put(r, Nome, c.nome);
    Put(r, CodFisc, c.codFisc);
    Put(r, Luogo, c.luogo);
    Put(r, Postazione, c.postazione);
    Put(r, Mansione, c.mansione);
    Put(r, CodiceProg, c.codiceProg);
    Put(r, Note, c.note);
    Put(r, Incompleto, c.incompleto);
    Put(r, TotDovuto, "10,00");
    return r;
}

// Four cards; each line begins with its activity, which tells them apart.
QByteArray searchRegister()
{
    QByteArray bytes;
    bytes += record({"Montaggio scaffali", "05/03/2014", "Rossi", "Mario", "RSSMRA80A01H501U", "Milano",
                     "Banco 3", "Tecnico", "PRJ-ALFA", "Consegna urgente", "No"});
    bytes += record({"Pulizie uffici", "17/03/2014", "De Rossi", "Anna", "DRSNNA75C41F205Z", "Roma",
                     "Magazzino", "Addetta", "PRJ-BETA", "\xC8lite", "S\xEC"});
    bytes += record({"Inventario", "02/04/2014", "Grossi", "Marco", "GRSMRC90D02L219K",
                     "Citt\xE0 di Castello", "Ufficio", "Magazziniere", "PRJ-GAMMA", "\xE8lite", "No"});
    QByteArray fourth = record({"Riparazione rete", "03/12/2015", "Bianchi", "Luca", "BNCLCU66E05A662B",
                                "Bari", "Esterno", "Elettricista", "PRJ-DELTA", "", "No"});
    // Bytes after the surname that no reader may take for part of it.
    Put(fourth, Cognome, "Bianchi", " Rossi Mario");
    Put(fourth, Note, "", "Consegna");
    bytes += fourth;
    return bytes;
}

// The activities the lines begin with, in the order listed.
QStringList activities(const QStringList& lines)
{
    QStringList out;
    for (const QString& line : lines)
        out << TrimControls(line.left(44));
    return out;
}

int criterionIndex(int workField)
{
    const auto it = std::find(WorkSearchFields.begin(), WorkSearchFields.end(), workField);
    return int(it - WorkSearchFields.begin());
}

} // namespace

TEST(WorkSearch, CriteriaMatchTheirOwnFieldCaseFoldingOnlyAToZ)
{
    TestFolder folder;
    const QString path = folder.file(u"2014.lav"_s);
    ASSERT_TRUE(WriteFileBytes(path, searchRegister()));

    const QString mont = u"Montaggio scaffali"_s, pul = u"Pulizie uffici"_s, inv = u"Inventario"_s,
                  rip = u"Riparazione rete"_s;
    struct Row
    {
        std::vector<std::pair<int, QString>> criteria; // WorkField, text as typed
        int filled;
        QStringList listed;
    };
    const Row rows[] = {
        // No criterion, or only blank ones: every card.
        {{}, 0, {mont, pul, inv, rip}},
        {{{WorkField::Cognome, u"   "_s}, {WorkField::Note, u"\t"_s}}, 0, {mont, pul, inv, rip}},
        // Each criterion on its own field, anywhere in it, A-Z in either case.
        {{{WorkField::Data, u"03/2014"_s}}, 1, {mont, pul}},
        {{{WorkField::Data, u"2014"_s}}, 1, {mont, pul, inv}},
        {{{WorkField::Luogo, u"CITTà"_s}}, 1, {inv}},
        {{{WorkField::Attivita, u"ULIZIE"_s}}, 1, {pul}},
        {{{WorkField::Postazione, u"banco"_s}}, 1, {mont}},
        // The bytes after Bianchi's surname hold "Rossi": never read.
        {{{WorkField::Cognome, u"ross"_s}}, 1, {mont, pul, inv}},
        {{{WorkField::Nome, u"MAR"_s}}, 1, {mont, inv}},
        {{{WorkField::CodFisc, u"rss"_s}}, 1, {mont}},
        {{{WorkField::Mansione, u"magazz"_s}}, 1, {inv}},
        {{{WorkField::CodiceProg, u"-beta"_s}}, 1, {pul}},
        {{{WorkField::Note, u"consegna"_s}}, 1, {mont}},
        // Accented letters are compared exactly: è does not find È.
        {{{WorkField::Note, u"èlite"_s}}, 1, {inv}},
        {{{WorkField::Note, u"Èlite"_s}}, 1, {pul}},
        // A value of another field does not count.
        {{{WorkField::Cognome, u"pulizie"_s}}, 1, {}},
        // Several at once: every one must hit.
        {{{WorkField::Cognome, u"ross"_s}, {WorkField::Nome, u"mar"_s}}, 2, {mont, inv}},
        {{{WorkField::Cognome, u"ross"_s}, {WorkField::Nome, u"mar"_s}, {WorkField::Data, u"/03/"_s}}, 3, {mont}},
        {{{WorkField::Cognome, u"ross"_s}, {WorkField::Nome, u"mar"_s}, {WorkField::Luogo, u"xyz"_s}}, 3, {}},
        // A filled criterion keeps its blanks: " rossi" is inside "De Rossi"
        // only, and the field's own trailing blanks were never stored.
        {{{WorkField::Cognome, u" rossi"_s}}, 1, {pul}},
        {{{WorkField::Cognome, u"rossi "_s}}, 1, {}},
        {{{WorkField::Attivita, u"pulizie  uffici"_s}}, 1, {}},
    };
    for (const Row& r : rows) {
        WorkCriteria criteria;
        QString label;
        for (const auto& [field, text] : r.criteria) {
            criteria[criterionIndex(field)] = text;
            label += u'[' + text + u']';
        }
        EXPECT_EQ(FilledCriteria(criteria), r.filled) << label.toStdString();
        const WorkLines found = SearchWorkRegister(path, criteria);
        EXPECT_TRUE(found.opened);
        EXPECT_FALSE(found.failed);
        // In file order; the window sorts.
        EXPECT_EQ(activities(found.lines), r.listed) << label.toStdString();
    }
    EXPECT_EQ(QFile(path).size(), 4 * kWorkRecordSize); // only read
}

TEST(WorkSearch, MissingRegisterIsCreatedEmptyAndAnUnopenableOneFails)
{
    TestFolder folder;
    const QString missing = folder.file(u"2031.lav"_s);
    WorkCriteria criteria;
    criteria[0] = u"2031"_s;
    const WorkLines none = SearchWorkRegister(missing, criteria);
    EXPECT_TRUE(none.opened);
    EXPECT_FALSE(none.failed);
    EXPECT_TRUE(none.lines.isEmpty());
    ASSERT_TRUE(QFileInfo(missing).isFile());
    EXPECT_EQ(QFileInfo(missing).size(), 0);

    // A register that exists but cannot be opened is left alone.
    const QString dir = folder.file(u"2032.lav"_s);
    ASSERT_TRUE(QDir().mkdir(dir));
    for (const WorkLines& r : {SearchWorkRegister(dir, criteria), IncompleteWorkLines(dir)}) {
        EXPECT_FALSE(r.opened);
        EXPECT_TRUE(r.failed);
        EXPECT_TRUE(r.lines.isEmpty());
    }
    EXPECT_TRUE(QFileInfo(dir).isDir());
}

TEST(WorkSearch, IncompleteListTakesExactlySi)
{
    TestFolder folder;
    const QString path = folder.file(u"2014.lav"_s);
    struct Row { QByteArray value; QByteArray junk; bool listed; };
    const Row rows[] = {
        {"S\xEC", {}, true},        // "Sì", as the card stores a ticked box
        {"No", {}, false},
        {"", {}, false},
        {"s\xEC", {}, false},       // case-sensitive
        {"S\xCC", {}, false},       // "SÌ"
        {"Si", {}, false},
        {"S", "\xEC", false},       // the length byte rules, not what follows
        {"S\xEC", {}, true},
    };
    QByteArray bytes;
    QStringList expected;
    int n = 0;
    for (const Row& r : rows) {
        const QByteArray name = "Lavoro " + QByteArray::number(++n);
        QByteArray rec = record({name, "01/01/2014", "Rossi", "Mario", "X", "", "", "", "", "", ""});
        Put(rec, Incompleto, r.value, r.junk);
        bytes += rec;
        if (r.listed)
            expected << QString::fromLatin1(name);
    }
    ASSERT_TRUE(WriteFileBytes(path, bytes));

    const WorkLines found = IncompleteWorkLines(path);
    EXPECT_TRUE(found.opened);
    EXPECT_FALSE(found.failed);
    EXPECT_EQ(activities(found.lines), expected);
}

namespace {

// Two shifts of one day with identical lines, one left unfinished and one
// completed, among others; the start hour, which no line shows, tells the
// records apart.
QByteArray pickRegister()
{
    const Card same{"Manutenzione impianto", "10/05/2014", "Verdi", "Paolo", "VRDPLA70A01H501X", "", "", "",
                    "", "", ""};
    Card other = same;
    other.attivita = "Collaudo";
    QByteArray bytes;
    const std::pair<Card, QByteArray> cards[] = {
        {same, "S\xEC"}, {other, "S\xEC"}, {same, "S\xEC"}, {same, "No"}, {other, "No"},
    };
    int hour = 7;
    for (const auto& [card, incompleto] : cards) {
        Card c = card;
        c.incompleto = incompleto;
        QByteArray rec = record(c);
        Put(rec, DaOre, QByteArray::number(++hour).rightJustified(2, '0'));
        bytes += rec;
    }
    return bytes;
}

struct Loaded
{
    qint64 number;
    QString daOre;
    bool operator==(const Loaded&) const = default;
};

std::vector<Loaded> pick(const QString& path, const std::optional<QString>& line, WorkPick rule,
                         bool* ok = nullptr)
{
    std::vector<Loaded> loaded;
    const bool result = PickWorkRecords(path, line, rule, [&loaded](const Record& r, qint64 number) {
        loaded.push_back({number, r.field(WorkField::DaOre)});
    });
    if (ok)
        *ok = result;
    return loaded;
}

} // namespace

TEST(WorkSearch, PickLoadsEveryEqualLineSoTheLastWinsAndTheIncompleteListOnlyIncompleteOnes)
{
    TestFolder folder;
    const QString path = folder.file(u"2014.lav"_s);
    ASSERT_TRUE(WriteFileBytes(path, pickRegister()));

    // The lines as the two lists show them.
    const QStringList searched = SearchWorkRegister(path, {}).lines;
    const QStringList incomplete = IncompleteWorkLines(path).lines;
    ASSERT_EQ(searched.size(), 5);
    ASSERT_EQ(incomplete.size(), 3);
    const QString same = incomplete[0];
    const QString other = incomplete[1];
    ASSERT_EQ(incomplete[2], same);
    ASSERT_EQ(searched[3], same);

    // The search loads every record with the line, the completed one last.
    EXPECT_EQ(pick(path, same, WorkPick::AnyRecord),
              (std::vector<Loaded>{{1, u"08"_s}, {3, u"10"_s}, {4, u"11"_s}}));
    // Compared trimmed on both sides.
    EXPECT_EQ(pick(path, u"  "_s + other + u"\t"_s, WorkPick::AnyRecord),
              (std::vector<Loaded>{{2, u"09"_s}, {5, u"12"_s}}));
    // The unfinished list never loads the completed copy of what it listed.
    EXPECT_EQ(pick(path, same, WorkPick::IncompleteOnly),
              (std::vector<Loaded>{{1, u"08"_s}, {3, u"10"_s}}));
    EXPECT_EQ(pick(path, other, WorkPick::IncompleteOnly), (std::vector<Loaded>{{2, u"09"_s}}));
    // A line no record gives any more, or nothing picked: nothing loaded.
    bool ok = false;
    EXPECT_TRUE(pick(path, same + u"x"_s, WorkPick::AnyRecord, &ok).empty());
    EXPECT_TRUE(ok);
    EXPECT_TRUE(pick(path, std::nullopt, WorkPick::IncompleteOnly, &ok).empty());
    EXPECT_TRUE(ok);
    EXPECT_EQ(QFile(path).size(), 5 * kWorkRecordSize);

    // A register that cannot be opened: nothing loaded, and the caller is told.
    const QString dir = folder.file(u"2015.lav"_s);
    ASSERT_TRUE(QDir().mkdir(dir));
    EXPECT_TRUE(pick(dir, same, WorkPick::AnyRecord, &ok).empty());
    EXPECT_FALSE(ok);
}
