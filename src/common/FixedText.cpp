#include "common/FixedText.h"

#include <cstring>

#include "common/Windows1252Table.h"

void EncodeFixedText(char* field, int capacity, const QString& text)
{
    Q_ASSERT(capacity >= 0 && capacity <= 255);   // the length is one byte
    const char16_t* units = reinterpret_cast<const char16_t*>(text.constData());
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && units[begin] <= 0x20)
        ++begin;
    while (end > begin && units[end - 1] <= 0x20)
        --end;

    // One byte per code unit, so cutting the units cuts the bytes.
    const qsizetype length = qMin<qsizetype>(end - begin, capacity);
    field[0] = char(static_cast<unsigned char>(length));
    char* value = field + 1;
    for (qsizetype i = 0; i < length; ++i)
        value[i] = Windows1252Byte(units[begin + i]);
    // A shorter value must not leave the end of an earlier one behind.
    std::memset(value + length, 0, size_t(capacity - length));
}

FixedTextBytes TrimmedFixedTextBytes(const char* field, int capacity)
{
    if (capacity <= 0)
        return {nullptr, 0};
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(field);
    int end = qMin<int>(bytes[0], capacity);
    const unsigned char* value = bytes + 1;
    // Only bytes 0x00-0x20 stand for characters up to U+0020, so the value can
    // be trimmed before it is converted.
    int begin = 0;
    while (begin < end && value[begin] <= 0x20)
        ++begin;
    while (end > begin && value[end - 1] <= 0x20)
        --end;
    return {value + begin, end - begin};
}

QString DecodeFixedText(const char* field, int capacity)
{
    const FixedTextBytes value = TrimmedFixedTextBytes(field, capacity);
    if (value.size == 0)
        return QString();

    const char16_t* table = Windows1252Table();
    QString out(value.size, Qt::Uninitialized);
    char16_t* units = reinterpret_cast<char16_t*>(out.data());
    for (qsizetype i = 0; i < value.size; ++i)
        *units++ = table[value.bytes[i]];
    return out;
}
