/*
 * Tests for the pay summary's selection check, which takes a typed year and four drop-down texts
 * and returns either a failure (box kind, message, control to focus) or the two dates and the
 * register's file path. The table test feeds rows in order of the checks, so each row shows which
 * check fails first and which dates were already built at that point. Further tests cover the
 * register path staying in the test folder without being created, the day and month items with
 * their digit mapping, and the year taken from the fake clock.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "pay/PaySelection.h"
#include "support/FakeServices.h"
#include "support/TestFolder.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// gtest prints std::string values readably, so every QString compared in this file goes through
// this helper.
std::string s(const QString& text) { return text.toStdString(); }

// Every "date does not exist" message ends with this text; it starts with the same line breaks,
// "\n\r\n\r", that the interval message uses.
const QString kNotExistsTail =
    u"\n\r\n\rPer poter visualizzare il riepilogo è necessario indicare una data valida."_s;

// One case: the input, then the failure expected (or none) and the dates expected whether or not
// the check fails.
struct Row
{
    // Passed to SCOPED_TRACE, so a failing expectation names its row.
    const char* what;
    // Fields in order: year, start day, start month, end day, end month, as the rows fill them.
    PaySelectionInput in;
    // Expected failure; an empty message means every check passes.
    PayCheckBox box;
    QString message;
    // Object name of the control to focus; empty for the end-before-start failure, where the focus
    // is left where it was.
    QString focus;
    // Filled only once the start date exists, so a failure on the end month still shows the start,
    // e.g. "01/04/2024".
    QString dataInizio;
    QString dataFine;
};

// Short names keep the rows on one line; accepted rows also carry W, but the box is compared only
// when a message is expected.
const PayCheckBox W = PayCheckBox::Warning;
const PayCheckBox N = PayCheckBox::Notice;

// One message for every bad year, whether empty, too short, too long or not all digits.
const QString kAnno = u"Attenzione: indicare l'anno solare utilizzando quattro cifre."_s;

} // namespace

TEST(CheckPaySelection, FirstFailingCheckInOrder)
{
    FakeServices fakes; // the clock says 2024
    TestFolder folder;

    const Row rows[] = {
        // The year comes first, whatever else is missing.
        {"three digits", {u"202"_s, {}, {}, {}, {}}, W, kAnno, u"txtAnno"_s, {}, {}},
        {"empty year", {QString(), u"01"_s, u"Gennaio"_s, u"02"_s, u"Gennaio"_s}, W, kAnno, u"txtAnno"_s, {}, {}},
        {"five digits", {u"20245"_s, u"01"_s, u"Gennaio"_s, u"02"_s, u"Gennaio"_s}, W, kAnno, u"txtAnno"_s, {}, {}},
        // Four characters that are not four digits would name a file such as
        // "202.lav" or "../x.lav": refused as well.
        {"blank and three digits", {u" 202"_s, u"01"_s, u"Gennaio"_s, u"02"_s, u"Gennaio"_s}, W, kAnno,
         u"txtAnno"_s, {}, {}},
        {"letter in year", {u"20a4"_s, u"01"_s, u"Gennaio"_s, u"02"_s, u"Gennaio"_s}, W, kAnno, u"txtAnno"_s, {}, {}},
        {"dots in year", {u"../x"_s, u"01"_s, u"Gennaio"_s, u"02"_s, u"Gennaio"_s}, W, kAnno, u"txtAnno"_s, {}, {}},
        // Then the four drop-downs, start day first.
        {"all drop-downs empty", {u"2024"_s, {}, {}, {}, {}}, W,
         u"Attenzione: indicare il giorno di inizio intervallo selezionandolo dall'elenco a cascata."_s,
         u"txtGiornoInizio"_s, {}, {}},
        {"start day blank", {u"2024"_s, u"  "_s, u"Marzo"_s, u"01"_s, u"Aprile"_s}, W,
         u"Attenzione: indicare il giorno di inizio intervallo selezionandolo dall'elenco a cascata."_s,
         u"txtGiornoInizio"_s, {}, {}},
        {"start month missing", {u"2024"_s, u"05"_s, {}, {}, {}}, W,
         u"Attenzione: indicare il mese di inizio intervallo selezionandolo dall'elenco a cascata."_s,
         u"txtMeseInizio"_s, {}, {}},
        {"end day missing", {u"2024"_s, u"05"_s, u"Marzo"_s, {}, {}}, W,
         u"Attenzione: indicare il giorno di fine intervallo selezionandolo dall'elenco a cascata."_s,
         u"txtGiornoFine"_s, {}, {}},
        {"end month missing", {u"2024"_s, u"05"_s, u"Marzo"_s, u"10"_s, {}}, W,
         u"Attenzione: indicare il mese di fine intervallo selezionandolo dall'elenco a cascata."_s,
         u"txtMeseFine"_s, {}, {}},
        // Dates that do not exist: the start is checked before the end is built.
        {"31 February", {u"2024"_s, u"31"_s, u"Febbraio"_s, u"31"_s, u"Aprile"_s}, N,
         u"Attenzione: la data 31/02/2024 di inizio intervallo non esiste."_s + kNotExistsTail,
         u"txtGiornoInizio"_s, u"31/02/2024"_s, {}},
        {"31 in a 30-day month", {u"2024"_s, u"31"_s, u"Aprile"_s, u"01"_s, u"Dicembre"_s}, N,
         u"Attenzione: la data 31/04/2024 di inizio intervallo non esiste."_s + kNotExistsTail,
         u"txtGiornoInizio"_s, u"31/04/2024"_s, {}},
        {"29 February, common year", {u"2023"_s, u"29"_s, u"Febbraio"_s, u"01"_s, u"Marzo"_s}, N,
         u"Attenzione: la data 29/02/2023 di inizio intervallo non esiste."_s + kNotExistsTail,
         u"txtGiornoInizio"_s, u"29/02/2023"_s, {}},
        {"end 31 in a 30-day month", {u"2024"_s, u"01"_s, u"Giugno"_s, u"31"_s, u"Giugno"_s}, N,
         u"Attenzione: la data 31/06/2024 di fine intervallo non esiste."_s + kNotExistsTail, u"txtGiornoFine"_s,
         u"01/06/2024"_s, u"31/06/2024"_s},
        {"end 29 February, common year", {u"2023"_s, u"01"_s, u"Febbraio"_s, u"29"_s, u"Febbraio"_s}, N,
         u"Attenzione: la data 29/02/2023 di fine intervallo non esiste."_s + kNotExistsTail, u"txtGiornoFine"_s,
         u"01/02/2023"_s, u"29/02/2023"_s},
        {"year 0000", {u"0000"_s, u"01"_s, u"Gennaio"_s, u"31"_s, u"Dicembre"_s}, N,
         u"Attenzione: la data 01/01/0000 di inizio intervallo non esiste."_s + kNotExistsTail,
         u"txtGiornoInizio"_s, u"01/01/0000"_s, {}},
        // A month that is none of the twelve leaves the date empty: two blanks
        // stand where the date would be.
        {"unknown month", {u"2024"_s, u"01"_s, u"Marz"_s, u"01"_s, u"Aprile"_s}, N,
         u"Attenzione: la data  di inizio intervallo non esiste."_s + kNotExistsTail, u"txtGiornoInizio"_s, {}, {}},
        {"unknown end month", {u"2024"_s, u"01"_s, u"Aprile"_s, u"01"_s, u"April"_s}, N,
         u"Attenzione: la data  di fine intervallo non esiste."_s + kNotExistsTail, u"txtGiornoFine"_s,
         u"01/04/2024"_s, {}},
        // The end before the start names the end first; the focus stays.
        {"start after end", {u"2024"_s, u"10"_s, u"Maggio"_s, u"09"_s, u"Maggio"_s}, N,
         u"Attenzione: la data di fine intervallo (09/05/2024) non può essere anteriore a quella di inizio "
         u"intervallo (10/05/2024).\n\r\n\rPer poter visualizzare il riepilogo è necessario indicare un "
         u"intervallo di tempo valido."_s,
         QString(), u"10/05/2024"_s, u"09/05/2024"_s},
        {"start after end across months", {u"2024"_s, u"01"_s, u"Dicembre"_s, u"31"_s, u"Gennaio"_s}, N,
         u"Attenzione: la data di fine intervallo (31/01/2024) non può essere anteriore a quella di inizio "
         u"intervallo (01/12/2024).\n\r\n\rPer poter visualizzare il riepilogo è necessario indicare un "
         u"intervallo di tempo valido."_s,
         QString(), u"01/12/2024"_s, u"31/01/2024"_s},
        // Accepted.
        {"29 February, leap year", {u"2024"_s, u"29"_s, u"Febbraio"_s, u"29"_s, u"Febbraio"_s}, W, {}, {},
         u"29/02/2024"_s, u"29/02/2024"_s},
        {"equal dates", {u"2024"_s, u"05"_s, u"Marzo"_s, u"05"_s, u"Marzo"_s}, W, {}, {}, u"05/03/2024"_s,
         u"05/03/2024"_s},
        {"whole year, months in capitals and blanks", {u"1999"_s, u"01"_s, u" GENNAIO "_s, u"31"_s, u"dicembre"_s},
         W, {}, {}, u"01/01/1999"_s, u"31/12/1999"_s},
        {"31 in a 31-day month", {u"2024"_s, u"31"_s, u"Luglio"_s, u"31"_s, u"Agosto"_s}, W, {}, {},
         u"31/07/2024"_s, u"31/08/2024"_s},
    };

    // Both dates are compared before the branch, so failing rows check the partial dates too.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const PaySelection got = CheckPaySelection(r.in);
        EXPECT_EQ(s(got.dataInizio), s(r.dataInizio));
        EXPECT_EQ(s(got.dataFine), s(r.dataFine));
        // An empty expected message means the row must pass; the register must then be the year's
        // ".lav" file in the test folder.
        if (r.message.isEmpty()) {
            EXPECT_FALSE(got.failure.has_value()) << s(got.failure ? got.failure->message : QString());
            EXPECT_EQ(s(got.file), s(folder.file(r.in.anno + u".lav"_s)));
            continue;
        }
        // An ASSERT here returns from the whole test, so the rows after the first one without a
        // failure are not run.
        ASSERT_TRUE(got.failure.has_value());
        EXPECT_EQ(got.failure->box, r.box);
        EXPECT_EQ(s(got.failure->message), s(r.message));
        EXPECT_EQ(s(got.failure->focus), s(r.focus));
        // A failure never names a register file.
        EXPECT_TRUE(got.file.isEmpty());
    }
}

// Year 2031 has no register in the folder; the check must still accept it and must not create the
// file.
TEST(CheckPaySelection, RegisterStaysInTheProgramFolderAndIsNotCreated)
{
    FakeServices fakes;
    TestFolder folder;
    const PaySelection got =
        CheckPaySelection({u"2031"_s, u"01"_s, u"Gennaio"_s, u"01"_s, u"Gennaio"_s});
    ASSERT_FALSE(got.failure.has_value());
    // absolutePath has no trailing slash, while folder.path() is compared with one added.
    EXPECT_EQ(QFileInfo(got.file).absolutePath() + u'/', folder.path());
    EXPECT_EQ(QFileInfo(got.file).fileName(), u"2031.lav"_s);
    // Only the summary opens the register; checking the request leaves no file.
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
}

TEST(PaySelectionItems, DaysMonthsAndTheirDigits)
{
    // 31 two-digit day items, "01" to "31", whatever the month.
    ASSERT_EQ(DayItems().size(), 31);
    EXPECT_EQ(DayItems().first(), u"01"_s);
    EXPECT_EQ(DayItems().last(), u"31"_s);
    // Twelve month items; the loop maps item i to the digits of i + 1, e.g. the ninth item to
    // "09".
    ASSERT_EQ(MonthItems().size(), 12);
    // Every item of the list names its own month, and nothing else does.
    for (qsizetype i = 0; i < MonthItems().size(); ++i)
        EXPECT_EQ(MonthDigits(MonthItems().at(i)), QString::number(i + 1).rightJustified(2, u'0'));
    // Blanks and tabs around the name are ignored and case does not matter.
    EXPECT_EQ(MonthDigits(u"\tsettembre  "_s), u"09"_s);
    // A shortened name, trailing characters, an inner blank or an accented letter gives no digits,
    // and an empty result is what makes the selection check report an unknown month.
    for (const QString& other : {u""_s, u"Sett"_s, u"Settembre1"_s, u"Gen naio"_s, u"Febbràio"_s})
        EXPECT_TRUE(MonthDigits(other).isEmpty()) << s(other);
}

TEST(PaySelectionItems, CurrentYearFromTheClock)
{
    // Without a time set, the fake clock gives 2024.
    FakeServices fakes;
    EXPECT_EQ(CurrentYearText(), u"2024"_s);
    // Years below 1000 come back padded to four digits, 987 as "0987", so the year check accepts
    // the default text.
    fakes.clock.when = QDateTime(QDate(987, 3, 1), QTime(8, 0));
    EXPECT_EQ(CurrentYearText(), u"0987"_s);
}
