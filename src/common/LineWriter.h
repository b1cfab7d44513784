#pragma once

#include <algorithm>

#include <QString>

#include "common/FixedText.h"
#include "common/Windows1252Table.h"

// Writes a list line straight from a record's bytes into the string it ends
// up in. A list of a whole file builds a hundred thousand lines, and decoding
// each field into a string of its own, then padding and joining those, costs
// several times the reading of the file. The caller sizes the string first:
// every column has a fixed width, so only the free value at the end varies.
class LineWriter
{
public:
    explicit LineWriter(QString& out)
        : m_table(Windows1252Table()), m_out(reinterpret_cast<char16_t*>(out.data()))
    {
    }

    // At most `limit` characters of the value, each byte through the code page.
    void value(const FixedTextBytes& field, qsizetype limit)
    {
        const qsizetype n = std::min(field.size, limit);
        for (qsizetype i = 0; i < n; ++i)
            *m_out++ = m_table[field.bytes[i]];
    }

    // What was written since `from`, at most `width` characters, becomes a
    // column of exactly `width` characters, filled with blanks.
    void pad(const char16_t* from, qsizetype width)
    {
        for (qsizetype i = m_out - from; i < width; ++i)
            *m_out++ = u' ';
    }

    // A value in a column of `width`: cut to it, or filled with blanks.
    void column(const FixedTextBytes& field, qsizetype width)
    {
        const char16_t* from = m_out;
        value(field, width);
        pad(from, width);
    }

    // Surname, one blank and first name in one column of `width`, cut
    // together: a long surname leaves no room for the name, and no surname
    // gives a column that begins with the blank.
    void nameColumn(const FixedTextBytes& surname, const FixedTextBytes& name, qsizetype width)
    {
        const char16_t* from = m_out;
        value(surname, width);
        if (m_out - from < width) {
            *m_out++ = u' ';
            value(name, width - (m_out - from));
        }
        pad(from, width);
    }

    void literal(const char16_t* text)
    {
        while (*text)
            *m_out++ = *text++;
    }

    const char16_t* position() const { return m_out; }

private:
    const char16_t* m_table;
    char16_t* m_out;
};
