#pragma once

#include <QString>

// The checks of Italian identifiers typed on the worker card and the work card:
// tax code (codice fiscale), VAT number (partita IVA) with the office that
// issued it, IBAN and payment card number. Only '0'-'9' count as digits and
// only 'A'-'Z' as letters, whatever Unicode or the locale would say.

// Tax code: the sixteenth character is the check letter of the first fifteen,
// which must all be digits or capital letters.
bool CheckCF(const QString& code);

// VAT number: eleven digits, the last one the check digit of the first ten.
bool CheckPIVA(const QString& number);
// The place of the VAT office with this three-digit code; empty when the table
// has no such office.
QString UfficioIVA(const QString& code);

// IBAN: the ISO 7064 MOD 97-10 remainder of the rearranged IBAN is 1. Blanks
// are ignored, and an "IBAN" written in front of it too.
bool CheckIBAN(const QString& iban);
// The remainder (0-96) of the rearranged IBAN given without blanks; 0 when it
// holds anything but digits and letters.
int CalculateDigits(const QString& iban);
// Every capital letter replaced by its two-digit number, A = 10 ... Z = 35.
QString ChangeAlpha(const QString& text);

// Payment card: the Luhn test on the digits found among the first 20
// characters. Passing, it gives the first digit minus 2 (so 1 for a 3, 2 for a
// 4, 3 for a 5, 4 for a 6); failing, or without any digit, 0.
int Vc(const QString& number);
// The card type for a Vc result and the trimmed number; empty when none.
QString CardType(int vc, const QString& trimmedNumber);

// What a check window tells the user when "Controlla" is pressed.
struct CheckVerdict
{
    enum class Outcome {
        Incomplete, // a warning, and the window stays open for a correction
        Valid,      // an information, then the window closes
        Wrong,      // a warning, then the window closes
    };
    Outcome outcome;
    QString text;
};

// Each takes the text of the window's edit as it stands.
CheckVerdict CodFiscVerdict(const QString& text);
CheckVerdict PartitaIvaVerdict(const QString& text);
CheckVerdict IbanVerdict(const QString& text);
CheckVerdict CartaVerdict(const QString& text);

// The card's tax code button: an all-digit code is a VAT number and goes to
// the VAT check; anything else (the empty text too) to the tax code check.
bool TaxCodeGoesToVatCheck(const QString& trimmedCode);
