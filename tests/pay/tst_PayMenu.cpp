/*
 * Qt Test cases for the pay menu window: its labels, buttons and pictures, where each of its
 * entries leads, and where closing it lands depending on the word in its lblMemory label. Every
 * test builds a fresh WindowSetUp, shows the main menu, and then drives the global window
 * instances with simulated clicks and keys. Results are read from shown(), the list of visible
 * long-lived windows, and from the set-up's fake message recorder, which catches the one warning
 * the walk provokes.
 */
#include <QtTest>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/PictureButton.h"
#include "pay/TfrmMenuPagamenti.h"
#include "pay/TfrmMenuRiepilogoPagamenti.h"
#include "pay/TfrmRiepPagamenti.h"
#include "pay/TfrmStatistiche.h"
#include "shell/TfrmAvvio.h"
#include "support/WindowSetUp.h"

using namespace Qt::Literals::StringLiterals;

class tst_PayMenu : public QObject
{
    Q_OBJECT

private:
    // Rebuilt in init and destroyed in cleanup, so no window state or recorded message carries
    // over from one test to the next.
    std::unique_ptr<WindowSetUp> m_set;

    // The long-lived windows on screen, by name.
    static QStringList shown()
    {
        QStringList names;
        // Names come in the order WindowSetInstances gives them. The tests compare against
        // one-element lists, so exactly one window must be visible after each step.
        for (QWidget* w : WindowSetInstances()) {
            if (w->isVisible())
                names << w->objectName();
        }
        return names;
    }

    // The main menu's pay entry.
    static void openPayMenuFromMainMenu()
    {
        QVERIFY(frmAvvio->isVisible());
        QTest::mouseClick(frmAvvio->imgCompensi, Qt::LeftButton);
    }

    template <typename T>
    static T* child(QWidget* window, const QString& name)
    {
        T* w = window->findChild<T*>(name);
        // QVERIFY cannot be used here because it returns without a value, so a missing control
        // aborts the whole run with qFatal instead of handing null to the caller.
        if (!w)
            qFatal("no control %s", qPrintable(name));
        return w;
    }

private slots:
    void init()
    {
        m_set = std::make_unique<WindowSetUp>();
        // openPayMenuFromMainMenu requires the main menu to be visible, so every test starts from
        // it.
        frmAvvio->show(); // as after a correct password
    }

    void cleanup() { m_set.reset(); }

    void menuHasItsControlsAndTexts()
    {
        QCOMPARE(frmMenuPagamenti->windowTitle(), u" Quirendola - Riepilogo compensi"_s);
        QCOMPARE(child<QLabel>(frmMenuPagamenti, u"lblMemory"_s)->text(), u"avvio"_s);
        // isVisibleTo asks about the label within its own window, so the check holds even though
        // the pay menu itself is not shown in this test.
        QVERIFY(!frmMenuPagamenti->lblMemory->isVisibleTo(frmMenuPagamenti));
        QCOMPARE(child<QLabel>(frmMenuPagamenti, u"lblInformazioni"_s)->text(),
                 u"Questo ambiente consente di visualizzare riepiloghi dei compensi per intervalli di tempo e "
                 u"grafici statistici tridimensionali delle rimunerazioni mensili."_s);
        QCOMPARE(child<QLabel>(frmMenuPagamenti, u"intLibri"_s)->text(), u"Riepilogo compensi"_s);
        QCOMPARE(child<QLabel>(frmMenuPagamenti, u"intDVD"_s)->text(), u"Statistiche rimunerazioni mensili"_s);
        QCOMPARE(child<QPushButton>(frmMenuPagamenti, u"btnRiepiloghi"_s)->text(), u"Apri"_s);
        QCOMPARE(child<QPushButton>(frmMenuPagamenti, u"btnStatistiche"_s)->text(), u"Apri"_s);
        // Pictures never take the focus.
        for (const QString& name : {u"icoLibri"_s, u"icoDVD"_s, u"imgGuida"_s, u"imgEsci"_s}) {
            auto* picture = child<PictureButton>(frmMenuPagamenti, name);
            QCOMPARE(picture->focusPolicy(), Qt::NoFocus);
            // The name is printed on failure to tell which picture has no image.
            QVERIFY2(!picture->pixmap().isNull(), qPrintable(name));
        }
    }

    // From the main menu to the pay selection and back, then to the charts.
    void walkFromTheMainMenuAndBack()
    {
        openPayMenuFromMainMenu();
        // Opening the pay menu hides the main menu, so only the pay menu is left visible.
        QCOMPARE(shown(), QStringList{u"frmMenuPagamenti"_s});
        QCOMPARE(frmMenuPagamenti->lblMemory->text(), u"avvio"_s);

        QTest::mouseClick(frmMenuPagamenti->icoLibri, Qt::LeftButton);
        QCOMPARE(shown(), QStringList{u"frmMenuRiepilogoPagamenti"_s});
        TfrmMenuRiepilogoPagamenti* sel = frmMenuRiepilogoPagamenti;
        // The focus check below needs the window active; the default set-up's clock gives the year
        // 2024 seen in txtAnno.
        QVERIFY(QTest::qWaitForWindowActive(sel));
        QCOMPARE(sel->txtAnno->text(), u"2024"_s);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(sel->txtTipologia));

