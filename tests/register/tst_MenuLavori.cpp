/*
 * Tests the window where a year is chosen before the work card opens. Each test builds a fresh
 * WindowSetUp and then shows this window the way the main menu's entry does. Each showing puts the
 * fake clock's year in the box, sets the memory label to "avvio" and gives the box focus. A
 * four-digit ASCII year then opens the card on "<year>.lav" in the program folder without creating
 * any file. Any other text gets one warning and the window stays up. The tests also cover key
 * filtering, closing back to the main menu, and restoring from minimised.
 */
#include <memory>

#include <QtTest>

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "register/TfrmLavori.h"
#include "register/TfrmMenuLavori.h"
#include "register/WorkRecord.h"
#include "shell/TfrmAvvio.h"
#include "support/WindowSetUp.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Counts the show events the window system sends by itself (a restore).
class SpontaneousShows final : public QObject
{
public:
    // Raised only for Show events the window system sends by itself, not for ones caused by a call
    // to show().
    int count = 0;

protected:
    // Always returns false, so the window still gets every event; the filter only counts.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show && event->spontaneous())
            ++count;
        return false;
    }
};

} // namespace

class tst_MenuLavori : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<WindowSetUp> m_set;

    // Each helper looks its widget up by object name on every call, so a renamed widget makes it
    // return null.
    static QLineEdit* year() { return frmMenuLavori->findChild<QLineEdit*>(u"txtAnnoPreventivi"_s); }
    static QPushButton* apri() { return frmMenuLavori->findChild<QPushButton*>(u"btnApriPreventivi"_s); }
    static QLabel* memory() { return frmMenuLavori->findChild<QLabel*>(u"lblMemory"_s); }
    static QLabel* cardFile() { return frmLavori->findChild<QLabel*>(u"lblFile"_s); }

    // What is in the program folder, plus a register that a year such as
    // "../x" would have put beside it.
    QStringList filesAround() const
    {
        // Hidden entries are listed too, so a dot-file left behind also makes the comparison with
        // an empty list fail.
        QStringList found = QDir(m_set->folder.path())
                                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        // entryList sees only the folder itself, so the file that the "../x" row would create one
        // level up is checked for separately.
        if (QFileInfo::exists(m_set->folder.file(u"../x.lav"_s)))
            found << u"../x.lav"_s;
        return found;
    }

    // As the main menu's work register entry does it.
    static void openFromMainMenu()
    {
        // Hides the main window first, then shows this one and makes it active; init's
        // qWaitForWindowActive depends on that last step.
        frmAvvio->hide();
        frmMenuLavori->show();
        QApplication::setActiveWindow(frmMenuLavori);
    }

    static void clearYearByKeys()
    {
        year()->setFocus();
        // end(false) moves the cursor to the end without selecting, so four Backspaces erase a
        // four-digit default; the comparison below catches any longer default.
        year()->end(false);
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(year(), Qt::Key_Backspace);
        QCOMPARE(year()->text(), QString());
    }

