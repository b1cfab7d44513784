#include "common/Windows1252.h"

#include <array>

namespace {

// Bytes 0x80-0x9F, the only ones whose character differs from the same code
// point. The five bytes the code page leaves undefined keep their own code,
// so every byte reads as some character and writes back unchanged.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr std::array<char16_t, 256> MakeToUnicode()
{
    std::array<char16_t, 256> table{};
    for (int b = 0; b < 256; ++b)
        table[b] = char16_t(b);
    for (int i = 0; i < 32; ++i)
        table[0x80 + i] = kHighControls[i];
    return table;
}

constexpr std::array<char16_t, 256> kToUnicode = MakeToUnicode();

} // namespace

const char16_t* Windows1252Table()
{
    return kToUnicode.data();
}

char Windows1252Byte(char16_t unit)
{
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return char(unit);
    for (int i = 0; i < 32; ++i) {
        if (kHighControls[i] == unit)
            return char(0x80 + i);
    }
    return '?';
}

QByteArray ToWindows1252(const QString& text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    const char16_t* units = reinterpret_cast<const char16_t*>(text.constData());
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = Windows1252Byte(units[i]);
    return out;
}

QString FromWindows1252(const char* bytes, qsizetype size)
{
    if (size <= 0)
        return QString();
    QString out(size, Qt::Uninitialized);
    char16_t* units = reinterpret_cast<char16_t*>(out.data());
    const unsigned char* in = reinterpret_cast<const unsigned char*>(bytes);
    for (qsizetype i = 0; i < size; ++i)
        units[i] = kToUnicode[in[i]];
    return out;
}
