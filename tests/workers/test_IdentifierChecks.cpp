/*
 * Table-driven tests for the identifier checks: tax code, VAT number with its issuing office, IBAN
 * and credit card. Each verdict function takes the typed text and returns an outcome (Incomplete,
 * Wrong or Valid) together with the exact message the user reads. expectVerdicts runs a list of
 * rows through one such function and compares both parts. The message constants below restate
 * those texts word for word, so a change of wording has to be made on both sides. The helpers
 * beneath the verdicts are also called directly, for edge cases the verdicts alone do not reach.
 */
#include <gtest/gtest.h>

#include <QString>

#include "workers/IdentifierChecks.h"

using namespace Qt::Literals::StringLiterals;

namespace {

using Outcome = CheckVerdict::Outcome;

// Length is judged before any character: a text that is not exactly 16 characters long, empty
// included, gets this message whatever it holds.
const QString kCodFiscLength = u"Attenzione: il codice fiscale deve essere composto da 16 caratteri alfanumerici."_s;
const QString kCodFiscValid = u"Il codice fiscale digitato è VALIDO."_s;
const QString kCodFiscWrong = u"Attenzione: il codice fiscale digitato è ERRATO."_s;

// Only eleven characters pass the length, so a 16-digit text such as a tax code handed over to
// this check also ends here, not in the Wrong message.
const QString kPivaLength = u"Attenzione: la partita IVA deve essere composta da 11 caratteri numerici."_s;
const QString kPivaWrong = u"Attenzione: il numero di partita IVA digitato risulta ERRATO!\r\n\r\n"
                           u"Non è quindi possibile fornire informazioni relative all'Ufficio IVA che lo ha rilasciato."_s;
// The expected VALIDO text for a number whose office code names an office; the name goes in
// exactly as UfficioIVA returns it, accents and brackets included.
QString pivaValid(const QString& office)
{
    return u"Il numero di partita IVA digitato risulta VALIDO.\r\n\r\n"
           u"E' stato rilasciato dall'Ufficio IVA del Comune di "_s
        + office + u"."_s;
}
// A right check digit with no office for its code: the outcome stays Valid and only the second
// paragraph differs from pivaValid.
const QString kPivaNoOffice = u"Il numero di partita IVA digitato risulta VALIDO.\r\n\r\n"
                              u"Non è possibile individuare l'Ufficio IVA che lo ha rilasciato."_s;

// The length is taken after trimming, with inner blanks counted: the German IBAN in groups of four
// is 27 characters long and passes, while the same IBAN without blanks is 22 and stops here.
const QString kIbanLength = u"Attenzione: l'IBAN deve essere composto da 27 caratteri alfanumerici."_s;
const QString kIbanValid = u"L'IBAN digitato è VALIDO."_s;
const QString kIbanWrong = u"Attenzione: l'IBAN digitato è ERRATO!"_s;

// The card check has no length message: empty or blanks-only text is Incomplete, and any other
// text goes on to the Luhn test and the type.
const QString kCartaEmpty =
    u"Attenzione: immettere il numero di carta di credito prima di premere il pulsante di controllo."_s;
const QString kCartaWrong = u"Attenzione: il numero digitato risulta ERRATO!\r\n\r\n"
                            u"Non è quindi possibile fornire informazioni relative al tipo di carta di credito."_s;
// The number is quoted trimmed but with its inner blanks kept, as the row with groups of four
// shows.
QString cartaValid(const QString& shown, const QString& type)
{
    return u"Il numero di carta di credito "_s + shown + u" risulta valido.\r\n\r\nLa carta di credito è del tipo "_s
        + type + u"."_s;
}

// One case: a label streamed on failure, the typed text, and the outcome and message expected for
// it.
struct Row
{
    const char* what;
    QString text;
    Outcome outcome;
    QString message;
};

// Takes the verdict function by pointer so each test passes only its rows. Outcome and message are
// compared separately, so a right outcome with changed wording still fails, and the text received
// is printed next to the label.
void expectVerdicts(CheckVerdict (*check)(const QString&), const std::initializer_list<Row>& rows)
{
    for (const Row& r : rows) {
        const CheckVerdict v = check(r.text);
        EXPECT_EQ(v.outcome, r.outcome) << r.what;
        EXPECT_EQ(v.text, r.message) << r.what << "\n  got: " << v.text.toStdString();
    }
}

} // namespace

