#pragma once

#include <stdexcept>

#include <QString>

// A pair of characters in a scrambled text that is not a hexadecimal number.
class ConversionError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The scrambling of the access password in its store: one byte per character,
// each byte written as two upper-case hexadecimal digits. The running key
// advances with the scrambled byte on both sides, so unscrambling reproduces
// the key sequence of scrambling.
//
// Both routines keep the length in one byte and each character in one byte:
// they are faithful only for texts of at most 255 characters within
// U+0000-U+00FF (see IsStorablePassword).
class TCrypt
{
public:
    static QString Encripta(const QString& plain);
    // A final odd digit is ignored; either case of A-F is accepted.
    // Throws ConversionError on a pair that is not two hexadecimal digits.
    static QString Desencripta(const QString& hex);
};
