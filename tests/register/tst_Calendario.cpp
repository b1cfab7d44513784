/*
 * Drives the date picker TfrmCalendario the way the work card frmLavori opens it, modally over the
 * card, and checks what it writes into the card's date box. Each test sets the card's date text
 * and then calls runPicker. runPicker builds a picker, optionally writes the caller's word into
 * its lblMemory label, and queues a callback that runs inside the picker's exec loop. The callback
 * checks the picker is the active modal window, records the selected date, runs the test's action
 * and clicks Annulla if the picker is still up. init and cleanup give every test a fresh
 * WindowSetUp with the card shown and active.
 */
#include <functional>
#include <memory>

#include <QtTest>

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "register/TfrmCalendario.h"
#include "register/TfrmLavori.h"
#include "support/WindowSetUp.h"

using namespace Qt::Literals::StringLiterals;

class tst_Calendario : public QObject
{
    Q_OBJECT

private:
    // Created in init and destroyed in cleanup, so no window state passes from one test to the
    // next.
    std::unique_ptr<WindowSetUp> m_set;

    // The card's date box, which is where the picker writes the imported date.
    static QLineEdit* cardDate() { return frmLavori->findChild<QLineEdit*>(u"txtData"_s); }

    // Records what the queued callback saw while the picker was up.
    struct Outcome
    {
        bool shownModally = false;
        // True when the action left the picker open, so it then had to be cancelled.
        bool openAfterAction = false;
        QDate shownDate;
    };

    // Opens a picker over the work card as the card's date field does, runs
    // `action` on it while it is up, and cancels it if the action left it open.
    static Outcome runPicker(const QString* callerWord, const std::function<void(TfrmCalendario*)>& action)
    {
        Outcome outcome;
        // Parented to the card like the real caller's picker, and it lives only for this call.
        TfrmCalendario picker(frmLavori);
        // Without a word the label keeps its starting text; tests pass null to cover that case.
        if (callerWord)
            picker.findChild<QLabel*>(u"lblMemory"_s)->setText(*callerWord);
        // exec() below blocks, so the checks are queued with zero delay and run once the picker's
        // event loop has started.
        QTimer::singleShot(0, frmLavori, [&] {
            auto* shown = qobject_cast<TfrmCalendario*>(QApplication::activeModalWidget());
            // If another window is modal, the picker is closed so exec() returns instead of
            // hanging the test; shownModally then stays false.
            if (shown != &picker) {
                picker.closeWindow();
                return;
            }
            outcome.shownModally = true;
            // This lambda is called at once so that the early return from a failing QTRY_COMPARE
            // or from a check in the action ends only the lambda. The lines after it still run,
            // and the picker is still cancelled.
            [&] {
                // Offscreen, activation is queued: make the picker the active
                // window before any key goes to it.
                QApplication::setActiveWindow(shown);
                QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(shown));
                outcome.shownDate = shown->findChild<QCalendarWidget*>(u"calAppuntamenti"_s)->selectedDate();
                action(shown);
            }();
            // Read before the possible Annulla click, so it reflects only what the action did.
            outcome.openAfterAction = shown->isVisible();
            if (shown->isVisible())
                QTest::mouseClick(shown->findChild<QPushButton*>(u"btnAnnulla"_s), Qt::LeftButton);
        });
        // Returns once the picker is closed, whether by the action, by Annulla or by closeWindow
        // above.
        picker.exec();
        return outcome;
    }

    // Selecting the date in code stands in for clicking a day.
    static void pick(TfrmCalendario* picker, QDate date)
    {
        picker->findChild<QCalendarWidget*>(u"calAppuntamenti"_s)->setSelectedDate(date);
    }

