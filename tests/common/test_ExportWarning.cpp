#include <gtest/gtest.h>

#include <QString>

#include "common/ExportGrid.h"

using namespace Qt::Literals::StringLiterals;

// The warnings an export window gives for an archive it cannot hold or did not
// read whole: the two counts grouped in thousands with dots, as an Italian
// reader writes them.

namespace {

struct WarningCase
{
    qint64 archiveCards;
    qint64 cardsTaken;
    const char16_t* counts; // the text between "contiene " and " schede"...
    const char16_t* taken;  // ...and between "solo " and ':'
};

const WarningCase kCases[] = {
    {4'249'287, 1'048'575, u"4.249.287", u"1.048.575"},
    {1'048'576, 999, u"1.048.576", u"999"},
    {123'456, 1'000, u"123.456", u"1.000"},
    {3'000, 2'914, u"3.000", u"2.914"},
    {12, 0, u"12", u"0"},
    {1'099'511'627'776, 65'536, u"1.099.511.627.776", u"65.536"},
};

} // namespace

TEST(ExportWarning, CountsAreGroupedInThousands)
{
    for (const WarningCase& c : kCases) {
        const QString expected = u"Attenzione: l'archivio contiene "_s + QString::fromUtf16(c.counts)
            + u" schede, ma la griglia ne può mostrare solo "_s + QString::fromUtf16(c.taken)
            + u": l'esportazione non è possibile."_s;
        EXPECT_EQ(msgEsportaIncompleta(c.archiveCards, c.cardsTaken), expected) << c.archiveCards;
    }
}

// An archive whose reading stopped: the same grouping, the cards read first.
TEST(ExportWarning, CardsReadAreGroupedInThousandsToo)
{
    for (const WarningCase& c : kCases) {
        const QString expected = u"Attenzione: dell'archivio sono state lette solo "_s + QString::fromUtf16(c.taken)
            + u" schede su "_s + QString::fromUtf16(c.counts) + u": l'esportazione non è possibile."_s;
        EXPECT_EQ(msgEsportaLettaInParte(c.archiveCards, c.cardsTaken), expected) << c.archiveCards;
    }
}
