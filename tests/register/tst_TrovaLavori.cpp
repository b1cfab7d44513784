/*
 * Qt Test cases that drive the search window (TfrmTrovaLavori) as it is opened from the work card
 * frmLavori. Each test writes a register at the fixture's path, opens the search modally through
 * the card's find button, and acts on the window from inside the modal loop through WhileModal.
 * The checks cover the criteria page against the results page, focus and Return/Tab order, the
 * count and summary labels, sorting, printing to the fake printer, notices recorded by the fake
 * message service, and loading a double-clicked line back into the card. init builds a fresh
 * fixture and clears the static LastFindKey before every test, so no test sees another's register
 * or find text.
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

#include "common/Messages.h"
#include "common/PictureButton.h"
#include "platform/Report.h"
#include "register/TfrmLavori.h"
#include "register/TfrmTrovaLavori.h"
#include "support/RegisterBytes.h"
#include "support/StuckSave.h"
#include "support/WindowSetUp.h"

using namespace Qt::Literals::StringLiterals;

class tst_TrovaLavori : public QObject
{
    Q_OBJECT

private:
    // Recreated in init and released in cleanup; it owns the register path and the fakes whose
    // recorded messages and printed PDF path the tests inspect.
    std::unique_ptr<WorkCardSetUp> m_set;
    // Copied from the fixture in init. Some tests turn this path into a directory, and others
    // check that it was never created.
    QString m_path;

    // Runs `action` on the search window while `open` holds it up modally,
    // and closes it if the action left it open.
    static bool whileOpen(const std::function<void()>& open,
                          const std::function<void(TfrmTrovaLavori*)>& action)
    {
        return WhileModal<TfrmTrovaLavori>(frmLavori, open, action);
    }

    // Opens the search the way the user does, then requires that no modal widget is still active.
    // A window left up by the action therefore fails here instead of blocking the next test.
    static void openFromCard(const std::function<void(TfrmTrovaLavori*)>& action)
    {
        QVERIFY(whileOpen([] { QTest::mouseClick(frmLavori->cmdTrova, Qt::LeftButton); }, action));
        QVERIFY(!QApplication::activeModalWidget());
    }

    // QPushButton clicks on release, so the search runs on the second event. Sending the two apart
    // matches the test that checks the wait notice between them.
    static void search(TfrmTrovaLavori* s)
    {
        QTest::mousePress(s->btnCerca, Qt::LeftButton);
        QTest::mouseRelease(s->btnCerca, Qt::LeftButton);
    }

    // As the user does it: the first click selects the line.
    static void doubleClickRow(QListView* list, int row)
    {
        // Centre of the row's rectangle in viewport coordinates, where both clicks land whatever
        // the row height.
        const QPoint at = list->visualRect(ListRow(list, row)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }

private slots:
    void init()
    {
        // A new fixture per test gives a new register path and fresh fakes.
        m_set = std::make_unique<WorkCardSetUp>();
        m_path = m_set->registerPath;
        // LastFindKey is static and outlives window instances, so it is cleared here to keep one
        // test's find text out of the next.
        TfrmTrovaLavori::LastFindKey.clear();
        // The card must be shown and active before its find button can be clicked.
        QVERIFY(ShowActive(frmLavori));
    }

    void cleanup() { m_set.reset(); }

    // The search window is made at start-up among the window set, right after frmCalendario,
    // frmLavIncompleti and frmStampaLavoro in that order. It stays hidden, and its lblMemory shows
    // its own object name until the window is opened from a card.
    void startUpInstanceComesAfterTheIncompleteListAndStaysHidden()
    {
        QStringList names;
        for (QWidget* w : WindowSetInstances())
            names << w->objectName();
        const qsizetype at = names.indexOf(u"frmCalendario"_s);
        QVERIFY(at >= 0);
        QCOMPARE(names.mid(at, 4), (QStringList{u"frmCalendario"_s, u"frmLavIncompleti"_s,
                                                u"frmStampaLavoro"_s, u"frmTrovaLavori"_s}));
        QVERIFY(frmTrovaLavori && !frmTrovaLavori->isVisible());
        QCOMPARE(frmTrovaLavori->lblMemory->text(), u"lblMemory"_s);
    }

    void findButtonLeadsToALoadedCard()
    {
        WorkCard first = SampleCard();
        first.note = "prima";
        WorkCard other = SampleCard();
        other.attivita = "Pulizie";
        other.cognome = "Bianchi";
        other.nome = "Anna";
        WorkCard copy = first; // the same line, saved again later with changes
        copy.daOre = "10";
        copy.note = "seconda";
        copy.incompleto = "S\xEC";
        WorkCard grossi = SampleCard();
        grossi.attivita = "Collaudo";
        grossi.cognome = "Grossi";
        grossi.nome = "Ugo";
        // The surname criterion ROSS matches Rossi (first and copy) and Grossi but not Bianchi, so
        // three of the four records are listed.
        QVERIFY(WriteWorkRegister(m_path, {first, other, copy, grossi}));
        // A leftover find text, which opening the window is expected to clear.
        TfrmTrovaLavori::LastFindKey = u"rimasta"_s;

        openFromCard([](TfrmTrovaLavori* s) {
            QCOMPARE(s->windowTitle(), u" Trova prestazioni lavorative in archivio"_s);
            QVERIFY(s->isModal());
            QCOMPARE(s->parentWidget(), static_cast<QWidget*>(frmLavori));
            QCOMPARE(s->size(), QSize(862, 560));
            // From the work card lblMemory reads "lavori", the word a double-click needs before it
            // loads the card.
            QCOMPARE(s->lblMemory->text(), u"lavori"_s);
            QVERIFY(TfrmTrovaLavori::LastFindKey.isEmpty());
            QVERIFY(s->panAvvio->isVisible());
            QVERIFY(!s->panContainer->isVisible());
            QVERIFY(!s->lblAttendere->isVisible());
            // Focus may arrive only once the event loop has run, hence QTRY.
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(s->txtData));
            // The effData frame marks the focused criterion; the Return test checks that only the
            // focused field's frame shows.
            QVERIFY(s->findChild<QWidget*>(u"effData"_s)->isVisible());

            // Typed as is: no case rule, no trimming.
            QTest::keyClicks(s->txtCognome, u"ROSS"_s);
            QCOMPARE(s->txtCognome->text(), u"ROSS"_s);
            // Between press and release the wait notice is already up, before the scan has run.
            QTest::mousePress(s->btnCerca, Qt::LeftButton);
            QVERIFY(s->lblAttendere->isVisible());
            QTest::mouseRelease(s->btnCerca, Qt::LeftButton);

            // lblConta counts the filled criteria: one here, and zero where only blanks were
            // typed.
            QCOMPARE(s->lblConta->text(), u"1"_s);
            QCOMPARE(s->lblTrovate->text(), u"Il presente riepilogo contiene 3 schede."_s);
            QVERIFY(s->panContainer->isVisible());
            QVERIFY(!s->panAvvio->isVisible());
            QVERIFY(!s->lblAttendere->isVisible());
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(s->txtTrova));
            const QStringList lines = ListTexts(s->lstRecords);
            QCOMPARE(lines.size(), 3);
            // Lines sort by activity, Collaudo before Montaggio. The two Rossi records give
            // identical text and both stay listed.
            QVERIFY(lines[0].startsWith(u"Collaudo "_s));
            QCOMPARE(lines[1], lines[2]);
            QVERIFY(lines[1].startsWith(u"Montaggio "_s));
            QVERIFY(lines[1].contains(u"Rossi Mario"_s));

            // Find-next by keyboard: Return to the button, Return to press it.
            QTest::keyClicks(s->txtTrova, u"MARIO"_s);
            QTest::keyClick(s->txtTrova, Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(s->btnTrova));
            QTest::keyClick(s->btnTrova, Qt::Key_Return);
            QCOMPARE(ListSelection(s->lstRecords).value(0), ListRow(s->lstRecords, 1));
            QCOMPARE(TfrmTrovaLavori::LastFindKey, u"mario"_s);

            // The double-click closes the window and empties its list; which record was loaded is
            // checked on the card after the modal loop ends.
            doubleClickRow(s->lstRecords, 1);
            QVERIFY(!s->isVisible());
            QCOMPARE(ListCount(s->lstRecords), 0);
        });

        // Both records give the line: the later one stays on the card.
        QCOMPARE(frmLavori->lblPosizione->text(), u"3"_s);
        QCOMPARE(frmLavori->txtAttivita->text(), u"Montaggio"_s);
        QCOMPARE(frmLavori->txtCognome->text(), u"Rossi"_s);
        QCOMPARE(frmLavori->txtNote->text(), u"seconda"_s);
        QCOMPARE(frmLavori->txtDaOre->currentText(), u"10"_s);
        // Set from copy's incompleto field.
        QVERIFY(frmLavori->chkIncompleto->isChecked());
        QVERIFY(m_set->fakes.messages.shown.isEmpty());
        // Still exactly four records: picking a line reads the register and writes nothing.
        QCOMPARE(QFile(m_path).size(), 4 * kWorkRecordSize);
    }

    void returnWalksTheCriteriaAndTheHighlightFollows()
    {
        openFromCard([](TfrmTrovaLavori* s) {
            // The chain ends on txtData again, so the last Return is checked to wrap focus back to
            // the first criterion.
            const QLineEdit* chain[] = {s->txtData, s->txtLuogo, s->txtAttivita, s->txtPostazione,
                                        s->txtCognome, s->txtNome, s->txtCodFisc, s->txtMansione,
                                        s->txtCodiceProg, s->txtNote, s->txtData};
            for (std::size_t i = 0; i + 1 < std::size(chain); ++i) {
                QTRY_COMPARE(QApplication::focusWidget(), static_cast<const QWidget*>(chain[i]));
                for (const QLineEdit* field : chain) {
                    // Frame name is "eff" plus the field name minus its first three characters, so
                    // txtData gives effData.
                    const QString eff = u"eff"_s + field->objectName().mid(3);
                    QCOMPARE(s->findChild<QWidget*>(eff)->isVisible(), field == chain[i]);
                }
                // Return goes to whichever widget holds focus, so a field that failed to pass
                // focus on is caught by the next comparison.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            }
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(s->txtData));
            // Return never closes the window nor starts the search.
            QVERIFY(s->isVisible());
            QVERIFY(s->panAvvio->isVisible());
            // Tab leaves the last criterion for the search button.
            s->txtNote->setFocus();
            // Tab from txtNote reaches btnCerca, whereas Return wraps round to txtData.
            QTest::keyClick(s->txtNote, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(s->btnCerca));
            QCOMPARE(s->findChild<QLabel*>(u"lblCodiceProg"_s)->text(), u"Codice identificativo progetto:"_s);
            QCOMPARE(s->findChild<QLabel*>(u"lblData"_s)->text(), u"Data prestazione (gg/mm/aaaa):"_s);
            QTest::mouseClick(s->btnAnnulla, Qt::LeftButton);
            QVERIFY(!s->isVisible());
        });
        QVERIFY(!QFile::exists(m_path)); // closing without a search opens nothing
    }

    void everyCardWithoutCriteriaSortedAndPrinted()
    {
        WorkCard zeta = SampleCard();
        zeta.attivita = "zappatura";
        WorkCard alfa = SampleCard();
        alfa.attivita = "Aratura";
        WorkCard accent = SampleCard();
        accent.attivita = "\xC0ncora"; // above every ASCII letter
        QVERIFY(WriteWorkRegister(m_path, {zeta, accent, alfa}));
        openFromCard([](TfrmTrovaLavori* s) {
            s->txtNote->setText(u"   "_s); // blanks only: no criterion
            search(s);
            QCOMPARE(s->lblConta->text(), u"0"_s);
            QCOMPARE(s->lblTrovate->text(), u"Il presente riepilogo contiene 3 schede."_s);
            const QStringList lines = ListTexts(s->lstRecords);
            QCOMPARE(lines.size(), 3);
            // Aratura, then zappatura, then Àncora: the order agrees with comparing character
            // codes, with no case or accent folding.
            QVERIFY(lines[0].startsWith(u"Aratura"_s));
            QVERIFY(lines[1].startsWith(u"zappatura"_s));
            QVERIFY(lines[2].startsWith(u"Àncora"_s));

            // The report's txtRiepilogo memo receives exactly the listed lines, in order.
            QTest::mouseClick(s->btnStampa, Qt::LeftButton);
            QCOMPARE(s->frxReport->findMemo(u"txtTitolo"_s)->text(), u"Riepilogo prestazioni lavorative"_s);
            QCOMPARE(s->frxReport->findMemo(u"txtRiepilogo"_s)->lines(), lines);
            QTest::mouseClick(s->btnChiudi, Qt::LeftButton);
            QVERIFY(!s->isVisible());
        });
        // The fake printer's PDF has content once the window has closed.
        QVERIFY(QFileInfo(m_set->fakes.printing.pdfPath).size() > 0);
        // Closing with btnChiudi loads nothing onto the card.
        QVERIFY(frmLavori->lblPosizione->text().isEmpty());
    }

    // A directory at the register path exists but cannot be read. The search gives a single
    // Notice, stays on the criteria page with the wait notice still up, and lblConta already
    // counts the criterion.
    void searchFailureLeavesTheCriteriaUp()
    {
        // A register that exists but cannot be opened.
        QVERIFY(QDir().mkdir(m_path));
        openFromCard([this](TfrmTrovaLavori* s) {
            QTest::keyClicks(s->txtCognome, u"rossi"_s);
            search(s);
            QCOMPARE(m_set->fakes.messages.shown.size(), 1);
            QCOMPARE(int(m_set->fakes.messages.shown[0].kind), int(MessageKind::Notice));
            QCOMPARE(m_set->fakes.messages.shown[0].text, ArchiveErrorText);
            QVERIFY(s->panAvvio->isVisible());
            QVERIFY(s->lblAttendere->isVisible());
            QVERIFY(!s->panContainer->isVisible());
            QCOMPARE(s->lblConta->text(), u"1"_s);
        });
        // The failed search leaves the directory as it was.
        QVERIFY(QFileInfo(m_path).isDir());
    }

    // Another program's save stuck on a card: the search gives the error
    // notice as for any register it cannot read, and keeps the criteria page;
    // a pick that meets the card says it stopped as the window closes.
    void cardHeldByAnotherProgramStopsSearchAndPickAndSaysSo_data() { StuckCardRows(); }

    void cardHeldByAnotherProgramStopsSearchAndPickAndSaysSo()
    {
        QFETCH(int, held);
        // kStuckFileCards copies of the sample card.
        QVERIFY(WriteWorkRegister(m_path, QList<WorkCard>(kStuckFileCards, SampleCard())));
        {
            // The hold lasts only for this block; its destructor lets go before the second
            // opening.
            const StuckSave save(m_path, held, kWorkRecordSize);
            QVERIFY(save.held());
            openFromCard([](TfrmTrovaLavori* s) {
                search(s);
                QVERIFY(s->panAvvio->isVisible());
                QVERIFY(!s->panContainer->isVisible());
            });
        }
        // The held search gave exactly one notice.
        QCOMPARE(m_set->fakes.messages.notices(), QStringList{ArchiveErrorText});

        // With the hold released, the search lists every card.
        openFromCard([&](TfrmTrovaLavori* s) {
            search(s);
            QCOMPARE(ListCount(s->lstRecords), kStuckFileCards);
            PickFirstLineWhileHeld(s, m_path, held, kWorkRecordSize);
            QVERIFY(!s->isVisible());
        });
        QCOMPARE(m_set->fakes.messages.notices(), (QStringList{ArchiveErrorText, kReadingStopped}));
    }

    // Cerca pressed from the keyboard has no mouse press, yet the notice
    // shows as the scan starts (and, the scan failing, stays up).
    void keyboardCercaShowsTheWaitNotice()
    {
        // Same unreadable directory as above, so the scan fails and the notice is still up when
        // checked.
        QVERIFY(QDir().mkdir(m_path));
        openFromCard([](TfrmTrovaLavori* s) {
            s->btnCerca->setFocus();
            // Space on a focused QPushButton clicks it without any mouse press.
            QTest::keyClick(s->btnCerca, Qt::Key_Space);
            QVERIFY(s->lblAttendere->isVisible());
        });
    }

    // The card loads only where lblMemory, once trimmed, reads "lavori" and the double-click lands
    // on a line. Another word, no word, or a click on empty space leaves the card blank.
    void pickLoadsOnlyForTheWorkCardAndOnlyAPickedLine_data()
    {
        QTest::addColumn<bool>("setWord");
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("onLine");
        QTest::addColumn<bool>("loads");
        QTest::newRow("work card, line") << true << u"lavori"_s << true << true;
        QTest::newRow("word compared trimmed") << true << u" lavori "_s << true << true;
        QTest::newRow("work card, empty space") << true << u"lavori"_s << false << false;
        QTest::newRow("other word") << true << u"istruttori"_s << true << false;
        QTest::newRow("no word") << false << QString() << true << false;
    }

    void pickLoadsOnlyForTheWorkCardAndOnlyAPickedLine()
    {
        QFETCH(bool, setWord);
        QFETCH(QString, word);
        QFETCH(bool, onLine);
        QFETCH(bool, loads);
        QVERIFY(WriteWorkRegister(m_path, {SampleCard()}));
        // Built directly, so lblMemory keeps what the row sets, or its object name where setWord
        // is false.
        TfrmTrovaLavori window(frmLavori);
        if (setWord)
            window.lblMemory->setText(word);
        QVERIFY(whileOpen([&window] { window.exec(); }, [onLine](TfrmTrovaLavori* s) {
            search(s);
            QCOMPARE(ListCount(s->lstRecords), 1);
            if (onLine)
                doubleClickRow(s->lstRecords, 0);
            else
                QTest::mouseDClick(s->lstRecords->viewport(), Qt::LeftButton, {},
                                   QPoint(20, s->lstRecords->viewport()->height() - 10));
            // The window closes on this double-click whether or not the card loads.
            QVERIFY(!s->isVisible());
        }));
        QCOMPARE(frmLavori->lblPosizione->text(), loads ? u"1"_s : QString());
        QCOMPARE(frmLavori->txtCognome->text(), loads ? u"Rossi"_s : QString());
    }

    void yearWithoutARegisterListsNothingAndCountsZero()
    {
        openFromCard([this](TfrmTrovaLavori* s) {
            // Before any search the label reads "elenco" with a count of 0; after one it reads
            // "riepilogo".
            QCOMPARE(s->lblTrovate->text(), u"Il presente elenco contiene 0 schede."_s);
            QTest::keyClicks(s->txtData, u"03/2014"_s);
            search(s);
            // Searching a year with no register creates the register as an empty file, without any
            // message.
            QVERIFY(QFileInfo(m_path).isFile());
            QCOMPARE(QFileInfo(m_path).size(), 0);
            QVERIFY(m_set->fakes.messages.shown.isEmpty());
            QCOMPARE(ListCount(s->lstRecords), 0);
            QCOMPARE(s->lblTrovate->text(), u"Il presente riepilogo contiene 0 schede."_s);
            QVERIFY(s->panContainer->isVisible());
            QVERIFY(!s->panAvvio->isVisible());
            // Find on an empty list only shows this Notice.
            QTest::mouseClick(s->btnTrova, Qt::LeftButton);
            QCOMPARE(m_set->fakes.messages.shown.size(), 1);
            QCOMPARE(int(m_set->fakes.messages.shown[0].kind), int(MessageKind::Notice));
            QCOMPARE(m_set->fakes.messages.shown[0].text,
                     u"Ricerca non applicabile: la lista non contiene nessuna voce."_s);
            // The empty list still prints: title and footer on one page.
            QTest::mouseClick(s->btnStampa, Qt::LeftButton);
            // The summary memo collapses to zero height, the band keeps its fixed height, and
            // printing adds no message.
            QCOMPARE(s->frxReport->findMemo(u"txtRiepilogo"_s)->height, 0.0);
            QCOMPARE(s->frxReport->findBand(u"MasterData"_s)->height, 10.0);
            QCOMPARE(m_set->fakes.messages.shown.size(), 1);
        });
        QVERIFY(QFileInfo(m_set->fakes.printing.pdfPath).size() > 0);
    }
};

// Creates the QApplication the widgets need and runs each private slot as a test, with init and
// cleanup around it.
QTEST_MAIN(tst_TrovaLavori)
#include "tst_TrovaLavori.moc"