        // A request with the end before the start, then a good one.
        QTest::keyClicks(sel->txtTipologia, u"rss"_s);
        // Combo indices are zero-based: index 9 is day 10 and index 4 is the fifth month, so the
        // start is 10/05/2024 and the end 09/05/2024, one day earlier.
        sel->txtGiornoInizio->setCurrentIndex(9);  // 10
        sel->txtMeseInizio->setCurrentIndex(4);    // Maggio
        sel->txtGiornoFine->setCurrentIndex(8);    // 09
        sel->txtMeseFine->setCurrentIndex(4);
        QTest::mouseClick(sel->btnVisualizza, Qt::LeftButton);
        // The rejected request shows exactly one message and opens no summary.
        QCOMPARE(m_set->fakes.messages.shown.size(), 1);
        QVERIFY(m_set->fakes.messages.lastText().startsWith(u"Attenzione: la data di fine intervallo (09/05/2024)"_s));
        // Index 30 is day 31 and index 11 the twelfth month, which gives the valid range
        // 10/05/2024 to 31/12/2024 asserted below.
        sel->txtGiornoFine->setCurrentIndex(30);   // 31
        sel->txtMeseFine->setCurrentIndex(11);     // Dicembre
        bool summaryOpened = false;
        // The summary is looked up as the active modal widget, so the click below only returns
        // once it closes. The zero-delay timer runs inside that modal loop, presses the summary's
        // Esci and records that it opened.
        QTimer::singleShot(0, this, [&summaryOpened] {
            if (auto* summary = qobject_cast<TfrmRiepPagamenti*>(QApplication::activeModalWidget())) {
                summaryOpened = true;
                summary->btnEsci->click();
            }
        });
        QTest::mouseClick(sel->btnVisualizza, Qt::LeftButton);
        QVERIFY(summaryOpened);
        QCOMPARE(m_set->fakes.messages.shown.size(), 1);
        // The filter typed as "rss" is read back upper-cased after the request.
        QCOMPARE(sel->txtTipologia->text(), u"RSS"_s);
        QCOMPARE(sel->lblDataInizio->text(), u"10/05/2024"_s);
        QCOMPARE(sel->lblDataFine->text(), u"31/12/2024"_s);
        // The register file is named after the year in txtAnno.
        QCOMPARE(sel->lblFile->text(), m_set->folder.file(u"2024.lav"_s));

        // The selection returns to the main menu, not to the pay menu.
        QTest::mouseClick(sel->btnEsci, Qt::LeftButton);
        QCOMPARE(shown(), QStringList{u"frmAvvio"_s});

        openPayMenuFromMainMenu();
        // The charts entry hides the pay menu just as the summaries entry does.
        QTest::mouseClick(frmMenuPagamenti->btnStatistiche, Qt::LeftButton);
        QCOMPARE(shown(), QStringList{u"frmStatistiche"_s});
        // The charts go back to the main menu; from there the menu again.
        frmAvvio->show();
        frmStatistiche->hide();
        openPayMenuFromMainMenu();
        QCOMPARE(frmMenuPagamenti->lblMemory->text(), u"avvio"_s);
        // close() returns true when the close is accepted; with "avvio" in lblMemory the main menu
        // comes back.
        QVERIFY(frmMenuPagamenti->close()); // title bar
        QCOMPARE(shown(), QStringList{u"frmAvvio"_s});
    }

    void entriesAndWayOut_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("window");
        // Each row names a control of the pay menu and the only window expected to be visible
        // after clicking it. The Apri buttons and the pictures beside them lead to the same
        // windows.
        QTest::newRow("Apri, summaries") << u"btnRiepiloghi"_s << u"frmMenuRiepilogoPagamenti"_s;
        QTest::newRow("books picture") << u"icoLibri"_s << u"frmMenuRiepilogoPagamenti"_s;
        QTest::newRow("Apri, charts") << u"btnStatistiche"_s << u"frmStatistiche"_s;
        QTest::newRow("chart picture") << u"icoDVD"_s << u"frmStatistiche"_s;
        QTest::newRow("exit picture") << u"imgEsci"_s << u"frmAvvio"_s;
    }

    void entriesAndWayOut()
    {
        QFETCH(QString, control);
        QFETCH(QString, window);
        openPayMenuFromMainMenu();
        QTest::mouseClick(child<QWidget>(frmMenuPagamenti, control), Qt::LeftButton);
        QCOMPARE(shown(), QStringList{window});
    }

    void returnPressesTheFocusedEntry()
    {
        openPayMenuFromMainMenu();
        QVERIFY(QTest::qWaitForWindowActive(frmMenuPagamenti));
        frmMenuPagamenti->btnStatistiche->setFocus();
        // Return on the focused Apri button acts as a click.
        QTest::keyClick(frmMenuPagamenti->btnStatistiche, Qt::Key_Return);
        QCOMPARE(shown(), QStringList{u"frmStatistiche"_s});
    }

    // The word is read trimmed and case-sensitive; a word that names no window
    // of the menu leads to the main menu rather than leaving nothing on screen.
    void destinationWord_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("window");
        QTest::newRow("summaries, blanks around") << u"  riepiloghi "_s << u"frmMenuRiepilogoPagamenti"_s;
        QTest::newRow("charts") << u"statistiche"_s << u"frmStatistiche"_s;
        QTest::newRow("capital letter") << u"Statistiche"_s << u"frmAvvio"_s;
        QTest::newRow("unknown word") << u"lavori"_s << u"frmAvvio"_s;
        // A null QString covers the empty case.
        QTest::newRow("empty") << QString() << u"frmAvvio"_s;
    }

    void destinationWord()
    {
        QFETCH(QString, word);
        QFETCH(QString, window);
        openPayMenuFromMainMenu();
        // The destination is read from lblMemory when the menu closes, so setting it just before
        // closing chooses where the menu lands.
        frmMenuPagamenti->lblMemory->setText(word);
        frmMenuPagamenti->close();
        QCOMPARE(shown(), QStringList{window});
    }
};

QTEST_MAIN(tst_PayMenu)
#include "tst_PayMenu.moc"