TEST(CodFiscVerdict, ReportsTheCheckLetterAndTheLength)
{
    expectVerdicts(CodFiscVerdict, {
        {"all-A code, sum 8", u"AAAAAA00A00A000I"_s, Outcome::Valid, kCodFiscValid},
        {"all-A code, wrong letter", u"AAAAAA00A00A000J"_s, Outcome::Wrong, kCodFiscWrong},
        {"all-Z code, sum 303", u"ZZZZZZ99Z99Z999R"_s, Outcome::Valid, kCodFiscValid},
        {"real code", u"RSSMRA85T10A562S"_s, Outcome::Valid, kCodFiscValid},
        {"real code, another", u"VRDGPP80A01H501U"_s, Outcome::Valid, kCodFiscValid},
        {"real code, woman", u"BNCLRA90E41F205Q"_s, Outcome::Valid, kCodFiscValid},
        {"omocodia, one letter", u"RSSMRA85T10A56NH"_s, Outcome::Valid, kCodFiscValid},
        {"omocodia, two letters", u"RSSMRA85T10A5SNT"_s, Outcome::Valid, kCodFiscValid},
        {"omocodia, every digit", u"RSSMRAURTMLARSNL"_s, Outcome::Valid, kCodFiscValid},
        {"one character changed", u"RSSMRA85T10A563S"_s, Outcome::Wrong, kCodFiscWrong},
        {"two characters swapped", u"RSSMRA58T10A562S"_s, Outcome::Wrong, kCodFiscWrong},
        {"lower case, folded first", u"rssmra85t10a562s"_s, Outcome::Valid, kCodFiscValid},
        {"sixteenth a digit", u"AAAAAA00A00A0008"_s, Outcome::Wrong, kCodFiscWrong},
        {"blank inside", u"RSSMRA85 10A562S"_s, Outcome::Wrong, kCodFiscWrong},
        {"hyphen", u"RSSMRA-5T10A562S"_s, Outcome::Wrong, kCodFiscWrong},
        {"accented letter", u"RSSMRÀ85T10A562S"_s, Outcome::Wrong, kCodFiscWrong},
        {"Arabic-Indic digit", u"RSSMRA\u0668" u"5T10A562S"_s, Outcome::Wrong, kCodFiscWrong},
        {"15 characters", u"RSSMRA85T10A562"_s, Outcome::Incomplete, kCodFiscLength},
        {"17 characters", u"RSSMRA85T10A562SX"_s, Outcome::Incomplete, kCodFiscLength},
        {"empty", QString(), Outcome::Incomplete, kCodFiscLength},
        {"blank at the end counts", u"RSSMRA85T10A562 "_s, Outcome::Wrong, kCodFiscWrong},
    });
}

// The signs between '9' and 'A' would count 0 in the tables: each of these
// codes has the letter that a 0 would give, and is still no tax code.
TEST(CodFiscVerdict, SignsBetweenNineAndAAreWrong)
{
    expectVerdicts(CodFiscVerdict, {
        {"colon in position 15", u"RSSMRA85T10A56:N"_s, Outcome::Wrong, kCodFiscWrong},
        {"at sign in position 14", u"RSSMRA85T10A5@2M"_s, Outcome::Wrong, kCodFiscWrong},
    });
    // Every sign from ':' to '@', the seven between '9' and 'A', goes into an otherwise valid
    // all-A code, and CheckCF must reject each one.
    for (QChar sign : u":;<=>?@"_s) {
        QString code = u"AAAAAA00A00A000I"_s;
        code[3] = sign; // an even position, where 'A' counts 0 as well
        EXPECT_FALSE(CheckCF(code)) << code.toStdString();
    }
    // The unchanged code passes, so each failure above comes from the sign alone.
    EXPECT_TRUE(CheckCF(u"AAAAAA00A00A000I"_s));
}

