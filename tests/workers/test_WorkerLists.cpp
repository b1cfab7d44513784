/*
 * Checks the worker list functions. BuildFindLine and BuildRenewalLine each lay out a record as
 * one fixed-column text line. SearchWorkerArchive and ContractsDueLines scan the archive and
 * collect the lines of records that match the criteria or whose contract is due, and ContractDue
 * makes that decision from the end date and the notice. PickWorkerRecords goes back from a chosen
 * line to every record that builds the same line. RecordOf turns a test Worker into a Record, and
 * Surnames reads back which records a scan kept.
 */
#include <ostream>

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFileInfo>

#include "common/RecordLayout.h"
#include "workers/WorkerLists.h"
#include "support/WorkerBytes.h"
#include "support/TestFolder.h"

using namespace Qt::StringLiterals;

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

Record RecordOf(const Worker& w)
{
    // WorkerRecordBytes must give no more bytes than the layout's record holds, since they are
    // copied straight into its buffer.
    Record r(WorkerRecordLayout());
    const QByteArray bytes = WorkerRecordBytes(w);
    std::copy(bytes.begin(), bytes.end(), r.data());
    return r;
}

// The surnames at the start of the lines, in file order.
QStringList Surnames(const QStringList& lines)
{
    QStringList out;
    for (const QString& line : lines)
        out << line.left(28).section(u' ', 0, 0);
    return out;
}

} // namespace

TEST(BuildFindLine, ColumnsFilledAndCutAtTheirWidths)
{
    struct Row { Worker w; QString line; };
    // Find line widths: surname and name 28, tax code 16, duty 24, telephone 14, each followed by
    // two blanks. For example, "Responsabile di magazzino" (25 characters) becomes "Responsabile
    // di magazzin". Surname, blank and name are cut as one text, so "Abcdefghijklmnopqrstuvwxyz"
    // plus " Luca" (31 characters) keeps only "L".
    const Row rows[] = {
        {{"Rossi", "Mario", "RSSMRA80A01H501U", "Tecnico", "0612345", "Consegna urgente"},
         u"Rossi Mario                   C.F. RSSMRA80A01H501U  Mans. Tecnico                   Tel. 0612345         Note: Consegna urgente"_s},
        // Every column longer than its width; the note is never cut, and the
        // euro sign and è come through the code page.
        {{"Abcdefghijklmnopqrstuvwxyzabcd", "Luca", "BNCLCU66E05A662B", "Responsabile di magazzino",
          "+39 02 1234567890", "prezzo 5 \x80, \xE8 ok"},
         u"Abcdefghijklmnopqrstuvwxyzab  C.F. BNCLCU66E05A662B  Mans. Responsabile di magazzin  Tel. +39 02 1234567  Note: prezzo 5 €, è ok"_s},
        // Surname and name cut together: one letter of the name is left...
        {{"Abcdefghijklmnopqrstuvwxyz", "Luca", "BNCLCU66E05", "Addetto alle consegne 24h", "06 1234 5678 9", "x"},
         u"Abcdefghijklmnopqrstuvwxyz L  C.F. BNCLCU66E05       Mans. Addetto alle consegne 24  Tel. 06 1234 5678 9  Note: x"_s},
        // ...or only the blank; duty and telephone exactly as wide as their columns.
        {{"Abcdefghijklmnopqrstuvwxyza", "Luca", "", "Addetto alle consegne 24", "06 1234 567890", "x"},
         u"Abcdefghijklmnopqrstuvwxyza   C.F.                   Mans. Addetto alle consegne 24  Tel. 06 1234 567890  Note: x"_s},
        {{"Abcdefghijklmnopqrstuvwxy", "Luca", "", "", "", "x"},
         u"Abcdefghijklmnopqrstuvwxy Lu  C.F.                   Mans.                           Tel.                 Note: x"_s},
        // No surname: the line begins with the blank.
        {{"", "Mario"},
         u" Mario                        C.F.                   Mans.                           Tel.                 Note: "_s},
        {{}, u"                              C.F.                   Mans.                           Tel.                 Note: "_s},
    };
    // 28 + 2 + "C.F. " 5 + 16 + 2 + "Mans. " 6 + 24 + 2 + "Tel. " 5 + 14 = 104, so "  Note: "
    // takes indices 104 to 111 on every line.
    for (const Row& r : rows) {
        const QString line = BuildFindLine(RecordOf(r.w));
        EXPECT_EQ(line, r.line);
        // The note always starts at character 113.
        EXPECT_EQ(line.mid(104, 8), u"  Note: "_s);
    }
}

