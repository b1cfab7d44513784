#pragma once

#include <QString>

// One fixed-capacity text field: a length byte, then `capacity` bytes of which
// the first `length` hold the value in Windows-1252.

// Trims (U+0000-U+0020 at both ends), converts, cuts to the capacity, writes
// length and value, and zeroes the rest of the field so that nothing of an
// earlier value stays behind. `field` points at the length byte.
void EncodeFixedText(char* field, int capacity, const QString& text);

// The value's bytes, still in Windows-1252, trimmed exactly as the decoded
// text would be (bytes 0x00-0x20 are U+0000-U+0020): for scans that look at a
// field without making a string of it.
struct FixedTextBytes
{
    const unsigned char* bytes;
    qsizetype size;
};
FixedTextBytes TrimmedFixedTextBytes(const char* field, int capacity);

// The value, trimmed. A length byte larger than the capacity reads as the
// capacity: the read never leaves the field.
QString DecodeFixedText(const char* field, int capacity);
