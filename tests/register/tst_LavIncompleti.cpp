/*
 * Drives the unfinished-works list window from the work card's button through Qt Test, checking
 * what the list shows, prints and loads back into the card. Each test gets a fresh WorkCardSetUp
 * in init, which supplies the register path and the fake message services, and the list's static
 * search key is emptied. Every window is opened and closed through openFromCard, whose action runs
 * while the list is the modal window. Each register is written as a whole file of work cards
 * before the window opens. After the window closes, the card's fields, the messages shown and the
 * file size tell what the pick did.
 */
#include <functional>
#include <memory>

#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

#include "common/PictureButton.h"
#include "platform/Report.h"
#include "register/TfrmLavIncompleti.h"
#include "register/TfrmLavori.h"
#include "support/RegisterBytes.h"
#include "support/StuckSave.h"
#include "support/WindowSetUp.h"

using namespace Qt::Literals::StringLiterals;

// QTEST_MAIN below runs each private slot of this class in declaration order, with init before it
// and cleanup after it.
class tst_LavIncompleti : public QObject
{
    Q_OBJECT

private:
    // Built in init and destroyed in cleanup, so no test sees another test's register or recorded
    // messages.
    std::unique_ptr<WorkCardSetUp> m_set;
    // Copied from the setup's register path, which is where every test reads and writes the work
    // register.
    QString m_path;

    // Opens the list from the work card's button, runs `action` on it while it
    // is up, and closes it if the action left it open.
    static void openFromCard(const std::function<void(TfrmLavIncompleti*)>& action)
    {
        // QVERIFY in this static helper returns only from the helper, so a failure here is
        // recorded but the calling test's later checks still run.
        QVERIFY(WhileModal<TfrmLavIncompleti>(
            frmLavori, [] { QTest::mouseClick(frmLavori->cmdIncompleti, Qt::LeftButton); }, action));
        // No modal window may remain once the action has run and the list has closed.
        QVERIFY(!QApplication::activeModalWidget());
    }

private slots:
    void init()
    {
        m_set = std::make_unique<WorkCardSetUp>();
        m_path = m_set->registerPath;
        // LastFindKey is static and outlives each window, so emptying it stops one test's search
        // text from reaching the next test.
        TfrmLavIncompleti::LastFindKey.clear();
        QVERIFY(ShowActive(frmLavori));
    }

    void cleanup() { m_set.reset(); }

