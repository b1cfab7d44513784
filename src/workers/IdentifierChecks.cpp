/*
 * Implements the identifier checks and turns each one into the verdict a check window shows. Each
 * verdict function first normalises the edit's text, with UpperAZ or TrimControls. A wrong length
 * (or, for the card, an empty text) gives Incomplete, so the window stays open. Otherwise the
 * matching Check function, or Vc and CardType for cards, picks between Valid and Wrong and the
 * message that goes with it. A valid VAT number also gets the name of its issuing office, looked
 * up in the file-local office table.
 */
#include "workers/IdentifierChecks.h"

#include <array>

#include "common/TextCase.h"
#include "common/TextRules.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Two CR LF pairs put a blank line between the paragraphs of a message box text.
const QString kCrLf2 = u"\r\n\r\n"_s;

const QString msgCodFiscLunghezza =
    u"Attenzione: il codice fiscale deve essere composto da 16 caratteri alfanumerici."_s;
const QString msgCodFiscValido = u"Il codice fiscale digitato è VALIDO."_s;
const QString msgCodFiscErrato = u"Attenzione: il codice fiscale digitato è ERRATO."_s;

const QString msgPivaLunghezza =
    u"Attenzione: la partita IVA deve essere composta da 11 caratteri numerici."_s;
const QString msgPivaErrata = u"Attenzione: il numero di partita IVA digitato risulta ERRATO!"_s + kCrLf2
    + u"Non è quindi possibile fornire informazioni relative all'Ufficio IVA che lo ha rilasciato."_s;
// Ends with the blank line so that the office sentence appended by PartitaIvaVerdict starts a
// paragraph of its own.
const QString msgPivaValida = u"Il numero di partita IVA digitato risulta VALIDO."_s + kCrLf2;
const QString msgPivaUfficio = u"E' stato rilasciato dall'Ufficio IVA del Comune di "_s;
// A valid number whose office code is in no table: still valid, but there is
// no place to name.
const QString msgPivaUfficioIgnoto =
    u"Non è possibile individuare l'Ufficio IVA che lo ha rilasciato."_s;

const QString msgIbanLunghezza =
    u"Attenzione: l'IBAN deve essere composto da 27 caratteri alfanumerici."_s;
const QString msgIbanValido = u"L'IBAN digitato è VALIDO."_s;
const QString msgIbanErrato = u"Attenzione: l'IBAN digitato è ERRATO!"_s;

const QString msgCartaVuota =
    u"Attenzione: immettere il numero di carta di credito prima di premere il pulsante di controllo."_s;
const QString msgCartaErrata = u"Attenzione: il numero digitato risulta ERRATO!"_s + kCrLf2
    + u"Non è quindi possibile fornire informazioni relative al tipo di carta di credito."_s;

// Plain range tests: digits of other scripts, small letters and accented letters all fail both
// tests.
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool isCapital(QChar c) { return c >= u'A' && c <= u'Z'; }

// The published codice fiscale values of a character in an odd position
// (1, 3, ..., 15): digits first, then A to Z. In even positions a digit counts
// its value and a letter its place in the alphabet from 0.
constexpr std::array<int, 10> kOddDigits = {1, 0, 5, 7, 9, 13, 15, 17, 19, 21};
// Indexed by the letter's place from 'A'; its first ten values match kOddDigits, so 'A' counts
// like '0' and 'J' like '9' in odd positions.
constexpr std::array<int, 26> kOddLetters = {1,  0,  5,  7,  9,  13, 15, 17, 19, 21, 2,  4,  18,
                                             20, 11, 3,  6,  8,  12, 14, 16, 10, 22, 25, 24, 23};

// Both members point at static UTF-16 literals, compared through QStringView and copied into a
// QString only when returned.
struct Office
{
    const char16_t* code;
    const char16_t* place;
};

