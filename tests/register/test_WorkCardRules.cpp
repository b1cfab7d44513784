/*
 * Tests the rules behind the work card and its register file: which fields must be filled before
 * saving, how the card's texts become a fixed-size record and back, and how browsing, saving and
 * touching act on the file. Records lie back to back, kWorkRecordSize bytes each, and the card's
 * position text names a record counted from 1. The browse and save tests write fixture records,
 * run one step, and check both the returned result and the bytes left in the file.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QFile>

#include "common/RecordLayout.h"
#include "register/WorkCardRules.h"
#include "register/WorkRecord.h"
#include "support/ItalianDefaultLocale.h"
#include "support/FileBytes.h"
#include "support/RegisterBytes.h"
#include "support/TestFolder.h"

using namespace Qt::Literals::StringLiterals;

namespace {

std::string str(const QString& s) { return s.toStdString(); }

// A register record written byte by byte: a surname field (offset 0, capacity
// 50) and, to tell records apart, nothing else.
QByteArray fixtureRecord(const QByteArray& surname)
{
    // Bytes that are not put stay zero, so the fixtures differ only in the surname that the browse
    // tests read back.
    QByteArray bytes(kWorkRecordSize, '\0');
    Put(bytes, WorkOffset::Cognome, surname);
    return bytes;
}

QByteArray threeRecords()
{
    return fixtureRecord("Rossi") + fixtureRecord("Bianchi") + fixtureRecord("Verdi");
}

// Fills every field the rules read. The surname has blanks around it, and the place and note hold
// non-ASCII characters, so trimming and the single-byte encoding are both exercised.
WorkCardTexts fullCard()
{
    WorkCardTexts c;
    c[WorkField::Cognome] = u"  Rossi  "_s;
    c[WorkField::Nome] = u"Mario"_s;
    c[WorkField::CodFisc] = u"RSSMRA80A01H501U"_s;
    c[WorkField::Recapito] = u"333 1234567"_s;
    c[WorkField::Mansione] = u"Tecnico"_s;
    c[WorkField::Categoria] = u"B"_s;
    c[WorkField::Data] = u"05/03/2024"_s;
    c[WorkField::Luogo] = u"Città"_s;
    c[WorkField::Attivita] = u"Montaggio"_s;
    c[WorkField::DaOre] = u"08"_s;
    c[WorkField::DaMin] = u"05"_s;
    c[WorkField::AOre] = u"17"_s;
    c[WorkField::AMin] = u"40"_s;
    // Stale hidden labels: the stored times come from the four boxes.
    c[WorkField::OraInizio] = u"00:00"_s;
    c[WorkField::OraFine] = u"00:00"_s;
    c[WorkField::TotOre] = u"9,58"_s;
    c[WorkField::CompensoOra] = u"10,00"_s;
    c[WorkField::TotDovuto] = u"95,80"_s;
    c[WorkField::Note] = u"€"_s;
    // This text plays no part: the stored Incompleto value comes from the flag passed to
    // WorkRecordFromCard.
    c[WorkField::Incompleto] = u"ignored"_s;
    c[WorkField::File01] = u"/tmp/a.pdf"_s;
    c[WorkField::Desc03] = u"terzo"_s;
    return c;
}

QByteArray field(const QByteArray& record, int offset, int bytes) { return record.mid(offset, bytes); }

} // namespace

TEST(WorkCardRules, RequiredFieldsInOrder)
{
    WorkCardTexts card;
    struct Step
    {
        int fill;
        int expectedField;
        QString message;
    };
    // Each row fills one more field; the next missing one is reported.
    const Step steps[] = {
        {-1, WorkField::Data, msgMancaData},
        {WorkField::Data, WorkField::Cognome, msgMancaCognome},
        {WorkField::Cognome, WorkField::Nome, msgMancaNome},
        {WorkField::Nome, WorkField::CodFisc, msgMancaCodFisc},
        {WorkField::CodFisc, WorkField::Attivita, msgMancaAttivita},
    };
    // Blanks and control characters only count as empty.
    for (QString& text : card)
        text = u" \t "_s;
    // The card keeps each fill, so the reported field walks Data, Cognome, Nome, CodFisc,
    // Attivita, which is the order FirstMissingField checks in.
    for (const Step& s : steps) {
        if (s.fill >= 0)
            card[s.fill] = u"x"_s;
        const std::optional<MissingField> m = FirstMissingField(card);
        ASSERT_TRUE(m.has_value());
        EXPECT_EQ(m->field, s.expectedField);
        EXPECT_EQ(str(m->message), str(s.message));
    }
    card[WorkField::Attivita] = u"x"_s;
    // With those five filled, the other fields stay blank, and none of them is required.
    EXPECT_FALSE(FirstMissingField(card).has_value());

    // A missing date is reported even when everything else is missing too.
    EXPECT_EQ(str(msgMancaData),
              "Attenzione: per salvare la scheda è necessario indicare la data della prestazione lavorativa.");
    EXPECT_EQ(str(msgMancaAttivita),
              "Attenzione: per salvare la scheda è necessario indicare l'attività svolta dal lavoratore.");
}

TEST(WorkCardRules, RecordBuiltFromTheCard)
{
    Record record(WorkRecordLayout());
    // The same Record is rebuilt by each later call, so each call must overwrite the bytes the
    // previous one left.
    WorkRecordFromCard(fullCard(), true, record);
    const QByteArray b = record.bytes();
    ASSERT_EQ(b.size(), kWorkRecordSize);
    // Each field is a length byte followed by its text. The surname is trimmed to Rossi, so the
    // length byte is 5.
    EXPECT_EQ(field(b, 0, 6), QByteArray("\x05Rossi"));
    EXPECT_EQ(field(b, 272, 11), QByteArray("\x0a" "05/03/2024"));
    // The à takes one byte in the record's encoding, so Città is stored as 5 bytes.
    EXPECT_EQ(field(b, 283, 6), QByteArray("\x05" "Citt\xe0"));
    EXPECT_EQ(field(b, 585, 3), QByteArray("\x02" "08"));
    EXPECT_EQ(field(b, 588, 3), QByteArray("\x02" "05"));
    EXPECT_EQ(field(b, 591, 3), QByteArray("\x02" "17"));
    EXPECT_EQ(field(b, 594, 3), QByteArray("\x02" "40"));
    // The stored start and end are built as HH:MM from the four boxes (08 and 05 give 08:05), not
    // taken from the stale 00:00 labels.
    EXPECT_EQ(field(b, 597, 6), QByteArray("\x05" "08:05"));
    EXPECT_EQ(field(b, 603, 6), QByteArray("\x05" "17:40"));
    EXPECT_EQ(field(b, 609, 5), QByteArray("\x04" "9,58"));
    // The euro sign is one byte too, so the length byte is 1.
    EXPECT_EQ(field(b, 1153, 2), QByteArray("\x01\x80"));
    // The ticked flag stores the word that reads back as Sì in the next test.
    EXPECT_EQ(field(b, 1404, 3), QByteArray("\x02\x53\xec"));
    EXPECT_EQ(field(b, 1407, 11), QByteArray("\x0a/tmp/a.pdf"));
    EXPECT_EQ(field(b, 2662, 6), QByteArray("\x05terzo"));

    WorkRecordFromCard(fullCard(), false, record);
    // The unticked flag stores No over the same bytes.
    EXPECT_EQ(field(record.bytes(), 1404, 3), QByteArray("\x02\x4e\x6f"));

    // Times with blanks around them are stored trimmed, in both forms.
    WorkCardTexts blanks = fullCard();
    blanks[WorkField::DaOre] = u" 9"_s;
    blanks[WorkField::DaMin] = u"30 "_s;
    WorkRecordFromCard(blanks, false, record);
    // The second byte of the field is zeroed, not left over from the earlier 08, and the hour is
    // not padded to two digits.
    EXPECT_EQ(field(record.bytes(), 585, 3), QByteArray("\x01" "9\0", 3));
    EXPECT_EQ(field(record.bytes(), 597, 5), QByteArray("\x04" "9:30"));
}

TEST(WorkCardRules, CardFilledFromARecord)
{
    Record record(WorkRecordLayout());
    WorkRecordFromCard(fullCard(), true, record);
    const WorkCardTexts card = WorkCardFromRecord(record);
    EXPECT_EQ(str(card[WorkField::Cognome]), "Rossi");
    EXPECT_EQ(str(card[WorkField::Luogo]), "Città");
    EXPECT_EQ(str(card[WorkField::OraInizio]), "08:05");
    EXPECT_EQ(str(card[WorkField::OraFine]), "17:40");
    EXPECT_EQ(str(card[WorkField::Note]), "€");
    EXPECT_EQ(str(card[WorkField::Incompleto]), "Sì");
    EXPECT_EQ(str(card[WorkField::Desc03]), "terzo");

    EXPECT_EQ(IncompletoTicked(u"Sì"_s), std::optional<bool>(true));
    EXPECT_EQ(IncompletoTicked(u"No"_s), std::optional<bool>(false));
    EXPECT_EQ(IncompletoTicked(u"si"_s), std::nullopt);
    EXPECT_EQ(IncompletoTicked(u""_s), std::nullopt);
}

TEST(WorkCardRules, BrowsingAMissingOrEmptyRegister)
{
    const BrowseStep steps[] = {BrowseStep::First, BrowseStep::Previous, BrowseStep::Next, BrowseStep::Last};
    // Each step runs in a fresh folder, once with no file and once with a zero-byte file; both
    // count as an empty register.
    for (bool missing : {true, false}) {
        for (BrowseStep step : steps) {
            TestFolder folder;
            const QString path = folder.file(u"2024.lav"_s);
            if (!missing) {
                ASSERT_TRUE(WriteFileBytes(path, {}));
            }
            Record record(WorkRecordLayout());
            const BrowseResult r = BrowseArchive(path, step, QString(), record);
            EXPECT_FALSE(r.failed);
            EXPECT_EQ(r.outcome, BrowseResult::Empty) << int(step);
            // Only Next asks for the position text to be cleared.
            EXPECT_EQ(r.clearPosition, step == BrowseStep::Next) << int(step);
            // Browsing leaves the empty file behind.
            EXPECT_TRUE(QFile::exists(path));
            EXPECT_EQ(QFileInfo(path).size(), 0);
        }
    }
    // Previous on record 1 says nothing, even when the file is missing (it is
    // created all the same).
    TestFolder folder;
    const QString path = folder.file(u"2024.lav"_s);
    Record record(WorkRecordLayout());
    // The position text is trimmed before use. Record 1 has nothing before it, so the result is
    // Unchanged, not Empty.
    const BrowseResult r = BrowseArchive(path, BrowseStep::Previous, u" 1 "_s, record);
    EXPECT_EQ(r.outcome, BrowseResult::Unchanged);
    EXPECT_FALSE(r.failed);
    EXPECT_TRUE(QFile::exists(path));
    // Next from a card numbered 5 in an empty register empties the number.
    const BrowseResult next = BrowseArchive(path, BrowseStep::Next, u"5"_s, record);
    EXPECT_EQ(next.outcome, BrowseResult::Empty);
    EXPECT_TRUE(next.clearPosition);
}

TEST(WorkCardRules, BrowsingThreeRecords)
{
    struct Row
    {
        BrowseStep step;
        QString position;
        BrowseResult::Outcome outcome;
        qint64 number;
        QString surname;
    };
    // First and Last ignore the position. Next and Previous from an empty position both load
    // record 1. Next from the last record or beyond, and Previous from 1, give Unchanged. Previous
    // from 4, one past the end, loads record 3.
    const Row rows[] = {
        {BrowseStep::First, u""_s, BrowseResult::Loaded, 1, u"Rossi"_s},
        {BrowseStep::First, u"3"_s, BrowseResult::Loaded, 1, u"Rossi"_s},
        {BrowseStep::Last, u""_s, BrowseResult::Loaded, 3, u"Verdi"_s},
        {BrowseStep::Next, u""_s, BrowseResult::Loaded, 1, u"Rossi"_s},
        {BrowseStep::Next, u"1"_s, BrowseResult::Loaded, 2, u"Bianchi"_s},
        {BrowseStep::Next, u"2"_s, BrowseResult::Loaded, 3, u"Verdi"_s},
        {BrowseStep::Next, u"3"_s, BrowseResult::Unchanged, 0, u""_s},
        {BrowseStep::Next, u"7"_s, BrowseResult::Unchanged, 0, u""_s},
        {BrowseStep::Previous, u""_s, BrowseResult::Loaded, 1, u"Rossi"_s},
        {BrowseStep::Previous, u"2"_s, BrowseResult::Loaded, 1, u"Rossi"_s},
        {BrowseStep::Previous, u"3"_s, BrowseResult::Loaded, 2, u"Bianchi"_s},
        {BrowseStep::Previous, u"4"_s, BrowseResult::Loaded, 3, u"Verdi"_s},
        {BrowseStep::Previous, u"1"_s, BrowseResult::Unchanged, 0, u""_s},
    };
    TestFolder folder;
    const QString path = folder.file(u"2024.lav"_s);
    ASSERT_TRUE(WriteFileBytes(path, threeRecords()));
    for (const Row& r : rows) {
        Record record(WorkRecordLayout());
        const BrowseResult b = BrowseArchive(path, r.step, r.position, record);
        const std::string label = std::to_string(int(r.step)) + " from '" + str(r.position) + "'";
        EXPECT_FALSE(b.failed) << label;
        EXPECT_EQ(b.outcome, r.outcome) << label;
        // The number and surname are checked only on Loaded rows.
        if (r.outcome == BrowseResult::Loaded) {
            EXPECT_EQ(b.number, r.number) << label;
            EXPECT_EQ(str(record.field(WorkField::Cognome)), str(r.surname)) << label;
        }
    }
    // Browsing only reads: the file still holds exactly the three fixtures.
    EXPECT_EQ(ReadFileBytes(path), threeRecords());
}

TEST(WorkCardRules, BrowsingFailures)
{
    TestFolder folder;
    const QString path = folder.file(u"2024.lav"_s);
    ASSERT_TRUE(WriteFileBytes(path, threeRecords() + QByteArray(10, 'x')));
    Record record(WorkRecordLayout());
    // The partial tail is not a record.
    BrowseResult r = BrowseArchive(path, BrowseStep::Last, QString(), record);
    // Only whole records count: three records plus 10 bytes still gives 3, and Last loads Verdi.
    EXPECT_EQ(r.number, 3);
    EXPECT_EQ(str(record.field(WorkField::Cognome)), "Verdi");

    // Before a record beyond the end, and with a number that is no number.
    struct Row
    {
        BrowseStep step;
        QString position;
    };
    // Previous from 4 works, but from 6 it fails; 0 and a non-number fail for either step, while
    // Next from 7 above was only Unchanged.
    const Row rows[] = {
        {BrowseStep::Previous, u"6"_s},
        {BrowseStep::Previous, u"0"_s},
        {BrowseStep::Previous, u"x"_s},
        {BrowseStep::Next, u"x"_s},
    };
    for (const Row& row : rows) {
        Record untouched(WorkRecordLayout());
        r = BrowseArchive(path, row.step, row.position, untouched);
        EXPECT_TRUE(r.failed) << str(row.position);
        EXPECT_NE(r.outcome, BrowseResult::Loaded) << str(row.position);
    }

    // A register that exists but cannot be opened (here: a folder).
    QDir(folder.path()).mkdir(u"2025.lav"_s);
    // A folder at the path cannot be opened as a file. The result is failed with an Unchanged
    // outcome, unlike a missing file, which browsing creates.
    r = BrowseArchive(folder.file(u"2025.lav"_s), BrowseStep::First, QString(), record);
    EXPECT_TRUE(r.failed);
    EXPECT_EQ(r.outcome, BrowseResult::Unchanged);
}

TEST(WorkCardRules, SavingAppendsOrOverwrites)
{
    TestFolder folder;
    const QString path = folder.file(u"2024.lav"_s);
    Record record(WorkRecordLayout());
    WorkRecordFromCard(fullCard(), false, record);

    // The first card of a new year's register becomes record 1.
    SaveResult s = SaveToArchive(path, QString(), record);
    EXPECT_FALSE(s.failed);
    EXPECT_EQ(s.kind, SaveResult::Appended);
    EXPECT_EQ(s.number, std::optional<qint64>(1));
    EXPECT_EQ(ReadFileBytes(path), record.bytes());

    ASSERT_TRUE(WriteFileBytes(path, threeRecords()));
    // A position of blanks only is also empty, so the card goes after the three fixtures as record
    // 4.
    s = SaveToArchive(path, u"  "_s, record);
    EXPECT_EQ(s.kind, SaveResult::Appended);
    EXPECT_EQ(s.number, std::optional<qint64>(4));
    EXPECT_EQ(ReadFileBytes(path), threeRecords() + record.bytes());

    // Overwriting record 2 rewrites bytes 2913 to 5825 only.
    ASSERT_TRUE(WriteFileBytes(path, threeRecords()));
    // Only the second record's bytes change; records 1 and 3 keep their fixtures.
    s = SaveToArchive(path, u"2"_s, record);
    EXPECT_FALSE(s.failed);
    EXPECT_EQ(s.kind, SaveResult::Overwritten);
    EXPECT_EQ(s.number, std::optional<qint64>(2));
    EXPECT_EQ(ReadFileBytes(path), fixtureRecord("Rossi") + record.bytes() + fixtureRecord("Verdi"));

    // Record 4 of three is the record after the last one.
    ASSERT_TRUE(WriteFileBytes(path, threeRecords()));
    // A position of count plus one is accepted and writes the next record, so the file grows to
    // four records.
    s = SaveToArchive(path, u"4"_s, record);
    EXPECT_FALSE(s.failed);
    EXPECT_EQ(s.number, std::optional<qint64>(4));
    EXPECT_EQ(ReadFileBytes(path).size(), 4 * kWorkRecordSize);

    // An append writes over a partial tail.
    ASSERT_TRUE(WriteFileBytes(path, threeRecords().left(2 * kWorkRecordSize) + QByteArray(10, 'x')));
    // The partial tail is ignored when counting. Two whole records give number 3, and the new
    // record is written from the end of record 2, covering the tail.
    s = SaveToArchive(path, QString(), record);
    EXPECT_EQ(s.number, std::optional<qint64>(3));
    EXPECT_EQ(ReadFileBytes(path), threeRecords().left(2 * kWorkRecordSize) + record.bytes());
}

TEST(WorkCardRules, SavingFailuresWriteNothing)
{
    TestFolder folder;
    const QString path = folder.file(u"2024.lav"_s);
    Record record(WorkRecordLayout());
    WorkRecordFromCard(fullCard(), false, record);
    // Record 5 of a register that holds three (another program shrank it), a
    // number that is no number, and record 0.
    for (const QString& position : {u"5"_s, u"0"_s, u"x"_s, u"-1"_s}) {
        // The file is rewritten before each try, so the comparison below checks that this failed
        // save left it untouched.
        ASSERT_TRUE(WriteFileBytes(path, threeRecords()));
        const SaveResult s = SaveToArchive(path, position, record);
        EXPECT_TRUE(s.failed) << str(position);
        // A failed save returns no number, whether the position is past count plus one, zero,
        // negative or not a number.
        EXPECT_FALSE(s.number.has_value()) << str(position);
        EXPECT_EQ(ReadFileBytes(path), threeRecords()) << str(position);
    }
    QDir(folder.path()).mkdir(u"2025.lav"_s);
    // A folder at the register path makes even an append fail.
    const SaveResult s = SaveToArchive(folder.file(u"2025.lav"_s), QString(), record);
    EXPECT_TRUE(s.failed);
    EXPECT_FALSE(s.number.has_value());
}

TEST(WorkCardRules, TouchingCreatesAMissingRegister)
{
    TestFolder folder;
    const QString path = folder.file(u"2024.lav"_s);
    // The path is trimmed, so blanks around it still create the file at the plain path.
    TouchResult t = TouchArchive(u" "_s + path + u" "_s, WorkRecordLayout().size());
    EXPECT_TRUE(t.opened);
    EXPECT_FALSE(t.failed);
    EXPECT_TRUE(QFile::exists(path));
    QDir(folder.path()).mkdir(u"2025.lav"_s);
    t = TouchArchive(folder.file(u"2025.lav"_s), WorkRecordLayout().size());
    // A folder at the path is neither opened nor created, so touching it fails.
    EXPECT_FALSE(t.opened);
    EXPECT_TRUE(t.failed);
}