TEST(PartitaIvaVerdict, ReportsTheCheckDigitAndTheOffice)
{
    // Labels give the first seven digits, the office and the check digit: the first row has office
    // 001, Torino, and check digit 7, and only changing that digit to 8 makes it Wrong, with no
    // office named. Letters, blanks and non-ASCII digits among eleven characters are Wrong, not
    // Incomplete.
    expectVerdicts(PartitaIvaVerdict, {
        {"1-7, Torino, 7", u"12345670017"_s, Outcome::Valid, pivaValid(u"Torino"_s)},
        {"1-7, Torino, 8", u"12345670018"_s, Outcome::Wrong, kPivaWrong},
        {"1-7, 120, 5", u"12345671205"_s, Outcome::Valid, pivaValid(u"Bologna 2"_s)},
        {"9-3, 063, 6", u"98765430636"_s, Outcome::Valid, pivaValid(u"Napoli 1"_s)},
        {"real number, Torino", u"00488410010"_s, Outcome::Valid, pivaValid(u"Torino"_s)},
        {"real number, Roma 2", u"00905811006"_s, Outcome::Valid, pivaValid(u"Roma 2"_s)},
        {"real number, Milano 1", u"00743110157"_s, Outcome::Valid, pivaValid(u"Milano 1"_s)},
        {"accented place", u"12345670405"_s, Outcome::Valid, pivaValid(u"Forlì"_s)},
        {"place with brackets", u"12345670967"_s, Outcome::Valid, pivaValid(u"Monza (Milano 2)"_s)},
        {"digits swapped", u"00488410100"_s, Outcome::Wrong, kPivaWrong},
        {"ten digits", u"1234567001"_s, Outcome::Incomplete, kPivaLength},
        {"twelve digits", u"123456700170"_s, Outcome::Incomplete, kPivaLength},
        {"empty", QString(), Outcome::Incomplete, kPivaLength},
        {"16-digit tax code handed over", u"0000000000000000"_s, Outcome::Incomplete, kPivaLength},
        {"letter among eleven", u"1234567001A"_s, Outcome::Wrong, kPivaWrong},
        {"blank among eleven", u"1234567001 "_s, Outcome::Wrong, kPivaWrong},
        {"Arabic-Indic digit", u"\u0661" u"2345670017"_s, Outcome::Wrong, kPivaWrong},
    });
}

// Eleven zeros and the codes 103-119 pass the check digit, but no office has
// such a code: the verdict stays VALIDO and says it cannot name one.
TEST(PartitaIvaVerdict, ValidNumberOfNoKnownOffice)
{
    // Both ends of the gap, 103 and 119, and 999 beyond the table are tried, each with a check
    // digit that passes.
    expectVerdicts(PartitaIvaVerdict, {
        {"eleven zeros", u"00000000000"_s, Outcome::Valid, kPivaNoOffice},
        {"code 103", u"12345671031"_s, Outcome::Valid, kPivaNoOffice},
        {"code 119", u"12345671197"_s, Outcome::Valid, kPivaNoOffice},
        {"code 999", u"12345679992"_s, Outcome::Valid, kPivaNoOffice},
    });
}

// UfficioIVA reads exactly three characters: "1" and "01" name nothing although "001" names
// Torino, and the pairs 101/120 and 102/121 must give the same name.
TEST(UfficioIVA, EveryRowAndTheGaps)
{
    EXPECT_EQ(UfficioIVA(u"001"_s), u"Torino"_s);
    EXPECT_EQ(UfficioIVA(u"058"_s), u"Roma 1"_s);
    EXPECT_EQ(UfficioIVA(u"099"_s), u"Chiavari (Genova 2)"_s);
    EXPECT_EQ(UfficioIVA(u"101"_s), UfficioIVA(u"120"_s));
    EXPECT_EQ(UfficioIVA(u"102"_s), UfficioIVA(u"121"_s));
    EXPECT_EQ(UfficioIVA(u"121"_s), u"Napoli 2"_s);
    // Tries every zero-padded code from 000 to 999 and counts the ones that name an office, so any
    // row added to the table or dropped from it changes the 104.
    int rows = 0;
    for (int code = 0; code <= 999; ++code)
        rows += UfficioIVA(QString::number(code).rightJustified(3, u'0')).isEmpty() ? 0 : 1;
    EXPECT_EQ(rows, 104);
    for (const QString& none : {u"000"_s, u"103"_s, u"119"_s, u"122"_s, u"1"_s, u"01"_s, QString()})
        EXPECT_TRUE(UfficioIVA(none).isEmpty()) << none.toStdString();
}

