#pragma once

#include <vector>

#include <QString>
#include <QStringList>

// The rules every result list shares: fixed-width columns in its lines, its
// sort order and the find-next that walks it.

// The value with `width` blanks appended, cut to its first `width` characters:
// a column of exactly `width` characters whatever the value's length.
QString PadColumn(const QString& value, int width);

// The order of every result list: UTF-16 code units compared one by one, with
// only a-z taken as A-Z, and a text that begins another coming first. No locale,
// no other case folding: "Z..." sorts before "à...".
bool ListLess(const QString& a, const QString& b);

// The lines' places in list order: the first entry is where in `lines` the
// first line in list order stands, and so on. Lines that compare equal keep
// their input order. The lines are read, never copied or moved.
std::vector<quint32> ListLineOrder(const QStringList& lines);

// Sorts the lines once in list order, lines that compare equal in their input order.
void SortListLines(QStringList& lines);

struct FindResult
{
    bool emptyList = false; // nothing to search: the caller shows its notice
    int selected = -1;      // the line to select afterwards (the old one, or 0)
    bool matched = false;   // a line holding the key was found: scroll to it
};

// Find-next over the lines in list order. `selected` is the selected line, -1
// when none. `keyText` is taken as typed, with only A-Z lowered and nothing
// trimmed; an empty key matches nothing. A key that differs from `lastFindKey`
// searches from the first line; the same key again searches after the selected
// line, wrapping round once. `lastFindKey` becomes the key whether or not a line
// matched, and stays untouched on an empty list.
FindResult FindNext(const QStringList& lines, int selected, const QString& keyText,
                    QString& lastFindKey);
