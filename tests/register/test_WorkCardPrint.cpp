/*
 * Tests how a work card's texts become the rows of the printed sheet, and the text of the print
 * stamp. WorkCardPrintRows takes the card's per-field texts and returns nineteen rows, each
 * holding a label, a memo name and a value, in a fixed order. The tests pin that order, the
 * trimming of each value, the joining of surname and name, and the start and end times rebuilt
 * from the four hour and minute boxes. PrintStampText formats a date-time into the stamp line.
 */
#include <ostream>

#include <gtest/gtest.h>

#include <QDateTime>

#include "common/CardPrint.h"
#include "register/WorkCardPrint.h"

using namespace Qt::StringLiterals;

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// The blank card as the work card shows it: times "00", no hours, no pay.
WorkCardTexts BlankCard()
{
    WorkCardTexts card;
    for (int f : {WorkField::DaOre, WorkField::DaMin, WorkField::AOre, WorkField::AMin})
        card[size_t(f)] = u"00"_s;
    card[WorkField::TotOre] = u"0"_s;
    card[WorkField::CompensoOra] = u"0,00"_s;
    card[WorkField::TotDovuto] = u"0,00"_s;
    // Incompleto is set but never printed: neither test expects a row for it.
    card[WorkField::Incompleto] = u"No"_s;
    return card;
}

} // namespace

TEST(WorkCardPrint, NineteenRowsFromTheCardAsShown)
{
    WorkCardTexts card = BlankCard();
    card[WorkField::Data] = u" 05/03/2024 "_s;
    card[WorkField::Luogo] = u"Sede di Torino"_s;
    card[WorkField::Cognome] = u"Rossi   "_s; // trailing blanks typed
    // The leading tab is trimmed like the surname's trailing blanks, so the worker row reads Rossi
    // Mario with one blank between.
    card[WorkField::Nome] = u"\tMario"_s;
    card[WorkField::CodFisc] = u"RSSMRA80A01H501U"_s;
    card[WorkField::Recapito] = u"333 1234567"_s;
    card[WorkField::Mansione] = u"Istruttore"_s;
    card[WorkField::Categoria] = u"B2"_s;
    card[WorkField::Attivita] = u"Corso di nuoto"_s;
    // The start and end rows are rebuilt from these four boxes as 08:30 and 12:45, while the
    // OraInizio and OraFine texts below never appear.
    card[WorkField::DaOre] = u"08"_s;
    card[WorkField::DaMin] = u"30"_s;
    card[WorkField::AOre] = u"12"_s;
    card[WorkField::AMin] = u"45"_s;
    card[WorkField::OraInizio] = u"07:00"_s; // the stored times are not printed
    card[WorkField::OraFine] = u"09:00"_s;
    card[WorkField::TotOre] = u"4,25"_s;
    card[WorkField::CompensoOra] = u"12,50"_s;
    card[WorkField::TotDovuto] = u"53,13"_s;
    card[WorkField::NomeProg] = u"Acqua sicura"_s;
    card[WorkField::CodiceProg] = u"AS-24"_s;
    card[WorkField::AmbitoProg] = u"Sport"_s;
    card[WorkField::Postazione] = u"Vasca 2"_s;
    card[WorkField::Materiali] = u"Tavolette"_s;
    card[WorkField::Note] = u"Nessuna"_s;
    card[WorkField::Incompleto] = u"Sì"_s;
    // File01 gets no row: the nineteen expected rows end with Note.
    card[WorkField::File01] = u"/tmp/a.pdf"_s;

    struct Row { QString label, memo, value; };
    const Row expected[] = {
        {u"Data prestazione:"_s, u"txtData"_s, u"05/03/2024"_s},
        {u"Sede operativa:"_s, u"txtLuogo"_s, u"Sede di Torino"_s},
        {u"Cognome e nome lavoratore:"_s, u"txtLavoratore"_s, u"Rossi Mario"_s},
        {u"Codice fiscale:"_s, u"txtCodFisc"_s, u"RSSMRA80A01H501U"_s},
        {u"Telefono preferenziale:"_s, u"txtRecapito"_s, u"333 1234567"_s},
        {u"Mansione:"_s, u"txtMansione"_s, u"Istruttore"_s},
        {u"Categoria:"_s, u"txtCategoria"_s, u"B2"_s},
        {u"Attività svolta:"_s, u"txtAttivita"_s, u"Corso di nuoto"_s},
        {u"Ora inizio:"_s, u"txtOraInizio"_s, u"08:30"_s},
        {u"Ora fine:"_s, u"txtOraFine"_s, u"12:45"_s},
        {u"Totale ore:"_s, u"txtTotOre"_s, u"4,25"_s},
        {u"Compenso orario: \u20AC"_s, u"txtCompensoOra"_s, u"12,50"_s},
        {u"Totale dovuto: \u20AC"_s, u"txtTotDovuto"_s, u"53,13"_s},
        {u"Nome progetto:"_s, u"txtNomeProg"_s, u"Acqua sicura"_s},
        {u"Codice identificativo:"_s, u"txtCodiceProg"_s, u"AS-24"_s},
        {u"Ambito:"_s, u"txtAmbitoProg"_s, u"Sport"_s},
        {u"Postazione di lavoro:"_s, u"txtPostazione"_s, u"Vasca 2"_s},
        {u"Materiali e strumenti:"_s, u"txtMateriali"_s, u"Tavolette"_s},
        {u"Note:"_s, u"txtNote"_s, u"Nessuna"_s},
    };
    const QList<CardPrintRow> rows = WorkCardPrintRows(card);
    // The count is checked with ASSERT first, so the indexed loop never reads past the returned
    // list.
    ASSERT_EQ(rows.size(), qsizetype(std::size(expected)));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(rows[qsizetype(i)].label, expected[i].label) << "row " << i + 1;
        EXPECT_EQ(rows[qsizetype(i)].memo, expected[i].memo) << "row " << i + 1;
        EXPECT_EQ(rows[qsizetype(i)].value, expected[i].value) << "row " << i + 1;
    }
}