TEST(IbanVerdict, ReportsTheCheckDigitsAndTheLength)
{
    // A valid IBAN reduces to 1 in CalculateDigits; changing one account digit or the check digits
    // breaks that. A slash, an accented letter or an Arabic-Indic digit makes the IBAN Wrong,
    // while "IBAN" written inside the account is ordinary letters and still passes.
    expectVerdicts(IbanVerdict, {
        {"example of the rule", u"IT52A1234567890000000001234"_s, Outcome::Valid, kIbanValid},
        {"one digit changed", u"IT52A1234567890000000001235"_s, Outcome::Wrong, kIbanWrong},
        {"check digits changed", u"IT53A1234567890000000001234"_s, Outcome::Wrong, kIbanWrong},
        {"real Italian IBAN", u"IT60X0542811101000000123456"_s, Outcome::Valid, kIbanValid},
        {"real Italian IBAN, another", u"IT07A0306909606100000063265"_s, Outcome::Valid, kIbanValid},
        {"real Italian IBAN, a third", u"IT59Z0300203280000400162854"_s, Outcome::Valid, kIbanValid},
        {"lower case", u"it60x0542811101000000123456"_s, Outcome::Valid, kIbanValid},
        {"German in groups of four", u"DE87 1234 5678 1234 5678 90"_s, Outcome::Valid, kIbanValid},
        {"German, another", u"DE89 3704 0044 0532 0130 00"_s, Outcome::Valid, kIbanValid},
        {"blanks around are trimmed", u"  IT60X0542811101000000123456\t"_s, Outcome::Valid, kIbanValid},
        {"label in front", u"IBAN DE89370400440532013000"_s, Outcome::Valid, kIbanValid},
        {"IBAN inside the account", u"IT54X0542811101IBAN00012345"_s, Outcome::Valid, kIbanValid},
        {"slash", u"IT60X0542811101000000/23456"_s, Outcome::Wrong, kIbanWrong},
        {"accented letter", u"IT60X054281110100000012345È"_s, Outcome::Wrong, kIbanWrong},
        {"Arabic-Indic digit", u"IT60X054281110100000012345\u0666"_s, Outcome::Wrong, kIbanWrong},
        {"26 characters", u"IT60X054281110100000012345"_s, Outcome::Incomplete, kIbanLength},
        {"German without blanks", u"DE87123456781234567890"_s, Outcome::Incomplete, kIbanLength},
        {"empty", QString(), Outcome::Incomplete, kIbanLength},
    });
}

TEST(CalculateDigits, ReducesInPiecesOfNineDigits)
{
    // ChangeAlpha turns each ASCII capital into its two-digit value, A as 10 and Z as 35, and
    // leaves digits, lower case and other signs untouched.
    EXPECT_EQ(ChangeAlpha(u"AZ09az-"_s), u"103509az-"_s);
    // Rearranged "000000001101000": the first piece leaves 1, a one-digit
    // carry, so the next piece is eight digits long; 1101000 leaves 50.
    EXPECT_EQ(CalculateDigits(u"AA00000000001"_s), 50);
    // A valid IBAN leaves 1; raising its check digits by one raises the result by one, to 2.
    EXPECT_EQ(CalculateDigits(u"IT60X0542811101000000123456"_s), 1);
    EXPECT_EQ(CalculateDigits(u"IT61X0542811101000000123456"_s), 2);
    // A hyphen in the text, like empty text, gives 0, a result no valid IBAN gives.
    EXPECT_EQ(CalculateDigits(u"IT60X05428111010000001234-6"_s), 0);
    EXPECT_EQ(CalculateDigits(QString()), 0);
}