TEST(BuildRenewalLine, ColumnsFilledAndCutAtTheirWidths)
{
    struct Row { Worker w; QString line; };
    // The notice is set on every worker so that any leak of it into the line would show.
    auto worker = [](QByteArray c, QByteArray n, QByteArray tel, QByteArray end, QByteArray tot, QByteArray rata,
                     QByteArray type) {
        Worker w;
        w.cognome = c, w.nome = n, w.recapito = tel, w.scadenza = end, w.totale = tot, w.rata = rata;
        w.tipoContratto = type;
        w.preavviso = "30"; // never part of the line
        return w;
    };
    // Renewal line widths: surname and name 30, telephone 12, end date 10, total 12, instalment
    // 12. For example, "+39 0612345678" (14) becomes "+39 06123456", and "123456789012345" becomes
    // "123456789012".
    const Row rows[] = {
        {worker("Rossi", "Mario", "0612345", "31/12/2014", "1200,00", "100,00", "Tempo determinato"),
         u"Rossi Mario                     Tel. 0612345       Scad. 31/12/2014  Tot. € 1200,00       Rata: € 100,00        Tipo: Tempo determinato"_s},
        // Every column longer than its width; the contract type is never cut.
        {worker("Abcdefghijklmnopqrstuvwxyzabcdef", "Anna", "+39 0612345678", "1/2/24", "123456789012345",
                "1234567890,1234", "Stagionale \x80"),
         u"Abcdefghijklmnopqrstuvwxyzabcd  Tel. +39 06123456  Scad. 1/2/24      Tot. € 123456789012  Rata: € 1234567890,1  Tipo: Stagionale €"_s},
        // Every column exactly as wide as its value.
        {worker("Abcdefghijklmnopqrstuvwxyzabc", "Anna", "333 1234567", "31/12/2014", "123456789,12", "1234567,1234",
                "x"),
         u"Abcdefghijklmnopqrstuvwxyzabc   Tel. 333 1234567   Scad. 31/12/2014  Tot. € 123456789,12  Rata: € 1234567,1234  Tipo: x"_s},
        {worker("Abcdefghijklmnopqrstuvwxyzab", "Anna", "", "", "", "", "x"),
         u"Abcdefghijklmnopqrstuvwxyzab A  Tel.               Scad.             Tot. €               Rata: €               Tipo: x"_s},
        {worker("", "", "", "", "", "", ""),
         u"                                Tel.               Scad.             Tot. €               Rata: €               Tipo: "_s},
    };
    for (const Row& r : rows) {
        const QString line = BuildRenewalLine(RecordOf(r.w));
        EXPECT_EQ(line, r.line);
        // The contract type always starts at character 119, after a real euro sign.
        EXPECT_EQ(line.mid(110, 8), u"  Tipo: "_s);
        // Compared as the character U+20AC, so the line must hold a decoded euro sign.
        EXPECT_EQ(line.at(74), QChar(0x20AC));
        EXPECT_EQ(line.at(96), QChar(0x20AC));
    }
}