// The VAT offices by the code in digits 8 to 10 of a VAT number. Codes 103 to
// 119 were never given; 120 and 121 are the second offices of Bologna and
// Naples again.
constexpr Office kUfficiIVA[] = {
    {u"001", u"Torino"}, {u"002", u"Vercelli"}, {u"003", u"Novara"}, {u"004", u"Cuneo"},
    {u"005", u"Asti"}, {u"006", u"Alessandria"}, {u"007", u"Aosta"}, {u"008", u"Imperia"},
    {u"009", u"Savona"}, {u"010", u"Genova 1"}, {u"011", u"La Spezia"}, {u"012", u"Varese"},
    {u"013", u"Como"}, {u"014", u"Sondrio"}, {u"015", u"Milano 1"}, {u"016", u"Bergamo"},
    {u"017", u"Brescia 1"}, {u"018", u"Pavia"}, {u"019", u"Cremona"}, {u"020", u"Mantova"},
    {u"021", u"Bolzano"}, {u"022", u"Trento"}, {u"023", u"Verona"}, {u"024", u"Vicenza"},
    {u"025", u"Belluno"}, {u"026", u"Treviso"}, {u"027", u"Venezia"}, {u"028", u"Padova"},
    {u"029", u"Rovigo"}, {u"030", u"Udine"}, {u"031", u"Gorizia"}, {u"032", u"Trieste"},
    {u"033", u"Piacenza"}, {u"034", u"Parma"}, {u"035", u"Reggio Emilia"}, {u"036", u"Modena"},
    {u"037", u"Bologna 1"}, {u"038", u"Ferrara"}, {u"039", u"Ravenna"}, {u"040", u"Forlì"},
    {u"041", u"Pesaro"}, {u"042", u"Ancona"}, {u"043", u"Macerata"}, {u"044", u"Ascoli Piceno"},
    {u"045", u"Massa Carrara"}, {u"046", u"Lucca"}, {u"047", u"Pistoia"}, {u"048", u"Firenze 1"},
    {u"049", u"Livorno"}, {u"050", u"Pisa"}, {u"051", u"Arezzo"}, {u"052", u"Siena"},
    {u"053", u"Grosseto"}, {u"054", u"Perugia"}, {u"055", u"Terni"}, {u"056", u"Viterbo"},
    {u"057", u"Rieti"}, {u"058", u"Roma 1"}, {u"059", u"Latina"}, {u"060", u"Frosinone"},
    {u"061", u"Caserta"}, {u"062", u"Benevento"}, {u"063", u"Napoli 1"}, {u"064", u"Avellino"},
    {u"065", u"Salerno"}, {u"066", u"Aquila"}, {u"067", u"Teramo"}, {u"068", u"Pescara"},
    {u"069", u"Chieti"}, {u"070", u"Campobasso"}, {u"071", u"Foggia"}, {u"072", u"Bari"},
    {u"073", u"Taranto"}, {u"074", u"Brindisi"}, {u"075", u"Lecce"}, {u"076", u"Potenza"},
    {u"077", u"Matera"}, {u"078", u"Cosenza"}, {u"079", u"Catanzaro"}, {u"080", u"Reggio Calabria"},
    {u"081", u"Trapani"}, {u"082", u"Palermo"}, {u"083", u"Messina"}, {u"084", u"Agrigento"},
    {u"085", u"Caltanissetta"}, {u"086", u"Enna"}, {u"087", u"Catania"}, {u"088", u"Ragusa"},
    {u"089", u"Siracusa"}, {u"090", u"Sassari"}, {u"091", u"Nuoro"}, {u"092", u"Cagliari"},
    {u"093", u"Pordenone"}, {u"094", u"Isernia"}, {u"095", u"Oristano"},
    {u"096", u"Monza (Milano 2)"}, {u"097", u"Prato (Firenze 2)"}, {u"098", u"Brescia 2"},
    {u"099", u"Chiavari (Genova 2)"}, {u"100", u"Roma 2"}, {u"101", u"Bologna 2"},
    {u"102", u"Napoli 2"}, {u"120", u"Bologna 2"}, {u"121", u"Napoli 2"},
};
// Codes 001 to 102 plus 120 and 121 make 102 + 2 = 104 entries.
static_assert(std::size(kUfficiIVA) == 104);

} // namespace

bool CheckCF(const QString& code)
{
    // Checking the length first keeps code.at(15) below in range.
    if (code.size() != 16)
        return false;
    int sum = 0;
    for (int i = 0; i < 15; ++i) {
        const QChar c = code.at(i);
        // The seven signs between '9' and 'A' would count 0 and could make a
        // wrong code look right: they are no part of a tax code.
        if (!isDigit(c) && !isCapital(c))
            return false;
        // i = 0 is position 1, so an even index is an odd position and uses the table values.
        const bool odd = i % 2 == 0; // positions count from 1
        if (isDigit(c))
            sum += odd ? kOddDigits[c.unicode() - u'0'] : c.unicode() - u'0';
        else
            sum += odd ? kOddLetters[c.unicode() - u'A'] : c.unicode() - u'A';
    }
    // The remainder picks the check letter from 'A' onward: a sum of 27 gives 27 % 26 = 1, so the
    // sixteenth character must be 'B'.
    return code.at(15) == QChar(u'A' + sum % 26);
}

