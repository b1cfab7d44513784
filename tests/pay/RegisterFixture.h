#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "support/RegisterBytes.h"

// Monthly sums read a card's date and pay due only: registers of cards that
// hold those two and nothing else. The values are plain ASCII.
struct FixtureCard
{
    QByteArray date;
    QByteArray payDue;
};

inline bool WriteFixtureRegister(const QString& path, const QList<FixtureCard>& cards)
{
    QList<WorkCard> full;
    for (const FixtureCard& card : cards) {
        WorkCard c;
        c.data = card.date;
        c.totDovuto = card.payDue;
        full.append(c);
    }
    return WriteWorkRegister(path, full);
}