// Each criterion tests its own field and no other: a worker whose every
// searched field holds a word of its own is found by each criterion with its
// field's word, and by no criterion with another field's word.
TEST(SearchWorkerArchive, EachCriterionTestsItsOwnField)
{
    TestFolder folder;
    // No word occurs inside another, so a hit can only come from the criterion's own field.
    const QByteArray words[] = {"alfa", "bravo", "charlie", "delta", "echo",
                                "foxtrot", "golf", "hotel", "india", "juliet"};
    Worker w;
    // Criterion i searches fields[i]: the criteria indices follow this order.
    QByteArray* fields[] = {&w.cognome, &w.nome, &w.mansione, &w.categoria, &w.codFisc,
                            &w.partitaIva, &w.disponibilita, &w.equipaggiamento, &w.tipoContratto, &w.note};
    for (int i = 0; i < 10; ++i)
        *fields[i] = words[i].toUpper() + "!";
    const QString path = folder.file(u"Tarvolenzi.pro"_s);
    ASSERT_TRUE(WriteWorkerArchive(path, {w}));

    for (int criterion = 0; criterion < 10; ++criterion) {
        for (int word = 0; word < 10; ++word) {
            WorkerCriteria criteria;
            criteria[criterion] = QString::fromLatin1(words[word]);
            const ListScan found = SearchWorkerArchive(path, criteria);
            ASSERT_FALSE(found.failed);
            EXPECT_EQ(found.lines.size(), criterion == word ? 1 : 0) << criterion << " " << word;
        }
    }
}

TEST(SearchWorkerArchive, MatchesUntrimmedAndFoldsOnlyAToZ)
{
    TestFolder folder;
    const QString path = folder.file(u"Tarvolenzi.pro"_s);
    // The sixth value of each worker is its note; the "De Rossi" record is what Surnames reports
    // as "De".
    ASSERT_TRUE(WriteWorkerArchive(path, {
        {"Rossi", "Mario", "RSSMRA80A01H501U", "", "", "\xC8lite"},
        {"De Rossi", "Anna", "DRSNNA75C41F205Z", "", "", "nota"},
        {"Grossi", "Marco", "GRSMRC90D02L219K", "", "", "\xE8lite"},
        {"Rossetti", "Luca", "RSTLCU66E05A662B"},
        {"Bianchi", "Maria", "BNCMRA70A41H501C"},
    }));
    struct Row { QString cognome, nome, codFisc, note; QStringList found; };
    const Row rows[] = {
        {u""_s, u""_s, u""_s, u""_s, {u"Rossi"_s, u"De"_s, u"Grossi"_s, u"Rossetti"_s, u"Bianchi"_s}},
        // Blanks only take no part, exactly like an empty criterion.
        {u"   "_s, u"\t"_s, u""_s, u""_s, {u"Rossi"_s, u"De"_s, u"Grossi"_s, u"Rossetti"_s, u"Bianchi"_s}},
        {u"ross"_s, u""_s, u""_s, u""_s, {u"Rossi"_s, u"De"_s, u"Grossi"_s, u"Rossetti"_s}},
        {u"ROSS"_s, u""_s, u""_s, u""_s, {u"Rossi"_s, u"De"_s, u"Grossi"_s, u"Rossetti"_s}},
        // Not trimmed: the blank must be in the field too.
        {u" rossi"_s, u""_s, u""_s, u""_s, {u"De"_s}},
        {u"rossi "_s, u""_s, u""_s, u""_s, {}},
        // Both criteria must hit.
        {u"ross"_s, u"mar"_s, u""_s, u""_s, {u"Rossi"_s, u"Grossi"_s}},
        {u""_s, u""_s, u"rss"_s, u""_s, {u"Rossi"_s}},
        // Accented letters are not folded.
        {u""_s, u""_s, u""_s, u"è"_s, {u"Grossi"_s}},
        {u""_s, u""_s, u""_s, u"È"_s, {u"Rossi"_s}},
        {u""_s, u""_s, u""_s, u"LITE"_s, {u"Rossi"_s, u"Grossi"_s}},
    };
    for (const Row& r : rows) {
        WorkerCriteria criteria;
        // The other six criteria stay empty and filter nothing, as the first row shows by
        // returning all five records.
        criteria[0] = r.cognome;
        criteria[1] = r.nome;
        criteria[4] = r.codFisc;
        criteria[9] = r.note;
        const ListScan found = SearchWorkerArchive(path, criteria);
        EXPECT_TRUE(found.opened && !found.failed);
        EXPECT_EQ(Surnames(found.lines), r.found) << r.cognome.toStdString() << "|" << r.nome.toStdString();
    }
}