private slots:
    void init()
    {
        // A new set-up for every test, released again in cleanup, so no fake clock or message list
        // carries over.
        m_set = std::make_unique<WindowSetUp>();
        openFromMainMenu();
        QVERIFY(QTest::qWaitForWindowActive(frmMenuLavori));
    }

    void cleanup() { m_set.reset(); }

    void everyShowingStartsOnTheCurrentYearBackToTheMainMenu()
    {
        QCOMPARE(frmMenuLavori->windowTitle(), u" Quirendola - Registrazione lavori"_s);
        QCOMPARE(year()->text(), u"2024"_s);
        QCOMPARE(memory()->text(), u"avvio"_s);
        // QTRY_COMPARE because focus reaches the box only once the event loop has run.
        QTRY_COMPARE(QApplication::focusWidget(), year());

        // A year opened earlier leaves no trace on the next visit.
        year()->setText(u"1999"_s);
        QTest::mouseClick(apri(), Qt::LeftButton);
        QVERIFY(frmLavori->isVisible());
        QCOMPARE(memory()->text(), u"lavori"_s);
        frmLavori->hide();
        // The clock moves before the second showing, so the new year in the box proves the year is
        // read at each showing, not once.
        m_set->fakes.clock.when = QDateTime(QDate(2031, 1, 2), QTime(8, 0));
        openFromMainMenu();
        QCOMPARE(year()->text(), u"2031"_s);
        QCOMPARE(memory()->text(), u"avvio"_s);
        QTRY_COMPARE(QApplication::focusWidget(), year());
    }

    void aFourDigitYearOpensTheWorkCard_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("2024") << u"2024"_s;
        // "0000" opens the card: only the count and kind of characters is checked, not the year's
        // range.
        QTest::newRow("0000") << u"0000"_s;
        QTest::newRow("1987") << u"1987"_s;
    }

    void aFourDigitYearOpensTheWorkCard()
    {
        QFETCH(QString, typed);
        clearYearByKeys();
        QTest::keyClicks(year(), typed);
        QTest::mouseClick(apri(), Qt::LeftButton);

        QVERIFY(m_set->fakes.messages.shown.isEmpty());
        // The card's file label shows the full path: program folder plus the typed year plus
        // ".lav".
        QCOMPARE(cardFile()->text(), m_set->folder.file(typed + u".lav"_s));
        QCOMPARE(frmLavori->windowTitle(), u" Quirendola - Registrazione lavori anno "_s + typed);
        QVERIFY(frmLavori->isVisible());
        QVERIFY(!frmMenuLavori->isVisible());
        QVERIFY(!frmAvvio->isVisible());
        // The year window's own caption never changes.
        QCOMPARE(frmMenuLavori->windowTitle(), u" Quirendola - Registrazione lavori"_s);
        // Opening the year creates nothing: the card's first file action does.
        QCOMPARE(filesAround(), QStringList());
    }

    // Texts that reach the box other than by typing (pasted, or left by the
    // program) must not become part of a file name.
    void aYearThatIsNotFourDigitsIsRefused_data()
    {
        // Each row is set with setText, which skips the key filter, so only the check made when
        // opening stops it.
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("three digits") << u"202"_s;
        QTest::newRow("leading blank") << u" 202"_s;
        QTest::newRow("trailing blank") << u"202 "_s;
        QTest::newRow("parent folder") << u"../x"_s;
        QTest::newRow("absolute path") << u"/tmp"_s;
        QTest::newRow("letter") << u"20a4"_s;
        // Full-width and Arabic-Indic digits are digits in Unicode, yet they are refused; only
        // ASCII 0 to 9 count.
        QTest::newRow("full-width digits") << u"２０２４"_s;
        QTest::newRow("arabic-indic digits") << u"٢٠٢٤"_s;
    }

    void aYearThatIsNotFourDigitsIsRefused()
    {
        QFETCH(QString, text);
        const QString cardCaption = frmLavori->windowTitle();
        year()->setText(text);
        QTest::mouseClick(apri(), Qt::LeftButton);

        // Exactly one box, and it is a warning, not an error.
        QCOMPARE(m_set->fakes.messages.shown.size(), 1);
        QCOMPARE(m_set->fakes.messages.shown.first().kind, MessageKind::Warning);
        QCOMPARE(m_set->fakes.messages.lastText(),
                 u"Attenzione: indicare l'anno solare utilizzando quattro cifre."_s);
        QCOMPARE(cardFile()->text(), QString());
        QCOMPARE(frmLavori->windowTitle(), cardCaption);
        QVERIFY(!frmLavori->isVisible());
        QVERIFY(frmMenuLavori->isVisible());
        // A refused year leaves the memory label on "avvio", while an accepted one sets it to
        // "lavori".
        QCOMPARE(memory()->text(), u"avvio"_s);
        QTRY_COMPARE(QApplication::focusWidget(), year());
        QCOMPARE(filesAround(), QStringList());
    }

    void theYearBoxTakesDigitsAndEditingKeysOnly()
    {
        year()->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), year());
        year()->end(false);
        QTest::keyClick(year(), Qt::Key_Backspace);
        QTest::keyClick(year(), Qt::Key_Backspace);
        QCOMPARE(year()->text(), u"20"_s);
        // Letters, blank, dot, dash and slash are all dropped. Home, Up and Ctrl+V are swallowed
        // too, which is why the cursor is still at 2 after Home.
        QTest::keyClicks(year(), u"a .-/"_s);
        QTest::keyClick(year(), Qt::Key_Home);
        QTest::keyClick(year(), Qt::Key_Up);
        QTest::keyClick(year(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(year()->text(), u"20"_s);
        QCOMPARE(year()->cursorPosition(), 2);
        QTest::keyClicks(year(), u"19"_s);
        QTest::keyClick(year(), u'7'); // a fifth character does not fit
        QCOMPARE(year()->text(), u"2019"_s);
        QTest::keyClick(year(), Qt::Key_Left);
        QTest::keyClick(year(), Qt::Key_Left);
        // Two Lefts from the end put the cursor before the "1" of "2019"; Delete leaves "209", and
        // "3" gives "2039".
        QTest::keyClick(year(), Qt::Key_Delete);
        QTest::keyClick(year(), u'3');
        QCOMPARE(year()->text(), u"2039"_s);

        // Return moves on to "Apri" only; a second Return presses it.
        QTest::keyClick(year(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), apri());
        QVERIFY(frmMenuLavori->isVisible());
        QVERIFY(!frmLavori->isVisible());
        // The second Return goes to the button, which now has focus, and opens the card on 2039.
        QTest::keyClick(apri(), Qt::Key_Return);
        QVERIFY(frmLavori->isVisible());
        QCOMPARE(frmLavori->windowTitle(), u" Quirendola - Registrazione lavori anno 2039"_s);
        QVERIFY(m_set->fakes.messages.shown.isEmpty());
    }

    void closingWithoutOpeningAYearReturnsToTheMainMenu_data()
    {
        QTest::addColumn<bool>("byExitPicture");
        QTest::addColumn<bool>("afterFailedCheck");
        QTest::newRow("exit picture") << true << false;
        QTest::newRow("window manager") << false << false;
        QTest::newRow("exit picture after a refused year") << true << true;
        QTest::newRow("window manager after a refused year") << false << true;
    }

    void closingWithoutOpeningAYearReturnsToTheMainMenu()
    {
        QFETCH(bool, byExitPicture);
        QFETCH(bool, afterFailedCheck);
        // A year refused first ("24", one warning) must not stop either way of closing from going
        // back to the main menu.
        if (afterFailedCheck) {
            year()->setText(u"24"_s);
            QTest::mouseClick(apri(), Qt::LeftButton);
            QCOMPARE(m_set->fakes.messages.shown.size(), 1);
        }
        if (byExitPicture)
            QTest::mouseClick(frmMenuLavori->findChild<QWidget*>(u"imgEsci"_s), Qt::LeftButton);
        else
            frmMenuLavori->close();

        QVERIFY(frmAvvio->isVisible());
        QVERIFY(!frmMenuLavori->isVisible());
        QVERIFY(!frmLavori->isVisible());
        // No year was opened, so the card never got a file.
        QCOMPARE(cardFile()->text(), QString());
    }

    void restoringFromMinimisedKeepsWhatWasTyped()
    {
        clearYearByKeys();
        QTest::keyClicks(year(), u"1999"_s);
        SpontaneousShows shows;
        frmMenuLavori->installEventFilter(&shows);

        // Minimising and then maximising makes the window system send a spontaneous Show. A count
        // above zero proves a restore took place, so the unchanged text shows the year is reset
        // only when the program itself shows the window.
        frmMenuLavori->setWindowState(Qt::WindowMinimized);
        frmMenuLavori->setWindowState(Qt::WindowMaximized);

        QVERIFY(shows.count > 0);
        QCOMPARE(year()->text(), u"1999"_s);
        QVERIFY(frmMenuLavori->isVisible());
        // Removed before `shows` goes out of scope, since the window outlives it.
        frmMenuLavori->removeEventFilter(&shows);
    }
};

QTEST_MAIN(tst_MenuLavori)
#include "tst_MenuLavori.moc"