bool CheckPIVA(const QString& number)
{
    if (number.size() != 11)
        return false;
    for (QChar c : number)
        if (!isDigit(c))
            return false;
    // Takes a 1-based position, matching the way the rule is usually stated.
    auto digit = [&](int position) { return number.at(position - 1).unicode() - u'0'; };
    int x = 0;
    for (int p = 1; p <= 9; p += 2)
        x += digit(p);
    for (int p = 2; p <= 10; p += 2) {
        // An even-position digit is doubled and the digits of the product are added: 7 gives 14,
        // which counts 1 + 4 = 5.
        const int y = 2 * digit(p);
        x += y / 10 + y % 10;
    }
    // The check digit brings the total up to a multiple of ten: x = 23 needs 7, and x = 30 needs
    // 0.
    int check = x % 10;
    if (check != 0)
        check = 10 - check;
    return digit(11) == check;
}

QString UfficioIVA(const QString& code)
{
    // Linear search over the 104 entries. Any code that is not exactly one of the three-digit
    // strings, whatever its length, finds nothing.
    for (const Office& office : kUfficiIVA)
        if (code == QStringView(office.code))
            return QString::fromUtf16(office.place);
    return QString();
}

// 'A' is 65, so 65 - 55 = 10, and 'Z' gives 35. Any other character, small letters included, is
// copied unchanged for CalculateDigits to reject.
QString ChangeAlpha(const QString& text)
{
    QString out;
    // Each letter becomes two digits, so twice the length is enough.
    out.reserve(text.size() * 2);
    for (QChar c : text) {
        if (isCapital(c))
            out += QString::number(c.unicode() - 55);
        else
            out += c;
    }
    return out;
}

int CalculateDigits(const QString& iban)
{
    QString t = UpperAZ(iban);
    // Only a leading "IBAN" is a label; the same letters inside the account
    // number belong to it.
    if (t.startsWith(u"IBAN"_s))
        t.remove(0, 4);
    t = ChangeAlpha(t.mid(4) + t.left(4));

    // Pieces of at most nine digits, each after the remainder so far.
    int remainder = 0;
    QString carry;
    qsizetype position = 0;
    qsizetype pieceLength = 9;
    // An empty text never enters the loop and gives 0, which CheckIBAN reads as a failure.
    while (position < t.size()) {
        carry += t.mid(position, pieceLength);
        qint64 value = 0;
        for (QChar c : carry) {
            // Any character left that is not a digit, such as a small letter or a sign, ends the
            // check with 0, never the 1 that a valid IBAN needs.
            if (!isDigit(c))
                return 0;
            value = value * 10 + (c.unicode() - u'0');
        }
        // The carried digits plus the new piece never exceed nine digits, so value fits easily in
        // qint64.
        remainder = int(value % 97);
        position += pieceLength;
        carry = QString::number(remainder);
        // A remainder is at most 96, so one or two carried digits leave room for a piece of eight
        // or seven: after a remainder of 42 the next piece takes 7 digits.
        pieceLength = 9 - carry.size();
    }
    return remainder;
}

bool CheckIBAN(const QString& iban)
{
    QString compact = iban;
    // Only here are blanks removed; CalculateDigits itself rejects them.
    compact.remove(u' ');
    return CalculateDigits(compact) == 1;
}

// Characters other than digits, such as blanks or dashes, are skipped, but they still use up the
// 20 characters read.
int Vc(const QString& number)
{
    QString digits;
    for (QChar c : number.left(20))
        if (isDigit(c))
            digits += c;
    if (digits.isEmpty())
        return 0;
    const qsizetype length = digits.size();
    int sum = 0;
    // From the digit just before the check digit leftwards, every second one doubled.
    for (qsizetype i = length - 1; i >= 1; --i) {
        // i runs from length - 1 down to 1 and reads the digit before it, so the check digit at
        // length - 1 is never added to the sum.
        int value = digits.at(i - 1).unicode() - u'0';
        // The parity test doubles the digit just left of the check digit, then every second one. A
        // doubled 8 gives 16 - 9 = 7.
        if ((i % 2) == ((length - 1) % 2)) {
            value *= 2;
            if (value >= 10)
                value -= 9;
        }
        sum += value;
    }
    // The same ten's complement as for the VAT number: a sum of 30 gives 0 and a sum of 23 gives
    // 7.
    int check = 10 - sum % 10;
    if (check == 10)
        check = 0;
    if (digits.at(length - 1).unicode() - u'0' != check)
        return 0;
    // A passing number whose first digit is 0, 1 or 2 gives -2, -1 or 0, which CardType maps to no
    // type.
    return (digits.at(0).unicode() - u'0') - 2;
}

