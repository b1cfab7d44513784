/*
 * Scrambles a text into upper-case hexadecimal and back. The key starts at a fixed value. Each
 * character's low byte is XORed with the key's high byte, and the key then advances from the
 * scrambled byte. Desencripta reads the same scrambled bytes, so it rebuilds the same key
 * sequence; it checks every digit pair before it unscrambles anything.
 */
#include "shell/Crypt.h"

#include <QList>

namespace {

constexpr quint16 kInitialKey = 0xE7A2;
constexpr quint32 kMultiplier = 0xD4E8;
constexpr quint32 kIncrement = 0xF3B7;

// All key arithmetic is modulo 65536; unsigned 32-bit keeps the product defined.
quint16 nextKey(quint8 scrambled, quint16 key)
{
    return static_cast<quint16>((scrambled + quint32(key)) * kMultiplier + kIncrement);
}

// Returns -1 for any character that is not a hexadecimal digit.
int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

} // namespace

QString TCrypt::Encripta(const QString& plain)
{
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    // Only the first size % 256 characters are scrambled; e.g. 300 characters give 44 pairs.
    const qsizetype n = plain.size() % 256;
    QString out;
    out.reserve(2 * n);
    quint16 key = kInitialKey;
    for (qsizetype i = 0; i < n; ++i) {
        // The character's high byte is dropped.
        const quint8 c = static_cast<quint8>((plain.at(i).unicode() & 0xFF) ^ (key >> 8));
        out += QChar(kDigits[c >> 4]);
        out += QChar(kDigits[c & 0x0F]);
        // The key advances from the scrambled byte, which Desencripta also has, not from the plain
        // character.
        key = nextKey(c, key);
    }
    return out;
}

QString TCrypt::Desencripta(const QString& hex)
{
    // E.g. 7 digits give 3 pairs; the seventh is ignored.
    const qsizetype n = (hex.size() / 2) % 256;
    // Every pair is checked before anything is unscrambled.
    QList<quint8> bytes(n);
    for (qsizetype i = 0; i < n; ++i) {
        const int high = hexValue(hex.at(2 * i));
        const int low = hexValue(hex.at(2 * i + 1));
        // Throws before any output is built, naming the bad pair.
        if (high < 0 || low < 0)
            throw ConversionError("'" + hex.mid(2 * i, 2).toStdString() + "' is not a valid integer value");
        bytes[i] = static_cast<quint8>(high * 16 + low);
    }
    QString out;
    out.reserve(n);
    quint16 key = kInitialKey;
    for (const quint8 b : bytes) {
        // Each result is a character within U+0000-U+00FF.
        out += QChar(static_cast<char16_t>(b ^ (key >> 8)));
        key = nextKey(b, key);
    }
    return out;
}