TEST(WorkCardPrint, BlankCardPrintsZeroTimesAndPayAndOneBlankName)
{
    // Empty fields print empty. The worker row prints one blank, because the two empty names are
    // still joined by a space. The times print 00:00 from the default 00 boxes.
    const QList<CardPrintRow> rows = WorkCardPrintRows(BlankCard());
    const QString values[] = {u""_s, u""_s, u" "_s, u""_s, u""_s, u""_s, u""_s, u""_s,
                              u"00:00"_s, u"00:00"_s, u"0"_s, u"0,00"_s, u"0,00"_s,
                              u""_s, u""_s, u""_s, u""_s, u""_s, u""_s};
    ASSERT_EQ(rows.size(), qsizetype(std::size(values)));
    for (size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(rows[qsizetype(i)].value, values[i]) << "row " << i + 1;
}

TEST(WorkCardPrint, TimesAreTrimmedPartByPart)
{
    WorkCardTexts card = BlankCard();
    // Each part is trimmed on its own before the colon goes between them, so " 9 " and "05\t" give
    // 9:05, with no zero added to the hour.
    card[WorkField::DaOre] = u" 9 "_s;
    card[WorkField::DaMin] = u"05\t"_s;
    card[WorkField::AOre] = u""_s;
    card[WorkField::AMin] = u""_s;
    const QList<CardPrintRow> rows = WorkCardPrintRows(card);
    EXPECT_EQ(rows[8].value, u"9:05"_s);
    // Two empty end parts still give the colon on its own.
    EXPECT_EQ(rows[9].value, u":"_s);
}

TEST(PrintStampText, DateAndTwentyFourHourTimeWithSeconds)
{
    struct Case { QDateTime when; QString text; };
    const Case cases[] = {
        {QDateTime(QDate(2024, 3, 5), QTime(14, 5, 9)),
         u"Stampa eseguita in data 05/03/2024 alle ore 14:05:09"_s},
        {QDateTime(QDate(2024, 12, 31), QTime(0, 0, 0)),
         u"Stampa eseguita in data 31/12/2024 alle ore 00:00:00"_s},
        {QDateTime(QDate(2025, 1, 1), QTime(23, 59, 59, 999)),
         u"Stampa eseguita in data 01/01/2025 alle ore 23:59:59"_s},
    };
    // The last case has 999 milliseconds and still prints 23:59:59, so the stamp cuts to whole
    // seconds and never rounds into the next day.
    for (const Case& c : cases)
        EXPECT_EQ(PrintStampText(c.when), c.text);
}