QString CardType(int vc, const QString& trimmedNumber)
{
    switch (vc) {
    case 1: {
        // The trimmed number is used so that leading blanks do not shift the first two characters.
        const QString first = LeftStr(trimmedNumber, 2);
        if (first == u"30"_s || first == u"36"_s || first == u"38"_s)
            return u"Diner's Club / Carte Blanche"_s;
        if (first == u"34"_s || first == u"37"_s)
            return u"American Express"_s;
        if (first == u"31"_s || first == u"33"_s || first == u"35"_s)
            return u"JCB"_s;
        return QString();
    }
    case 2:
        return u"Visa"_s;
    case 3:
        return u"MasterCard"_s;
    case 4:
        return u"Discover"_s;
    default:
        return QString();
    }
}

CheckVerdict CodFiscVerdict(const QString& text)
{
    const QString code = UpperAZ(text);
    // Only the length makes the verdict Incomplete; sixteen characters with a wrong sign in them
    // go on to CheckCF and come out Wrong.
    if (code.size() != 16)
        return {CheckVerdict::Outcome::Incomplete, msgCodFiscLunghezza};
    if (CheckCF(code))
        return {CheckVerdict::Outcome::Valid, msgCodFiscValido};
    return {CheckVerdict::Outcome::Wrong, msgCodFiscErrato};
}

CheckVerdict PartitaIvaVerdict(const QString& text)
{
    const QString number = UpperAZ(text);
    if (number.size() != 11)
        return {CheckVerdict::Outcome::Incomplete, msgPivaLunghezza};
    if (!CheckPIVA(number))
        return {CheckVerdict::Outcome::Wrong, msgPivaErrata};
    // The three digits from position 8 are the office code that kUfficiIVA is keyed by.
    const QString office = UfficioIVA(MidStr(number, 8, 3));
    if (office.isEmpty())
        return {CheckVerdict::Outcome::Valid, msgPivaValida + msgPivaUfficioIgnoto};
    return {CheckVerdict::Outcome::Valid, msgPivaValida + msgPivaUfficio + office + u'.'};
}

CheckVerdict IbanVerdict(const QString& text)
{
    // The length counts the blanks inside; the remainder ignores them.
    const QString iban = TrimControls(text);
    // An IBAN written in groups of four grows from 27 to 33 characters and is reported as the
    // wrong length.
    if (iban.size() != 27)
        return {CheckVerdict::Outcome::Incomplete, msgIbanLunghezza};
    if (CheckIBAN(iban))
        return {CheckVerdict::Outcome::Valid, msgIbanValido};
    return {CheckVerdict::Outcome::Wrong, msgIbanErrato};
}

CheckVerdict CartaVerdict(const QString& text)
{
    const QString trimmed = TrimControls(text);
    if (trimmed.isEmpty())
        return {CheckVerdict::Outcome::Incomplete, msgCartaVuota};
    // Vc receives the untrimmed text, so any leading blanks count toward its first 20 characters.
    const QString type = CardType(Vc(text), trimmed);
    // A number that passes but whose first digits name no card (32, 39, or a
    // first digit that no card type starts with) is no card number either.
    if (type.isEmpty())
        return {CheckVerdict::Outcome::Wrong, msgCartaErrata};
    // The number is repeated as trimmed, with any blanks inside kept as typed.
    return {CheckVerdict::Outcome::Valid, u"Il numero di carta di credito "_s + trimmed + u" risulta valido."_s
                                              + kCrLf2 + u"La carta di credito è del tipo "_s + type + u'.'};
}

bool TaxCodeGoesToVatCheck(const QString& trimmedCode)
{
    // The empty text is excluded here, so it goes to the tax code check whatever IsStrANumber says
    // about it.
    return !trimmedCode.isEmpty() && IsStrANumber(trimmedCode);
}