private slots:
    void init()
    {
        m_set = std::make_unique<WindowSetUp>();
        QVERIFY(ShowActive(frmLavori));
    }

    void cleanup() { m_set.reset(); }

    void opensOnTodayWhateverTheCardHolds()
    {
        // The card holds a date other than today, which shows the picker does not start from the
        // card's value.
        cardDate()->setText(u"01/02/2020"_s);
        const QString word = u"lavori_data"_s;
        const Outcome outcome = runPicker(&word, [](TfrmCalendario* picker) {
            QCOMPARE(picker->windowTitle(), u" Importazione data"_s);
            QVERIFY(picker->isModal());
        });
        QVERIFY(outcome.shownModally);
        // The picker opens on the day this set-up takes as today, not on the card's 2020 date.
        QCOMPARE(outcome.shownDate, QDate(2024, 6, 15));
        // Only opening and closing the picker must leave the card text untouched.
        QCOMPARE(cardDate()->text(), u"01/02/2020"_s);
        // The start-up instance, never shown, was set the same way.
        QCOMPARE(frmCalendario->findChild<QCalendarWidget*>(u"calAppuntamenti"_s)->selectedDate(),
                 QDate(2024, 6, 15));
    }

    void importWritesTheDateOnlyForTheWorkCardsWord_data()
    {
        QTest::addColumn<bool>("setWord");
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("imports");
        // Only the exact word, in lower case and with no blanks, makes Importa write the date.
        // "lavori" alone does not count, and the "no word set" row leaves the label unset.
        QTest::newRow("work card date") << true << u"lavori_data"_s << true;
        QTest::newRow("trailing blank") << true << u"lavori_data "_s << false;
        QTest::newRow("leading blank") << true << u" lavori_data"_s << false;
        QTest::newRow("capital L") << true << u"Lavori_data"_s << false;
        QTest::newRow("upper case") << true << u"LAVORI_DATA"_s << false;
        QTest::newRow("work card find") << true << u"lavori"_s << false;
        QTest::newRow("no word set") << false << QString() << false;
    }

    void importWritesTheDateOnlyForTheWorkCardsWord()
    {
        QFETCH(bool, setWord);
        QFETCH(QString, word);
        QFETCH(bool, imports);
        cardDate()->setText(u"31/12/2023"_s);
        const Outcome outcome = runPicker(setWord ? &word : nullptr, [](TfrmCalendario* picker) {
            pick(picker, QDate(2024, 3, 5));
            QTest::mouseClick(picker->findChild<QPushButton*>(u"btnImportaData"_s), Qt::LeftButton);
        });
        QVERIFY(outcome.shownModally);
        // 5 March 2024 is written as dd/MM/yyyy.
        QCOMPARE(cardDate()->text(), imports ? u"05/03/2024"_s : u"31/12/2023"_s);
        // Without the right word the picker stays up until "Annulla".
        QCOMPARE(outcome.openAfterAction, !imports);
    }

    // Only years a card can hold, 1 to 9999, are offered, and every date goes
    // in with four digits of year; another year than the register's still does.
    void importedYearsHaveFourDigits_data()
    {
        QTest::addColumn<QDate>("picked");
        QTest::addColumn<QString>("imported");
        // A date before year 1 is held at the calendar's first day, 1 January of year 1.
        QTest::newRow("before year 1") << QDate(-5, 3, 1) << u"01/01/0001"_s;
        QTest::newRow("first day of year 1") << QDate(1, 1, 1) << u"01/01/0001"_s;
        // Years below 1000 are padded to four digits, so year 5 becomes 0005.
        QTest::newRow("year 5") << QDate(5, 3, 1) << u"01/03/0005"_s;
        QTest::newRow("year 999") << QDate(999, 12, 31) << u"31/12/0999"_s;
        QTest::newRow("another year") << QDate(2019, 3, 5) << u"05/03/2019"_s;
        QTest::newRow("last day of 9999") << QDate(9999, 12, 31) << u"31/12/9999"_s;
    }

    void importedYearsHaveFourDigits()
    {
        QFETCH(QDate, picked);
        QFETCH(QString, imported);
        cardDate()->setText(QString());
        const QString word = u"lavori_data"_s;
        const Outcome outcome = runPicker(&word, [&](TfrmCalendario* picker) {
            auto* calendar = picker->findChild<QCalendarWidget*>(u"calAppuntamenti"_s);
            // The year box the user types a year into.
            auto* yearBox = calendar->findChild<QSpinBox*>();
            QVERIFY(yearBox);
            QCOMPARE(yearBox->minimum(), 1);
            QCOMPARE(yearBox->maximum(), 9999);
            pick(picker, picked);
            QTest::mouseClick(picker->findChild<QPushButton*>(u"btnImportaData"_s), Qt::LeftButton);
        });
        QVERIFY(outcome.shownModally);
        QVERIFY(!outcome.openAfterAction);
        QCOMPARE(cardDate()->text(), imported);
    }

    void cancelLeavesTheCardAsItWas_data()
    {
        QTest::addColumn<QString>("before");
        QTest::newRow("empty") << QString();
        QTest::newRow("with a date") << u"12/12/2023"_s;
    }

    void cancelLeavesTheCardAsItWas()
    {
        QFETCH(QString, before);
        // Both an empty and a filled date must survive Annulla.
        cardDate()->setText(before);
        const QString word = u"lavori_data"_s;
        const Outcome outcome = runPicker(&word, [](TfrmCalendario* picker) {
            pick(picker, QDate(2024, 1, 9));
            QTest::mouseClick(picker->findChild<QPushButton*>(u"btnAnnulla"_s), Qt::LeftButton);
        });
        QVERIFY(outcome.shownModally);
        QVERIFY(!outcome.openAfterAction);
        QCOMPARE(cardDate()->text(), before);
    }

    // Only the picker's own buttons close it; from the keyboard Return presses
    // the focused button and nothing else.
    void keyboardClosesOnlyThroughTheButtons()
    {
        cardDate()->setText(QString());
        const QString word = u"lavori_data"_s;
        const Outcome outcome = runPicker(&word, [](TfrmCalendario* picker) {
            pick(picker, QDate(2024, 11, 28));
            auto* calendar = picker->findChild<QCalendarWidget*>(u"calAppuntamenti"_s);
            calendar->setFocus();
            QWidget* grid = QApplication::focusWidget();
            QVERIFY(grid);
            // Neither Escape nor Return on the calendar grid closes the picker or imports the
            // date.
            QTest::keyClick(grid, Qt::Key_Escape);
            QTest::keyClick(grid, Qt::Key_Return);
            QVERIFY(picker->isVisible());
            QCOMPARE(cardDate()->text(), QString());

            // Tab moves focus from the grid to Importa; QTRY_COMPARE gives the focus change time
            // to settle.
            QTest::keyClick(grid, Qt::Key_Tab);
            auto* importa = picker->findChild<QPushButton*>(u"btnImportaData"_s);
            QTRY_COMPARE(QApplication::focusWidget(), importa);
            // Escape on the focused button is ignored as well. Return then presses the button,
            // which imports 28/11/2024.
            QTest::keyClick(importa, Qt::Key_Escape);
            QVERIFY(picker->isVisible());
            QTest::keyClick(importa, Qt::Key_Return);
        });
        QVERIFY(outcome.shownModally);
        QVERIFY(!outcome.openAfterAction);
        QCOMPARE(cardDate()->text(), u"28/11/2024"_s);
    }
};

// Generates a main that creates the QApplication and runs every private slot as a test.
QTEST_MAIN(tst_Calendario)
#include "tst_Calendario.moc"