TEST(CartaVerdict, ReportsTheLuhnTestAndTheType)
{
    // Valid needs both the Luhn test and a first digit that names a type. By these rows, 4 is
    // Visa, 5 MasterCard, 6 Discover, 34 and 37 American Express, 30, 36 and 38 Diners, and 31, 33
    // and 35 JCB; numbers that pass but start with 0-2, 7-9, 32 or 39 are Wrong. Only the first 20
    // digits are read, yet the whole number is quoted.
    expectVerdicts(CartaVerdict, {
        {"Visa", u"4111111111111111"_s, Outcome::Valid, cartaValid(u"4111111111111111"_s, u"Visa"_s)},
        {"Visa, last digit changed", u"4111111111111112"_s, Outcome::Wrong, kCartaWrong},
        {"Visa, 13 digits", u"4222222222222"_s, Outcome::Valid, cartaValid(u"4222222222222"_s, u"Visa"_s)},
        {"American Express 37", u"378282246310005"_s, Outcome::Valid,
         cartaValid(u"378282246310005"_s, u"American Express"_s)},
        {"American Express 34", u"343434343434343"_s, Outcome::Valid,
         cartaValid(u"343434343434343"_s, u"American Express"_s)},
        {"Diners 30", u"30569309025904"_s, Outcome::Valid,
         cartaValid(u"30569309025904"_s, u"Diner's Club / Carte Blanche"_s)},
        {"Diners 36", u"360000000000004"_s, Outcome::Valid,
         cartaValid(u"360000000000004"_s, u"Diner's Club / Carte Blanche"_s)},
        {"Diners 38", u"38520000023237"_s, Outcome::Valid,
         cartaValid(u"38520000023237"_s, u"Diner's Club / Carte Blanche"_s)},
        {"JCB 35", u"3530111333300000"_s, Outcome::Valid, cartaValid(u"3530111333300000"_s, u"JCB"_s)},
        {"JCB 31", u"31000000000003"_s, Outcome::Valid, cartaValid(u"31000000000003"_s, u"JCB"_s)},
        {"JCB 33", u"3300000000000001"_s, Outcome::Valid, cartaValid(u"3300000000000001"_s, u"JCB"_s)},
        {"MasterCard", u"5555555555554444"_s, Outcome::Valid,
         cartaValid(u"5555555555554444"_s, u"MasterCard"_s)},
        {"Discover", u"6011111111111117"_s, Outcome::Valid, cartaValid(u"6011111111111117"_s, u"Discover"_s)},
        {"passes, starts with 2", u"2223003122003222"_s, Outcome::Wrong, kCartaWrong},
        {"passes, starts with 7", u"700000000000003"_s, Outcome::Wrong, kCartaWrong},
        {"passes, starts with 8", u"800000000000002"_s, Outcome::Wrong, kCartaWrong},
        {"passes, starts with 9", u"900000000000001"_s, Outcome::Wrong, kCartaWrong},
        {"passes, starts with 1", u"100000000000009"_s, Outcome::Wrong, kCartaWrong},
        {"passes, starts with 0", u"0"_s, Outcome::Wrong, kCartaWrong},
        {"single digit other than 0", u"4"_s, Outcome::Wrong, kCartaWrong},
        {"passes, starts with 32", u"3200000000000002"_s, Outcome::Wrong, kCartaWrong},
        {"passes, starts with 39", u"3900000000000005"_s, Outcome::Wrong, kCartaWrong},
        {"first 20 of 25 digits", u"4000000000000000000212345"_s, Outcome::Valid,
         cartaValid(u"4000000000000000000212345"_s, u"Visa"_s)},
        {"20 digits", u"40000000000000000002"_s, Outcome::Valid, cartaValid(u"40000000000000000002"_s, u"Visa"_s)},
        {"blanks kept in the text shown", u" 4111 1111 1111 1111 "_s, Outcome::Valid,
         cartaValid(u"4111 1111 1111 1111"_s, u"Visa"_s)},
        {"no digit at all", u"abcd"_s, Outcome::Wrong, kCartaWrong},
        {"Arabic-Indic digits only", u"\u0664\u0661\u0661\u0661"_s, Outcome::Wrong, kCartaWrong},
        {"empty", QString(), Outcome::Incomplete, kCartaEmpty},
        {"blanks only", u"   "_s, Outcome::Incomplete, kCartaEmpty},
    });
}

TEST(Vc, FirstDigitMinusTwoWhenThePassingTest)
{
    struct VcRow { QString number; int result; };
    // Vc gives the first digit minus 2 when the Luhn test passes and 0 otherwise: 4111… gives 2,
    // "0" gives -2 and 1000…9 gives -1. A passing number that starts with 2 also gives 0, the same
    // as a failure.
    const VcRow rows[] = {
        {u"378282246310005"_s, 1}, {u"4111111111111111"_s, 2}, {u"5105105105105100"_s, 3},
        {u"6011111111111117"_s, 4}, {u"2223003122003222"_s, 0}, {u"0"_s, -2},
        {u"100000000000009"_s, -1}, {u"700000000000003"_s, 5}, {u"900000000000001"_s, 7},
        {u"4111111111111112"_s, 0}, {QString(), 0}, {u"x"_s, 0},
        // Digits after the twentieth character are not read.
        {u"4111-1111-1111-1111-2"_s, 2}, {u"4111-1111-1111-1112-1"_s, 0},
    };
    for (const VcRow& r : rows)
        EXPECT_EQ(Vc(r.number), r.result) << r.number.toStdString();
}

TEST(TaxCodeGoesToVatCheck, OnlyAllDigitCodes)
{
    // Only non-empty text made wholly of ASCII digits goes to the VAT check; a 16-digit text goes
    // too, and then gets the VAT length message.
    EXPECT_TRUE(TaxCodeGoesToVatCheck(u"12345670017"_s));
    EXPECT_TRUE(TaxCodeGoesToVatCheck(u"0000000000000000"_s));
    EXPECT_FALSE(TaxCodeGoesToVatCheck(QString()));
    EXPECT_FALSE(TaxCodeGoesToVatCheck(u"RSSMRA85T10A562S"_s));
    EXPECT_FALSE(TaxCodeGoesToVatCheck(u"1234567001 7"_s));
    EXPECT_FALSE(TaxCodeGoesToVatCheck(u"\u0661\u0662"_s));
}
