/*
 * Tests the worker card's logic without its window: the checks run before a save and their
 * messages, the conversion between the card's texts and a fixed-size record, edit limits, money
 * and mail text, and browsing and saving in the archive file. Expected records come from
 * WorkerBytes, whose offsets are written out as numbers, so comparing against them checks the
 * record layout from outside. File tests create a TestFolder, which makes itself the program
 * folder, so WorkerArchiveFileName resolves inside that folder and the files are removed with it.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "common/CardArchive.h"
#include "common/RecordLayout.h"
#include "support/FileBytes.h"
#include "support/TestFolder.h"
#include "support/WorkerBytes.h"
#include "workers/WorkerCard.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Gives gtest std::string, so a failing comparison prints readable text.
std::string str(const QString& s) { return s.toStdString(); }

// A card that passes every check.
WorkerCardTexts validCard()
{
    // Just these five fields make a card pass; each check row starts from this card and breaks
    // only one or two of them, so the expected message points at a single check.
    WorkerCardTexts c;
    c[WorkerField::Cognome] = u"Rossi"_s;
    c[WorkerField::Nome] = u"Anna"_s;
    c[WorkerField::Decorrenza] = u"01/02/2024"_s;
    c[WorkerField::Scadenza] = u"31/12/2024"_s;
    c[WorkerField::Preavviso] = u"30"_s;
    return c;
}

// Records 1, 2 and 3 in file order, each also holding Rata "100,00" from WorkerWithSurname, which
// the browse test reads back.
QByteArray threeWorkers()
{
    return WorkerWithSurname("Rossi") + WorkerWithSurname("Bianchi") + WorkerWithSurname("Verdi");
}

// The break between the two paragraphs of a message: newline then carriage return, twice, in that
// order.
const QString kBreak = u"\n\r\n\r"_s;

} // namespace

TEST(WorkerCard, SaveChecksInTheirOrder)
{
    struct Row
    {
        const char* label;
        std::vector<std::pair<int, QString>> changes;
        int field; // -1: the focus stays
        MessageKind kind;
        QString message;
    };
    using namespace WorkerField;
    // The date messages quote the typed date trimmed, and both ends share the same closing
    // paragraph.
    const QString startA = u"Attenzione: la data di decorrenza del contratto "_s;
    const QString endA = u"Attenzione: la data di scadenza del contratto "_s;
    const QString tailA = u" non esiste."_s + kBreak
        + u"Per poter salvare la scheda è necessario indicare una data valida nel formato gg/mm/aaaa."_s;
    // Rows follow the order the checks run in, and several also break a field a later check would
    // report, so the expected field shows the earlier check winning. The empty end date is
    // reported ahead of a start date that is no date, so all emptiness checks come before date
    // checks. Missing fields are Warnings; bad dates and a reversed range are Notices.
    const Row rows[] = {
        {"surname before a bad start date", {{Cognome, u"  "_s}, {Decorrenza, u"31/02/2024"_s}}, Cognome,
         MessageKind::Warning,
         u"Attenzione: per salvare la scheda è necessario indicare il cognome del lavoratore."_s},
        {"first name", {{Nome, u"\t"_s}, {Preavviso, u""_s}}, Nome, MessageKind::Warning,
         u"Attenzione: per salvare la scheda è necessario indicare il nome del lavoratore."_s},
        {"start empty", {{Decorrenza, u" "_s}, {Scadenza, u""_s}}, Decorrenza, MessageKind::Warning,
         u"Attenzione: per salvare la scheda è necessario indicare la data di decorrenza del contratto di assunzione."_s},
        {"end empty", {{Scadenza, u""_s}, {Decorrenza, u"x"_s}}, Scadenza, MessageKind::Warning,
         u"Attenzione: per salvare la scheda è necessario indicare la data di scadenza del contratto di assunzione."_s},
        {"start not a date, quoted trimmed", {{Decorrenza, u" 31/02/2024 "_s}}, Decorrenza, MessageKind::Notice,
         startA + u"31/02/2024"_s + tailA},
        // Checked as typed: a tab is no blank to the date rule, though trimming drops it.
        {"start with a tab, checked untrimmed", {{Decorrenza, u"\t01/02/2024"_s}}, Decorrenza, MessageKind::Notice,
         startA + u"01/02/2024"_s + tailA},
        {"end not a date", {{Scadenza, u"1/13/2024"_s}, {Preavviso, u""_s}}, Scadenza, MessageKind::Notice,
         endA + u"1/13/2024"_s + tailA},
        {"end before start", {{Decorrenza, u" 31/12/2024"_s}, {Scadenza, u"01/01/2024 "_s}}, -1,
         MessageKind::Notice,
         u"Attenzione: la data di scadenza del contratto (01/01/2024) non può essere anteriore a quella di "
         u"decorrenza (31/12/2024)."_s
             + kBreak + u"Per poter salvare la scheda è necessario indicare un intervallo di tempo valido."_s},
        {"notice days before the amounts", {{Preavviso, u"   "_s}, {Totale, u"1E15,00"_s}}, Preavviso,
         MessageKind::Warning, u"Attenzione: per salvare la scheda è necessario indicare i giorni di preavviso."_s},
        // The amounts must come back from the file as the card shows them.
        {"total cut by its 15 characters", {{Totale, u"1234567890123,00"_s}}, Totale, MessageKind::Warning,
         msgTotaleNonArchiviabile},
        {"total that is no number", {{Totale, u"1E15,00"_s}, {Rata, u"abc"_s}}, Totale, MessageKind::Warning,
         msgTotaleNonArchiviabile},
        {"pasted letters in the instalment", {{Rata, u"abc"_s}}, Rata, MessageKind::Warning,
         msgRataNonArchiviabile},
        {"instalment longer than its field", {{Rata, u"1"_s + QString(49, u'0') + u",00"_s}}, Rata,
         MessageKind::Warning, msgRataNonArchiviabile},
    };
    // Each row starts over from the valid card, so changes never carry over between rows.
    for (const Row& r : rows) {
        WorkerCardTexts card = validCard();
        for (const auto& [field, value] : r.changes)
            card[field] = value;
        // Only the first failure comes back, so the row asserts one exists before reading it.
        const std::optional<FailedCheck> failed = FirstFailedCheck(card);
        ASSERT_TRUE(failed) << r.label;
        EXPECT_EQ(failed->field, r.field) << r.label;
        EXPECT_EQ(failed->kind, r.kind) << r.label;
        EXPECT_EQ(str(failed->message), str(r.message)) << r.label;
    }

    // Passing cards: the same day at both ends, dates with one-digit day and
    // month or blanks around the numbers, and nothing else looked at.
    const std::vector<std::pair<int, QString>> passing[] = {
        {{Decorrenza, u"05/03/2024"_s}, {Scadenza, u"05/03/2024"_s}},
        {{Decorrenza, u"5/3/2024"_s}, {Scadenza, u" 6 / 3 / 2024 "_s}},
        {{CodFisc, u"?"_s}, {DataNasc, u"99/99/9999"_s}},
        // Amounts that read back, the longest ones included, and empty ones.
        {{Totale, u"999999999999,99"_s}, {Rata, u"1234567890123456,00"_s}},
        {{Totale, u" 1,234 "_s}, {Rata, u"7,99999999999999E15"_s}},
        {{Totale, u""_s}, {Rata, u"  "_s}},
    };
    // A passing card must give no failure at all; the two dates are streamed to name the row.
    // These cards show the date rule accepting equal ends, one-digit day and month and blanks
    // around numbers, any text in fields no check reads, and amounts up to the longest that read
    // back, exponent form and empty ones included.
    for (const auto& changes : passing) {
        WorkerCardTexts card = validCard();
        for (const auto& [field, value] : changes)
            card[field] = value;
        EXPECT_FALSE(FirstFailedCheck(card)) << str(card[Decorrenza]) << " " << str(card[Scadenza]);
    }
}

TEST(WorkerCard, RecordBuiltFromTheCardByteByByte)
{
    WorkerCardTexts card;
    // Every field is cleared first, so only the fields set below can leave anything other than
    // zeros in the record.
    for (QString& text : card)
        text = QString();
    card[WorkerField::Cognome] = u"  D'Annunzio "_s;
    card[WorkerField::Nome] = u"Gabriele"_s;
    card[WorkerField::CodFisc] = u"DNNGRL63E12G482X"_s;
    card[WorkerField::ProvNasc] = u"PE"_s;
    card[WorkerField::ComuneRes] = u"Città"_s;
    card[WorkerField::Email] = u"g@example.com"_s;
    card[WorkerField::Note] = u"€ 5 ✓"_s; // the tick has no Windows-1252 byte
    card[WorkerField::Decorrenza] = u"1/2/2024"_s;
    card[WorkerField::Totale] = u"1234567890123,5"_s; // 15 characters fit
    card[WorkerField::Rata] = QString(60, u'9');
    card[WorkerField::File01] = u"/home/a/"_s + QString(300, u'x');
    card[WorkerField::Desc03] = u"terzo"_s;

    // The buffer held another worker: none of its bytes may stay.
    Record record(WorkerRecordLayout());
    // Any byte that WorkerRecordFromCard does not write stays 0xAA and differs from the zeros
    // expected there.
    std::fill(record.data(), record.data() + record.size(), '\xAA');
    WorkerRecordFromCard(card, record);

    using namespace WorkerOffset;
    // The surname is trimmed, è and € take one Windows-1252 byte each and the tick becomes '?'.
    // The 60-digit instalment is cut to 50 bytes and the 308-character path to 250 (8 + 242).
    const QByteArray expected = WorkerRecordBytes({
        {Cognome, "D'Annunzio"},
        {Nome, "Gabriele"},
        {CodFisc, "DNNGRL63E12G482X"},
        {ProvNasc, "PE"},
        {ComuneRes, "Citt\xe0"},
        {Email, "g@example.com"},
        {Note, "\x80 5 ?"},
        {Decorrenza, "1/2/2024"},
        {Totale, "1234567890123,5"},
        {Rata, QByteArray(50, '9')},
        {File01, "/home/a/" + QByteArray(242, 'x')},
        {Desc03, "terzo"},
    });
    // The whole record is compared, so every field left unset must come out as zeros.
    EXPECT_EQ(record.bytes(), expected);
    // The last field ends at the record's last byte.
    EXPECT_EQ(record.bytes().at(kWorkerRecordSize - 1 - 245), 'o');

    // And back: trimmed values, the cut ones as stored.
    const WorkerCardTexts back = WorkerCardFromRecord(record);
    // Reading back trims, and the '?' that replaced the tick stays, so characters outside the code
    // page are lost in the round trip.
    EXPECT_EQ(str(back[WorkerField::Cognome]), "D'Annunzio");
    EXPECT_EQ(str(back[WorkerField::Note]), "€ 5 ?");
    // Cut values come back at their stored length, 250 and 50, not at the length typed.
    EXPECT_EQ(back[WorkerField::File01].size(), 250);
    EXPECT_EQ(back[WorkerField::Rata].size(), 50);
    // A field never set reads back as empty text.
    EXPECT_EQ(str(back[WorkerField::Sesso]), "");
}

TEST(WorkerCard, FieldLimitsAndProvinces)
{
    // Each field's edit limit is its record capacity, except the attachment fields from File01 on,
    // which have no limit (-1), and Rata, capped at 15 characters although its record field holds
    // 50 bytes.
    for (int field = 0; field < WorkerField::Count; ++field) {
        const int expected = field >= WorkerField::File01 ? -1
            : field == WorkerField::Rata                   ? 15
                                                           : WorkerRecordLayout().capacity(field);
        EXPECT_EQ(WorkerEditLength(field), expected) << field;
    }
    // Two capacities are also pinned by number, so a layout change that moves both sides of the
    // comparison above is still caught.
    EXPECT_EQ(WorkerEditLength(WorkerField::CodFisc), 16);
    EXPECT_EQ(WorkerEditLength(WorkerField::Disponibilita), 250);

    // 112 two-letter codes; the first, index 31, index 85 and the last pin their order.
    const QStringList& codes = ProvinceCodes();
    ASSERT_EQ(codes.size(), 112);
    EXPECT_EQ(str(codes.first()), "AG");
    EXPECT_EQ(str(codes.at(31)), "EE");
    EXPECT_EQ(str(codes.at(85)), "RM");
    EXPECT_EQ(str(codes.last()), "VV");
    for (const QString& code : codes)
        EXPECT_EQ(code.size(), 2) << str(code);
}

TEST(WorkerCard, MoneyRule)
{
    // At least two decimals and at most four, the fourth rounded: 2,71828 becomes 2,7183 and
    // 0,00005 rounds up to 0,0001, while 1,00004 rounds down to 1,00. Empty, blank and non-numeric
    // text shows 0,00, and leading zeros are dropped.
    const std::pair<QString, QString> rows[] = {
        {u""_s, u"0,00"_s},          {u"   "_s, u"0,00"_s},        {u"5"_s, u"5,00"_s},
        {u"1,5"_s, u"1,50"_s},       {u"1,234"_s, u"1,234"_s},     {u"2,71828"_s, u"2,7183"_s},
        {u"12,0000"_s, u"12,00"_s},  {u"007"_s, u"7,00"_s},        {u"abc"_s, u"0,00"_s},
        {u"0,00005"_s, u"0,0001"_s}, {u"1,00004"_s, u"1,00"_s},
    };
    for (const auto& [typed, shown] : rows)
        EXPECT_EQ(str(WorkerMoneyText(typed)), str(shown)) << str(typed);
}

TEST(WorkerCard, MailLink)
{
    // The address is trimmed and put after "mailto:" as it stands, with no escaping.
    EXPECT_EQ(str(WorkerMailLink(u"  mario@example.com \t"_s)), "mailto:mario@example.com");
    EXPECT_EQ(str(WorkerMailLink(u""_s)), "mailto:");
    // Shell syntax in an address is only text.
    EXPECT_EQ(str(WorkerMailLink(u"a$(rm -rf x)\"@b"_s)), "mailto:a$(rm -rf x)\"@b");
}

TEST(WorkerCard, BrowsingAMissingAnEmptyAndAThreeRecordArchive)
{
    const BrowseStep steps[] = {BrowseStep::First, BrowseStep::Previous, BrowseStep::Next, BrowseStep::Last};
    // A missing and an empty archive behave alike for every step: nothing fails, the result is
    // Empty, and afterwards the file exists with size 0, so browsing creates a missing archive.
    // Only Next asks the card to clear its position.
    for (bool missing : {true, false}) {
        for (BrowseStep step : steps) {
            TestFolder folder;
            const QString path = WorkerArchiveFileName();
            EXPECT_EQ(str(path), str(folder.file(u"Tarvolenzi.pro"_s)));
            if (!missing) {
                ASSERT_TRUE(WriteFileBytes(path, {}));
            }
            Record record(WorkerRecordLayout());
            // A position is given although there is no record; the result does not depend on it.
            const BrowseResult r = BrowseArchive(path, step, u"2"_s, record);
            EXPECT_FALSE(r.failed);
            EXPECT_EQ(r.outcome, BrowseResult::Empty) << int(step);
            EXPECT_EQ(r.clearPosition, step == BrowseStep::Next) << int(step);
            EXPECT_TRUE(QFile::exists(path));
            EXPECT_EQ(QFileInfo(path).size(), 0);
        }
    }

    struct Row
    {
        BrowseStep step;
        QString position;
        qint64 number; // 0: nothing loaded
    };
    // The position is the card's 1-based record number as text, empty for a card never saved. Next
    // from 3 and Previous from 1 leave the card Unchanged; from an empty position both Next and
    // Previous load record 1; Previous from 4, past the three records, loads the last.
    const Row rows[] = {
        {BrowseStep::First, u""_s, 1},    {BrowseStep::Next, u"1"_s, 2},   {BrowseStep::Next, u"3"_s, 0},
        {BrowseStep::Previous, u"3"_s, 2}, {BrowseStep::Previous, u"2"_s, 1}, {BrowseStep::Previous, u"1"_s, 0},
        {BrowseStep::Last, u""_s, 3},     {BrowseStep::Next, u""_s, 1},    {BrowseStep::Previous, u""_s, 1},
        {BrowseStep::Previous, u"4"_s, 3},
    };
    // Indexed by record number, with a blank at 0, so surnames[number] needs no offset.
    const char* surnames[] = {"", "Rossi", "Bianchi", "Verdi"};
    TestFolder folder;
    const QString path = WorkerArchiveFileName();
    ASSERT_TRUE(WriteFileBytes(path, threeWorkers()));
    for (const Row& r : rows) {
        // A fresh record each row, so a surname found can only come from this step.
        Record record(WorkerRecordLayout());
        const BrowseResult b = BrowseArchive(path, r.step, r.position, record);
        const std::string label = std::to_string(int(r.step)) + " from '" + str(r.position) + "'";
        EXPECT_FALSE(b.failed) << label;
        if (r.number == 0) {
            EXPECT_EQ(b.outcome, BrowseResult::Unchanged) << label;
            continue;
        }
        EXPECT_EQ(b.outcome, BrowseResult::Loaded) << label;
        EXPECT_EQ(b.number, r.number) << label;
        EXPECT_EQ(str(record.field(WorkerField::Cognome)), surnames[r.number]) << label;
        // Rata sits far into the record, so checking it as well shows the whole record was read
        // from the right offset.
        EXPECT_EQ(str(record.field(WorkerField::Rata)), "100,00") << label;
    }
    // Browsing writes nothing: the file is byte for byte as it was written.
    EXPECT_EQ(ReadFileBytes(path), threeWorkers());
}

TEST(WorkerCard, SavingRewritesOnlyItsOwnRecord)
{
    TestFolder folder;
    const QString path = WorkerArchiveFileName();
    // Distinct surnames make any record moved or overwritten show in the byte comparisons.
    QByteArray nine;
    for (int i = 1; i <= 9; ++i)
        nine += WorkerWithSurname("W" + QByteArray::number(i));
    ASSERT_TRUE(WriteFileBytes(path, nine));

    WorkerCardTexts card = validCard();
    card[WorkerField::Cognome] = u"Nuovo"_s;
    Record record(WorkerRecordLayout());
    WorkerRecordFromCard(card, record);
    // Position "5" is 1-based: the record is written at offset 4 × 4043 = 16172, and the bytes
    // before and after it must stay as they were.
    const SaveResult s = SaveToArchive(path, u"5"_s, record);
    EXPECT_FALSE(s.failed);
    EXPECT_EQ(s.kind, SaveResult::Overwritten);
    EXPECT_EQ(s.number, std::optional<qint64>(5));
    const QByteArray after = ReadFileBytes(path);
    ASSERT_EQ(after.size(), 9 * kWorkerRecordSize);
    EXPECT_EQ(after.left(4 * kWorkerRecordSize), nine.left(4 * kWorkerRecordSize));
    EXPECT_EQ(after.mid(4 * kWorkerRecordSize, kWorkerRecordSize), record.bytes());
    EXPECT_EQ(after.mid(5 * kWorkerRecordSize), nine.mid(5 * kWorkerRecordSize));

    // A new card goes after the last one and gets the count after the write.
    const SaveResult appended = SaveToArchive(path, QString(), record);
    // An empty position appends: the file grows to ten records and the new card gets number 10.
    EXPECT_EQ(appended.kind, SaveResult::Appended);
    EXPECT_EQ(appended.number, std::optional<qint64>(10));
    EXPECT_EQ(QFileInfo(path).size(), 10 * kWorkerRecordSize);

    // A number beyond the record after the last, or not a number: nothing written.
    for (const QString& position : {u"12"_s, u"x"_s, u"-1"_s}) {
        // Each of these must fail, report no number and leave the file at ten records.
        const SaveResult bad = SaveToArchive(path, position, record);
        EXPECT_TRUE(bad.failed) << str(position);
        EXPECT_FALSE(bad.number) << str(position);
        EXPECT_EQ(QFileInfo(path).size(), 10 * kWorkerRecordSize) << str(position);
    }
}
