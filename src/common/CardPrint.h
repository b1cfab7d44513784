#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

// What a printed card holds, apart from how it is drawn: its rows top to
// bottom, each a fixed label and the value taken from the card on screen, and
// the footer with the moment of printing.

struct CardPrintRow
{
    QString label; // printed left of the rule, as the card's page has it
    QString memo;  // name of the value's text object on the page
    QString value; // what the card shows now, trimmed
};

// "Stampa eseguita in data dd/mm/yyyy alle ore hh:mm:ss", 24-hour clock.
QString PrintStampText(const QDateTime& when);

// Two trimmed parts joined by `separator`; the separator stays even when a
// part is empty, so an empty town with its province prints as one blank.
QString JoinTrimmed(const QString& first, const QString& separator, const QString& second);
