/*
 * Checks the fixed-width layout of a work-register record and how Record, RecordFile and the
 * register helpers use it. Each field is stored as one length byte followed by its capacity, so a
 * field's offset is the previous offset plus the previous capacity plus one, and a record is 2913
 * bytes. The tests first check the layout table, then setting and reading single fields, then the
 * year and file-name helpers. The last test rewrites one record in place inside a three-record
 * file and compares the raw bytes before and after.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <QByteArray>
#include <QFile>
#include <QString>

#include "common/RecordFile.h"
#include "register/WorkRecord.h"
#include "support/TestFolder.h"

using namespace Qt::Literals::StringLiterals;

// Lets gtest print QString values readably in failure messages; the QByteArray overload prints the
// bytes as space-separated hex.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
void PrintTo(const QByteArray& b, std::ostream* os) { *os << b.toHex(' ').toStdString(); }

TEST(WorkRecord, LayoutMatchesTheRegisterFile)
{
    // One row per field gives its enum value, stored name, byte offset and capacity. For example,
    // Cognome starts at 0 and holds 50 bytes after its length byte, so it ends at 50 and Nome
    // starts at 51.
    struct Row { int field; const char* name; int offset; int capacity; };
    const Row rows[] = {
        {WorkField::Cognome, "Cognome", 0, 50},          {WorkField::Nome, "Nome", 51, 50},
        {WorkField::CodFisc, "CodFisc", 102, 16},        {WorkField::Recapito, "Recapito", 119, 50},
        {WorkField::Mansione, "Mansione", 170, 50},      {WorkField::Categoria, "Categoria", 221, 50},
        {WorkField::Data, "Data", 272, 10},              {WorkField::Luogo, "Luogo", 283, 50},
        {WorkField::Attivita, "Attivita", 334, 250},     {WorkField::DaOre, "DaOre", 585, 2},
        {WorkField::DaMin, "DaMin", 588, 2},             {WorkField::AOre, "AOre", 591, 2},
        {WorkField::AMin, "AMin", 594, 2},               {WorkField::OraInizio, "OraInizio", 597, 5},
        {WorkField::OraFine, "OraFine", 603, 5},         {WorkField::TotOre, "TotOre", 609, 6},
        {WorkField::CompensoOra, "CompensoOra", 616, 15}, {WorkField::TotDovuto, "TotDovuto", 632, 15},
        {WorkField::NomeProg, "NomeProg", 648, 120},     {WorkField::CodiceProg, "CodiceProg", 769, 30},
        {WorkField::AmbitoProg, "AmbitoProg", 800, 50},  {WorkField::Postazione, "Postazione", 851, 50},
        {WorkField::Materiali, "Materiali", 902, 250},   {WorkField::Note, "Note", 1153, 250},
        {WorkField::Incompleto, "Incompleto", 1404, 2},  {WorkField::File01, "File01", 1407, 250},
        {WorkField::File02, "File02", 1658, 250},        {WorkField::File03, "File03", 1909, 250},
        {WorkField::Desc01, "Desc01", 2160, 250},        {WorkField::Desc02, "Desc02", 2411, 250},
        {WorkField::Desc03, "Desc03", 2662, 250},
    };
    const RecordLayout& layout = WorkRecordLayout();
    ASSERT_EQ(layout.fieldCount(), 31);
    ASSERT_EQ(int(WorkField::Count), 31);
    // 2913 is the last field's offset of 2662, plus one length byte, plus its capacity of 250.
    EXPECT_EQ(layout.size(), 2913);
    int expectedField = 0;
    for (const Row& r : rows) {
        // The rows are listed in enum order, so this also checks that the enum values run from 0
        // to 30 with no gaps.
        EXPECT_EQ(r.field, expectedField++) << r.name;
        EXPECT_EQ(layout.name(r.field), QString::fromLatin1(r.name));
        EXPECT_EQ(layout.offset(r.field), r.offset) << r.name;
        EXPECT_EQ(layout.capacity(r.field), r.capacity) << r.name;
        EXPECT_EQ(layout.indexOf(QString::fromLatin1(r.name)), r.field) << r.name;
    }
    // A prefix of a name is not accepted, so indexOf only matches whole names.
    EXPECT_EQ(layout.indexOf(u"Cognom"_s), -1);
}

TEST(WorkRecord, IncompletoIsWrittenWhole)
{
    Record r(WorkRecordLayout());
    struct Row { QString value; QByteArray bytes; };
    // Each stored form is a length byte followed by the characters, at the field's offset 1404.
    // Reading the field back must give the same text.
    const Row rows[] = {
        {IncompletoSi, "\x02S\xEC"_ba},
        {IncompletoNo, "\x02No"_ba},
    };
    for (const Row& row : rows) {
        r.setField(WorkField::Incompleto, row.value);
        EXPECT_EQ(r.bytes().mid(1404, 3), row.bytes);
        EXPECT_EQ(r.field(WorkField::Incompleto), row.value);
    }
}

TEST(WorkRecord, LongAttachmentPathIsCutToItsField)
{
    Record r(WorkRecordLayout());
    // This path is 323 characters, well over the 250 that File01 holds.
    const QString path = u"/home/utente/documenti/"_s + u"x"_s.repeated(300);
    r.setField(WorkField::File01, path);
    // The text is cut to its first 250 characters rather than refused, and the next field stays
    // empty.
    EXPECT_EQ(r.field(WorkField::File01), path.left(250));
    EXPECT_EQ(r.field(WorkField::File02), QString());
}

TEST(WorkRecord, RegisterYearIsFourPlainDigits)
{
    struct Row { QString text; bool ok; };
    const Row rows[] = {
        {u"2024"_s, true},   {u"0000"_s, true},     {u"202"_s, false},   {u"20245"_s, false},
        {u" 2024"_s, false}, {u"2024 "_s, false},   {u"20a4"_s, false},  {u""_s, false},
        {u"20 4"_s, false},  {u"２０２４"_s, false}, {u"٢٠٢٤"_s, false}, {u"-202"_s, false},
    };
    // Only four ASCII digits pass. Blanks, letters, other lengths, a sign and non-ASCII digits
    // such as full-width or Arabic-Indic ones are all refused.
    for (const Row& r : rows)
        EXPECT_EQ(IsRegisterYear(r.text), r.ok) << r.text.toStdString();
}

TEST(WorkRecord, RegisterFileNameIsInTheProgramFolder)
{
    TestFolder folder;
    EXPECT_EQ(RegisterFileName(u"2024"_s), folder.path() + u"2024.lav"_s);
    // Surrounding blanks and tabs are trimmed before the name is built. path() is joined with no
    // separator added, so it must already end with one.
    EXPECT_EQ(RegisterFileName(u"\t1999 "_s), folder.path() + u"1999.lav"_s);
}

TEST(WorkRecord, RewritingTheSecondOfThreeCardsTouchesOnlyItsBytes)
{
    TestFolder folder;
    const QString path = RegisterFileName(u"2024"_s);
    const RecordLayout& layout = WorkRecordLayout();
    Record card(layout);

    RecordFile file;
    // The size given is one record, so Count() and Seek() work in whole records.
    file.OpenOrCreate(path, layout.size());
    for (const QString& surname : {u"Rossi"_s, u"Bianchi"_s, u"Verdi"_s}) {
        card.setField(WorkField::Cognome, surname);
        card.setField(WorkField::Note, u"nota lunga di "_s + surname);
        // Seeking to Count() before each write appends the card after the last one.
        file.Seek(file.Count());
        file.Write(card);
    }
    EXPECT_EQ(file.Count(), 3);
    file.Close();

    QFile raw(path);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray before = raw.readAll();
    raw.close();
    // The file holds three records of 2913 bytes each.
    ASSERT_EQ(before.size(), 8739);

    file.OpenOrCreate(path, layout.size());
    // Seek is zero-based, so 1 is the second card, Bianchi.
    file.Seek(1);
    file.Read(card);
    EXPECT_EQ(card.field(WorkField::Note), u"nota lunga di Bianchi"_s);
    card.setField(WorkField::Note, u"breve"_s);
    file.Seek(1);
    file.Write(card);
    file.Close();

    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray after = raw.readAll();
    ASSERT_EQ(after.size(), 8739);
    // The first record (bytes 0 to 2912) and the third record (from byte 5826) are unchanged.
    EXPECT_EQ(after.left(2913), before.left(2913));
    EXPECT_EQ(after.mid(5826), before.mid(5826));
    // This is the second record's Note field: length byte 5, then "breve", then the remaining 245
    // bytes zeroed, so no tail of the longer note is left behind.
    EXPECT_EQ(after.mid(2913 + 1153, 251), QByteArray("\x05" "breve"_ba + QByteArray(245, '\0')));
    // Fields that were not set before the write keep their bytes, here the second card's surname
    // with its length byte.
    EXPECT_EQ(after.mid(2913, 51), before.mid(2913, 51));
}