    void listsTheUnfinishedCardsAndLoadsTheOnePicked()
    {
        WorkCard unfinished = SampleCard();
        unfinished.note = "da finire";
        unfinished.incompleto = "S\xEC";
        WorkCard done = SampleCard();
        done.attivita = "Pulizie";
        // Copied from the unfinished card, so it is also listed, but under another activity and
        // surname.
        WorkCard other = unfinished;
        other.attivita = "Collaudo";
        other.cognome = "Verdi";
        // The second shift of the same day, duplicated from the first and
        // completed: its line is the unfinished one's.
        WorkCard completed = unfinished;
        completed.daOre = "14";
        completed.note = "finito";
        completed.incompleto = "No";
        // The list below has only two lines, so done and completed are left out of it.
        QVERIFY(WriteWorkRegister(m_path, {unfinished, done, other, completed}));
        // A leftover search key, which the opening of the window must clear.
        TfrmLavIncompleti::LastFindKey = u"rimasta"_s;

        openFromCard([](TfrmLavIncompleti* w) {
            QCOMPARE(w->windowTitle(), u" Riepilogo lavori incompleti"_s);
            QVERIFY(w->isModal());
            QCOMPARE(w->parentWidget(), static_cast<QWidget*>(frmLavori));
            QCOMPARE(w->size(), QSize(862, 560));
            QVERIFY(w->panContainer->isVisible());
            QVERIFY(!w->findChild<QLabel*>(u"lblTrovate"_s));
            QVERIFY(!w->findChild<QLabel*>(u"lblMemory"_s));
            QCOMPARE(w->lblRigo03->text(), u"Per richiamare i dati di una scheda, selezionarla con un doppio clic."_s);
            QVERIFY(TfrmLavIncompleti::LastFindKey.isEmpty());
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtTrova));

            const QStringList lines = ListTexts(w->lstRecords);
            QCOMPARE(lines.size(), 2);
            // Collaudo comes first although it was written after the Montaggio card, so the lines
            // are not in file order.
            QVERIFY(lines[0].startsWith(u"Collaudo "_s));
            QVERIFY(lines[1].startsWith(u"Montaggio "_s));

            // Printing fills the report's summary memo with exactly the lines on the list.
            QTest::mouseClick(w->btnStampa, Qt::LeftButton);
            QCOMPARE(w->frxReport->findMemo(u"txtTitolo"_s)->text(), u"Riepilogo lavori incompleti"_s);
            QCOMPARE(w->frxReport->findMemo(u"txtRiepilogo"_s)->lines(), lines);

            // Row 1 is the Montaggio line, which belongs to the unfinished card stored first.
            const QPoint at = w->lstRecords->visualRect(ListRow(w->lstRecords, 1)).center();
            QTest::mouseClick(w->lstRecords->viewport(), Qt::LeftButton, {}, at);
            // The double click loads that card into the work card, closes the window and empties
            // the list.
            QTest::mouseDClick(w->lstRecords->viewport(), Qt::LeftButton, {}, at);
            QVERIFY(!w->isVisible());
            QCOMPARE(ListCount(w->lstRecords), 0);
        });

        // The unfinished card that was listed, not its completed copy.
        QCOMPARE(frmLavori->lblPosizione->text(), u"1"_s);
        // The note and the start hour 08 tell it apart from the completed copy, which starts at 14
        // and whose note is finito.
        QCOMPARE(frmLavori->txtNote->text(), u"da finire"_s);
        QCOMPARE(frmLavori->txtDaOre->currentText(), u"08"_s);
        QVERIFY(frmLavori->chkIncompleto->isChecked());
        QVERIFY(m_set->fakes.messages.shown.isEmpty());
        // Still four records, so neither listing nor picking wrote to the register.
        QCOMPARE(QFile(m_path).size(), 4 * kWorkRecordSize);
    }

    void yearWithoutARegisterGivesAnEmptyList()
    {
        openFromCard([this](TfrmLavIncompleti* w) {
            QCOMPARE(ListCount(w->lstRecords), 0);
            // Opening the list when there is no register creates the register as an empty file.
            QVERIFY(QFileInfo(m_path).isFile());
            QCOMPARE(QFileInfo(m_path).size(), 0);
            QTest::keyClicks(w->txtTrova, u"rossi"_s);
            QTest::mouseClick(w->btnTrova, Qt::LeftButton);
            QCOMPARE(m_set->fakes.messages.lastText(),
                     u"Ricerca non applicabile: la lista non contiene nessuna voce."_s);
            // Nothing picked: the window closes having loaded nothing.
            QTest::mouseDClick(w->lstRecords->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
            QVERIFY(!w->isVisible());
        });
        QVERIFY(frmLavori->lblPosizione->text().isEmpty());
        // The search notice is the only message.
        QCOMPARE(m_set->fakes.messages.shown.size(), 1);
    }

    void registerThatCannotBeOpenedGivesAnEmptyListAndSaysSo()
    {
        // A directory at the register path means the register cannot be opened as a file.
        QVERIFY(QDir().mkdir(m_path));
        openFromCard([](TfrmLavIncompleti* w) {
            QCOMPARE(ListCount(w->lstRecords), 0);
            QTest::mouseClick(w->btnChiudi, Qt::LeftButton);
            QVERIFY(!w->isVisible());
        });
        // The failed read gives a single stopped-reading notice, and the directory is left in
        // place.
        QCOMPARE(m_set->fakes.messages.notices(), QStringList{kReadingStopped});
        QVERIFY(QFileInfo(m_path).isDir());
    }

    // Another program's save stuck on a card: the list shows what was read
    // before it and says it is not all; a pick that meets the card says so as
    // the window closes.
    void cardHeldByAnotherProgramStopsListAndPickAndSaysSo_data() { StuckCardRows(); }

    void cardHeldByAnotherProgramStopsListAndPickAndSaysSo()
    {
        // held is the index of the card whose save stays stuck, with one value for each data row.
        QFETCH(int, held);
        WorkCard unfinished = SampleCard();
        unfinished.incompleto = "S\xEC";
        // kStuckFileCards copies of one unfinished card, so each record gives one line on the
        // list.
        QVERIFY(WriteWorkRegister(m_path, QList<WorkCard>(kStuckFileCards, unfinished)));

        openFromCard([&](TfrmLavIncompleti* w) {
            QCOMPARE(ListCount(w->lstRecords), kStuckFileCards);
            // Nothing was held while the list was read, so every card is listed. The pick then
            // meets the held card and closes the window with the notice.
            PickFirstLineWhileHeld(w, m_path, held, kWorkRecordSize);
            QVERIFY(!w->isVisible());
        });
        QCOMPARE(m_set->fakes.messages.notices(), QStringList{kReadingStopped});

        // This time the save is held before the list opens, so reading stops at the held card,
        // fewer lines are listed and a second notice is added.
        const StuckSave save(m_path, held, kWorkRecordSize);
        QVERIFY(save.held());
        openFromCard([](TfrmLavIncompleti* w) { QVERIFY(ListCount(w->lstRecords) < kStuckFileCards); });
        QCOMPARE(m_set->fakes.messages.notices(), (QStringList{kReadingStopped, kReadingStopped}));
    }
};

// Expands to a main that creates the application object and runs the test class.
QTEST_MAIN(tst_LavIncompleti)
#include "tst_LavIncompleti.moc"