TEST(ContractDue, WholeDaysAgainstToday)
{
    // A contract is Due from the end date less the notice in days onward. Otherwise it is NotDue,
    // and it is Unreadable when either value cannot be parsed.
    struct Row { QByteArray end, notice; QDate today; ContractState state; };
    using enum ContractState;
    // A notice may carry a plus, leading zeros or a minus: "-5" moves the due day to 05/01/2015,
    // five days after the end. For the two-digit year, today 2014 gives 1964 to 2063, so 14 means
    // 2014. Today 2070 gives 2020 to 2119, so 14 means 2114, and the contract is NotDue.
    const Row rows[] = {
        // End less notice is 01/12/2014.
        {"31/12/2014", "30", QDate(2014, 11, 30), NotDue},
        {"31/12/2014", "30", QDate(2014, 12, 1), Due},
        {"31/12/2014", "30", QDate(2015, 3, 1), Due},
        {"31/12/2014", "+30", QDate(2014, 12, 1), Due},
        {"31/12/2014", "030", QDate(2014, 11, 30), NotDue},
        {"31/12/2014", "0", QDate(2014, 12, 30), NotDue},
        {"31/12/2014", "0", QDate(2014, 12, 31), Due},
        {"31/12/2014", "-5", QDate(2015, 1, 4), NotDue},
        {"31/12/2014", "-5", QDate(2015, 1, 5), Due},
        // Across a leap day.
        {"01/03/2024", "1", QDate(2024, 2, 28), NotDue},
        {"01/03/2024", "1", QDate(2024, 2, 29), Due},
        // Two-digit years fall in the hundred years that begin fifty years
        // before today's year.
        {"31/12/14", "30", QDate(2014, 12, 1), Due},
        {"31/12/14", "30", QDate(2070, 1, 1), NotDue}, // 2114
        {"1/12/2014", "0", QDate(2014, 12, 1), Due},
        {" 1 / 12 ", "0", QDate(2014, 12, 1), Due},    // this year
        {"1/12", "0", QDate(2014, 11, 30), NotDue},
        // What cannot be read.
        {"31/12/2014", "", QDate(2014, 12, 1), Unreadable},
        {"31/12/2014", "+", QDate(2014, 12, 1), Unreadable},
        {"31/12/2014", "3a", QDate(2014, 12, 1), Unreadable},
        {"31/12/2014", "1.5", QDate(2014, 12, 1), Unreadable},
        {"31/12/2014", "$1F", QDate(2014, 12, 1), Unreadable},
        {"31/12/2014", "+-1", QDate(2014, 12, 1), Unreadable},
        {"31/02/2014", "30", QDate(2014, 12, 1), Unreadable},
        {"2014-12-31", "30", QDate(2014, 12, 1), Unreadable},
        {"", "30", QDate(2014, 12, 1), Unreadable},
    };
    for (const Row& r : rows) {
        Worker w;
        w.scadenza = r.end;
        w.preavviso = r.notice;
        EXPECT_EQ(ContractDue(RecordOf(w), r.today), r.state)
            << r.end.toStdString() << " less " << r.notice.toStdString() << " on "
            << r.today.toString(Qt::ISODate).toStdString();
    }
}

