#pragma once

#include <chrono>

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTest>

#include "common/FileLock.h"
#include "support/HeldLock.h"
#include "support/ListPicking.h"

// Another program stopped in the middle of a save (suspended, asleep, a
// network client whose lock outlives it), as the windows that read whole
// files meet it.

// Another program's save of card `index` (0-based) that does not end while
// this lives, with the wait cut short meanwhile.
class StuckSave
{
public:
    StuckSave(const QString& path, int index, int recordSize)
        : m_lock(path, Holder::OtherProgram, SaveUnderWay(index, recordSize))
    {
    }

    bool held() const { return m_lock.held(); }

private:
    ShortLockWait m_wait;
    HeldLock m_lock;
};

// Picks the first line of a list window as the user does, while another
// program's save is stuck on card `held` of the file at `path`.
inline void PickFirstLineWhileHeld(QWidget* window, const QString& path, int held, int recordSize)
{
    const StuckSave save(path, held, recordSize);
    QVERIFY(save.held());
    DoubleClickLine(window, 0);
}

// What a window says when its reading stopped before the end of the file,
// written out here so that the program's text is checked from outside.
inline const QString kReadingStopped = QStringLiteral("Attenzione: il file di archivio non risulta accessibile.");

// The files these tests read hold this many cards: more than one block of
// reading, so that with the last card held the first ones are still read.
constexpr int kStuckFileCards = 200;

// The table of the card held: card 1, which stops reading before anything is
// read, and the last one, which stops it after most of the file.
inline void StuckCardRows()
{
    QTest::addColumn<int>("held");
    QTest::newRow("card 1 held") << 0;
    QTest::newRow("last card held") << kStuckFileCards - 1;
}

// The ways an export window may find the archive not read whole, and the
// warning each gives, as a pattern of the whole text: a folder where the
// archive should be (`held` -1), or another program's save stuck on card 1 or
// on the last card of kStuckFileCards.
inline void UnreadArchiveRows()
{
    static_assert(kStuckFileCards == 200, "the patterns below count 200 cards");
    QTest::addColumn<int>("held");
    QTest::addColumn<QString>("warning");
    QTest::newRow("archive not opened")
        << -1
        << QStringLiteral("Attenzione: il file di archivio non risulta accessibile: "
                          "l'esportazione non è possibile\\.");
    QTest::newRow("card 1 held")
        << 0
        << QStringLiteral("Attenzione: dell'archivio sono state lette solo 0 schede su 200: "
                          "l'esportazione non è possibile\\.");
    // Fewer than the 200 cards, however many the blocks before the last held.
    QTest::newRow("last card held")
        << kStuckFileCards - 1
        << QStringLiteral("Attenzione: dell'archivio sono state lette solo (1\\d\\d|[1-9]?\\d) schede su 200: "
                          "l'esportazione non è possibile\\.");
}

// Whether the messages shown are one notice matching `warning` (a pattern of
// the whole text) and the very same notice again.
inline bool WarnedTwice(const QStringList& notices, const QString& warning)
{
    return notices.size() == 2 && notices[0] == notices[1]
        && QRegularExpression(QRegularExpression::anchoredPattern(warning)).match(notices[0]).hasMatch();
}
