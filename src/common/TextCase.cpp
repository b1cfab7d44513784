/*
 * Each function scans the string's UTF-16 units directly. The trim walks inward from both ends, so
 * "  ab\t" gives "ab" and an all-blank text gives an empty string. The case functions shift a-z or
 * A-Z by the fixed ASCII distance and copy every other unit unchanged.
 */
#include "common/TextCase.h"

QString TrimControls(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= 0x20)
        ++begin;
    // Bounded by begin, so an all-blank text stops at an empty range.
    while (end > begin && text.at(end - 1).unicode() <= 0x20)
        --end;
    return text.mid(begin, end - begin);
}

QString UpperAZ(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        // 'é' (U+00E9) falls outside the range and stays as it is.
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    }
    return out;
}

QString LowerAZ(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() - u'A' + u'a');
    }
    return out;
}