TEST(ContractsDueLines, PassesOverAnUnreadableRecordAndGoesOn)
{
    TestFolder folder;
    const QString path = folder.file(u"Tarvolenzi.pro"_s);
    auto worker = [](QByteArray surname, QByteArray end, QByteArray notice) {
        Worker w;
        w.cognome = surname, w.scadenza = end, w.preavviso = notice;
        return w;
    };
    // Neri's notice and Gialli's date cannot be read, yet the scan keeps going and Bianchi, after
    // them, is still listed.
    ASSERT_TRUE(WriteWorkerArchive(path, {
        worker("Rossi", "31/12/2014", "30"),
        worker("Verdi", "31/12/2015", "30"),  // not yet
        worker("Neri", "31/12/2014", ""),      // no notice
        worker("Gialli", "31/13/2014", "30"),  // no such date
        worker("Bianchi", "01/12/2014", "0"),
    }));
    const ListScan found = ContractsDueLines(path, QDate(2014, 12, 1));
    EXPECT_TRUE(found.opened);
    EXPECT_FALSE(found.failed);
    // Verdi's due day is 01/12/2015, a year after the given today.
    EXPECT_EQ(Surnames(found.lines), (QStringList{u"Rossi"_s, u"Bianchi"_s}));
}

TEST(WorkerLists, MissingArchiveIsCreatedEmptyAndAnUnreadableOneFails)
{
    TestFolder folder;
    const QString path = folder.file(u"Tarvolenzi.pro"_s);
    for (int which = 0; which < 2; ++which) {
        // Removed on each pass so that both functions meet a missing archive.
        QFile::remove(path);
        const ListScan found = which == 0 ? SearchWorkerArchive(path, {}) : ContractsDueLines(path, QDate(2014, 1, 1));
        EXPECT_TRUE(found.opened && !found.failed && found.lines.isEmpty());
        EXPECT_TRUE(QFileInfo(path).isFile());
        EXPECT_EQ(QFileInfo(path).size(), 0);
    }
    // Succeeds only because the scan left an empty file behind.
    ASSERT_TRUE(QFile::remove(path));
    // A directory in the archive's place makes the open fail, unlike a missing file.
    ASSERT_TRUE(QDir().mkdir(path));
    EXPECT_TRUE(SearchWorkerArchive(path, {}).failed);
    EXPECT_TRUE(ContractsDueLines(path, QDate(2014, 1, 1)).failed);
}

TEST(PickWorkerRecords, EveryEqualLineLoadsSoTheLastWins)
{
    TestFolder folder;
    const QString path = folder.file(u"Tarvolenzi.pro"_s);
    Worker due{"Rossi", "Mario"};
    due.scadenza = "31/12/2014", due.preavviso = "30", due.categoria = "A";
    // The copy differs only in notice and category, neither of which is in the renewal line, so it
    // builds the same line as due.
    Worker notDue = due;
    notDue.preavviso = "0"; // not in the line
    notDue.categoria = "B";
    Worker other{"Verdi", "Luca"};
    ASSERT_TRUE(WriteWorkerArchive(path, {due, other, notDue}));

    const QString picked = BuildRenewalLine(RecordOf(due));
    QList<qint64> numbers;
    QStringList categories;
    // Record numbers count from one in archive order, and the category shows which record was
    // loaded.
    auto load = [&](const Record& r, qint64 n) {
        numbers << n;
        categories << r.field(WorkerField::Categoria);
    };
    // Trimmed on both sides before they are compared.
    EXPECT_TRUE(PickWorkerRecords(path, u"  "_s + picked + u"  "_s, BuildRenewalLine, load));
    // Verdi (record 2) builds another line; records 1 and 3 are loaded in file order, so record 3
    // is loaded last.
    EXPECT_EQ(numbers, (QList<qint64>{1, 3}));
    EXPECT_EQ(categories, (QStringList{u"A"_s, u"B"_s}));

    numbers.clear();
    // No line, or a line no record builds, loads nothing yet still counts as success.
    EXPECT_TRUE(PickWorkerRecords(path, std::nullopt, BuildFindLine, load));
    EXPECT_TRUE(PickWorkerRecords(path, BuildFindLine(RecordOf(Worker{"Nessuno"})), BuildFindLine, load));
    EXPECT_TRUE(numbers.isEmpty());

    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir().mkdir(path));
    // Returns false when the archive cannot be opened.
    EXPECT_FALSE(PickWorkerRecords(path, picked, BuildRenewalLine, load));
}
