/*
 * Qt Test cases for the summary selection window on its own. They cover its fixed texts, how each
 * showing resets the inputs, how keys filter the year and fiscal-code boxes and move the focus
 * along the chain, how the highlights follow the focus, and what each request writes or reports.
 * Every test builds a fresh WindowSetUp, shows the window and waits until it is active, because
 * the focus and visibility checks depend on that. The fake clock supplies the current year, and
 * the fake message recorder keeps each message's kind and text and can run a callback while a
 * message is up. A good request opens the summary modally, so tests that make one first call
 * closeSummaryWhenOpen to close it from inside the modal loop.
 */
#include <QtTest>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/PictureButton.h"
#include "pay/TfrmMenuRiepilogoPagamenti.h"
#include "shell/TfrmAvvio.h"
#include "support/WindowSetUp.h"

using namespace Qt::Literals::StringLiterals;

class tst_PaySelectionWindow : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<WindowSetUp> m_set;
    // Points at the global window instance for one test and is cleared in cleanup.
    TfrmMenuRiepilogoPagamenti* w = nullptr;

    // Returns null when no child has that name; visibleHighlights turns that into a fatal error.
    QWidget* highlight(const QString& name) const { return w->findChild<QWidget*>(name); }

    QStringList visibleHighlights() const
    {
        QStringList names;
        // Names are checked in this fixed order and the returned list keeps it, so tests compare
        // whole lists. The expected result is at most the one highlight of the focused box.
        for (const QString& n : {u"effAnno"_s, u"effTipologia"_s, u"effGiornoInizio"_s, u"effMeseInizio"_s,
                                 u"effGiornoFine"_s, u"effMeseFine"_s}) {
            QWidget* h = highlight(n);
            if (!h)
                qFatal("no highlight %s", qPrintable(n));
            if (h->isVisible())
                names << n;
        }
        return names;
    }

    // Picks items as the user would from the drop-down lists; -1 leaves one empty.
    void pick(int dayStart, int monthStart, int dayEnd, int monthEnd)
    {
        // Index i is day i+1 or month i+1. For example, pick(4, 2, 9, 3) asks for 05/03 to 10/04,
        // as checked in showingStartsAfresh.
        w->txtGiornoInizio->setCurrentIndex(dayStart);
        w->txtMeseInizio->setCurrentIndex(monthStart);
        w->txtGiornoFine->setCurrentIndex(dayEnd);
        w->txtMeseFine->setCurrentIndex(monthEnd);
    }

    // A good request opens the summary modally: close it as the user would,
    // noting whether the wait notice was up meanwhile.
    void closeSummaryWhenOpen(bool* noticeUp = nullptr)
    {
        // The zero-delay timer fires inside the summary's modal loop started by the click, so the
        // lambda sees the summary as the active modal widget and can press its Esci. The check
        // against w skips the case where no summary opened. If noticeUp is given, it records the
        // wait label at that moment.
        QTimer::singleShot(0, this, [this, noticeUp] {
            QWidget* summary = QApplication::activeModalWidget();
            if (noticeUp)
                *noticeUp = w->lblAttendere->isVisible();
            if (summary && summary != w)
                summary->findChild<QPushButton*>(u"btnEsci"_s)->click();
        });
    }

private slots:
    void init()
    {
        m_set = std::make_unique<WindowSetUp>();
        w = frmMenuRiepilogoPagamenti;
        w->show();
        // Waiting for activation lets the focus assertions see the window's own focus widget.
        QVERIFY(QTest::qWaitForWindowActive(w));
    }

    void cleanup()
    {
        m_set.reset();
        w = nullptr;
    }

    void controlsAndTexts()
    {
        QCOMPARE(w->windowTitle(), u" Quirendola - Riepilogo compensi"_s);
        // Each pair is an object name and the exact text its QLabel must show; a missing label
        // fails with its name.
        const std::pair<QString, QString> labels[] = {
            {u"lblInfo01"_s, u"Questa applicazione consente di visualizzare lo storico dei compensi archiviati nel "
                             u"registro delle attività giornaliere indicando, all'occorrenza,"_s},
            {u"Label1"_s, u"il codice fiscale di un lavoratore e specificando un intervallo di tempo."_s},
            {u"lblInfo02"_s, u"Compilare i campi sottostanti e premere il pulsante Visualizza riepilogo."_s},
            {u"lblCampo01"_s, u"Indicare l'anno solare di interesse e il codice fiscale di un lavoratore."_s},
            {u"lblCampo02"_s, u"Per ottenere lo storico dei compensi percepiti da tutti i lavoratori, non indicare "
                              u"nessun codice fiscale."_s},
            {u"lblCampo03"_s, u"Indicare l'intervallo di tempo relativo al periodo da riepilogare."_s},
            {u"titAnno"_s, u"Anno:"_s},
            {u"titTipologia"_s, u"Codice fiscale lavoratore:"_s},
            {u"lblAttendere"_s, u"Caricamento riepilogo in corso. Attendere..."_s},
            {u"lblFile"_s, u"FilePath"_s},
        };
        for (const auto& [name, text] : labels) {
            auto* l = w->findChild<QLabel*>(name);
            QVERIFY2(l, qPrintable(name));
            QCOMPARE(l->text(), text);
        }
        // These labels exist but stay hidden; lblFile and the date labels hold what the last
        // request wrote.
        for (const QString& hidden : {u"lblAttendere"_s, u"lblFile"_s, u"lblDataInizio"_s, u"lblDataFine"_s})
            QVERIFY2(!w->findChild<QLabel*>(hidden)->isVisible(), qPrintable(hidden));
        QCOMPARE(w->findChild<QGroupBox*>(u"grpDataInizio"_s)->title(), u" Data inizio intervallo: "_s);
        QCOMPARE(w->findChild<QGroupBox*>(u"grpDataFine"_s)->title(), u" Data fine intervallo: "_s);
        QCOMPARE(w->findChild<QPushButton*>(u"btnVisualizza"_s)->text(), u"Visualizza riepilogo"_s);
        QCOMPARE(w->findChild<QPushButton*>(u"btnEsci"_s)->text(), u"Esci"_s);
        QCOMPARE(w->findChild<PictureButton*>(u"impCodFisc"_s)->focusPolicy(), Qt::NoFocus);

        // The day lists offer 31 days whatever the month, so impossible dates such as 31/02 reach
        // the request and are rejected there (see request_data).
        QCOMPARE(w->txtGiornoInizio->count(), 31);
        QCOMPARE(w->txtGiornoFine->itemText(30), u"31"_s);
        QCOMPARE(w->txtMeseFine->count(), 12);
        QCOMPARE(w->txtMeseInizio->itemText(8), u"Settembre"_s);
        QCOMPARE(w->txtAnno->maxLength(), 4);
        QCOMPARE(w->txtTipologia->maxLength(), 16);
    }

    // Every showing clears the filter and the period and puts the current year
    // back; what the last request wrote stays.
    void showingStartsAfresh()
    {
        // The default fake clock gives 2024, and the year labels inside the two date groups show
        // the same year.
        QCOMPARE(w->txtAnno->text(), u"2024"_s);
        QCOMPARE(w->lblAnnoInizio->text(), u"2024"_s);
        QCOMPARE(w->lblAnnoFine->text(), u"2024"_s);
        for (QComboBox* c : {w->txtGiornoInizio, w->txtMeseInizio, w->txtGiornoFine, w->txtMeseFine}) {
            QCOMPARE(c->currentIndex(), -1);
            QCOMPARE(c->currentText(), QString());
        }
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtTipologia));
        QCOMPARE(visibleHighlights(), QStringList{u"effTipologia"_s});

        w->txtAnno->setText(u"2023"_s);
        w->txtTipologia->setText(u"RSSMRA80A01H501U"_s);
        // Picks 05/03/2023 to 10/04/2023.
        pick(4, 2, 9, 3);
        closeSummaryWhenOpen();
        QTest::mouseClick(w->btnVisualizza, Qt::LeftButton);
        QCOMPARE(w->lblFile->text(), m_set->folder.file(u"2023.lav"_s));
        // The summary took the activation, so the window is made active again before the focus
        // check.
        w->activateWindow(); // back from the summary
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->txtAnno->setFocus();
        QCOMPARE(visibleHighlights(), QStringList{u"effAnno"_s});

        // Closing shows the main menu (see closingShowsTheMainMenu), so it is hidden again to
        // leave only this window. The clock then moves into the next year before the next showing.
        w->close();
        frmAvvio->hide();
        m_set->fakes.clock.when = QDateTime(QDate(2025, 1, 2), QTime(9, 0));
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QCOMPARE(w->txtAnno->text(), u"2025"_s);
        QCOMPARE(w->lblAnnoInizio->text(), u"2025"_s);
        QCOMPARE(w->lblAnnoFine->text(), u"2025"_s);
        QCOMPARE(w->txtTipologia->text(), QString());
        for (QComboBox* c : {w->txtGiornoInizio, w->txtMeseInizio, w->txtGiornoFine, w->txtMeseFine}) {
            QCOMPARE(c->currentIndex(), -1);
            QCOMPARE(c->currentText(), QString());
        }
        // The register path and both dates from the 2023 request survive the new showing, while
        // the inputs are reset.
        QCOMPARE(w->lblFile->text(), m_set->folder.file(u"2023.lav"_s));
        QCOMPARE(w->lblDataInizio->text(), u"05/03/2023"_s);
        QCOMPARE(w->lblDataFine->text(), u"10/04/2023"_s);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtTipologia));
        QCOMPARE(visibleHighlights(), QStringList{u"effTipologia"_s});
    }

    void returnChainFiltersAndCase()
    {
        w->txtAnno->setFocus();
        QCOMPARE(visibleHighlights(), QStringList{u"effAnno"_s});
        w->txtAnno->selectAll();
        // Only digits get into the year box: "1x9.9- 8" leaves "1998".
        QTest::keyClicks(w->txtAnno, u"1x9.9- 8"_s);
        QCOMPARE(w->txtAnno->text(), u"1998"_s);
        QCOMPARE(w->lblAnnoInizio->text(), u"1998"_s);
        QTest::keyClick(w->txtAnno, Qt::Key_Backspace);
        QCOMPARE(w->txtAnno->text(), u"199"_s);
        QCOMPARE(w->lblAnnoInizio->text(), u"199"_s); // the labels follow every key
        QCOMPARE(w->lblAnnoFine->text(), u"199"_s);
        // With three digits already in, "7" is taken and "5" is refused by the four-character
        // limit.
        QTest::keyClicks(w->txtAnno, u"75"_s); // four at most
        QCOMPARE(w->txtAnno->text(), u"1997"_s);

        // Return moves the focus down the chain, from the year to the fiscal code.
        QTest::keyClick(w->txtAnno, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtTipologia));
        QCOMPARE(visibleHighlights(), QStringList{u"effTipologia"_s});
        // Letters a-z come out upper-case and every blank in this input is dropped, so " rss m"
        // becomes "RSSM".
        QTest::keyClicks(w->txtTipologia, u" rss m"_s); // a blank typed at the end goes
        // Only a-z change case.
        QTest::sendKeyEvent(QTest::Click, w->txtTipologia, Qt::Key_unknown, u"à"_s, Qt::NoModifier);
        // The à is sent with no key code, so only its text arrives, and it is kept as typed.
        QCOMPARE(w->txtTipologia->text(), u"RSSMà"_s);

        QTest::keyClick(w->txtTipologia, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtGiornoInizio));
        QCOMPARE(visibleHighlights(), QStringList{u"effGiornoInizio"_s});
        // The drop-downs only take a picked item.
        for (QComboBox* c : {w->txtGiornoInizio, w->txtMeseFine}) {
            // Neither typing, Down nor Return selects an item here, and Return does not move the
            // focus out of the list.
            c->setFocus();
            QTest::keyClicks(c, u"05g"_s);
            QTest::keyClick(c, Qt::Key_Down);
            QTest::keyClick(c, Qt::Key_Return);
            QCOMPARE(c->currentIndex(), -1);
            QCOMPARE(c->currentText(), QString());
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(c));
        }
        // Tab leaves the last list for the request button, which has no highlight, so none is
        // visible.
        QTest::keyClick(w->txtMeseFine, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->btnVisualizza));
        QCOMPARE(visibleHighlights(), QStringList());
    }

    // A year put into the box by the program, or pasted, moves the labels too,
    // so the dates and the register always name the same year.
    void yearLabelsFollowAnyChange()
    {
        // A setText by the program, not typing, still updates both labels.
        w->txtAnno->setText(u"2023"_s);
        QCOMPARE(w->lblAnnoInizio->text(), u"2023"_s);
        QCOMPARE(w->lblAnnoFine->text(), u"2023"_s);
        // Index 28 is day 29 and index 1 the second month. 29/02/2023 does not exist, so the
        // request fails with one message, but the start label already carries 2023, which shows
        // the labels followed the program's change.
        pick(28, 1, 28, 1); // 29 Febbraio
        QTest::mouseClick(w->btnVisualizza, Qt::LeftButton);
        QCOMPARE(m_set->fakes.messages.shown.size(), 1);
        QCOMPARE(w->lblDataInizio->text(), u"29/02/2023"_s);
    }

    // The window's side of each check: its box, where the focus goes and that the
    // wait notice is up while the message shows and gone afterwards.
    void request_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QList<int>>("picks");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");

        const int warning = int(MessageKind::Warning), notice = int(MessageKind::Notice);
        // Shared ending of the two messages about a date that does not exist.
        const QString tail = u"\n\r\n\rPer poter visualizzare il riepilogo è necessario indicare una data valida."_s;
        // Each row gives the year, the four list indices (-1 for none), the expected message kind
        // and text, the object name that should end up with the focus, and what the start and end
        // labels should read afterwards.
        QTest::newRow("three-digit year") << u"202"_s << QList<int>{-1, -1, -1, -1} << warning
            << u"Attenzione: indicare l'anno solare utilizzando quattro cifre."_s << u"txtAnno"_s << QString()
            << QString();
        // With a four-digit year and nothing picked, the start day is the first thing reported
        // missing.
        QTest::newRow("nothing picked") << u"2024"_s << QList<int>{-1, -1, -1, -1} << warning
            << u"Attenzione: indicare il giorno di inizio intervallo selezionandolo dall'elenco a cascata."_s
            << u"txtGiornoInizio"_s << QString() << QString();
        // Index 0 in the first three lists and nothing in the end month: the checks stop at the
        // one box left empty.
        QTest::newRow("no end month") << u"2024"_s << QList<int>{0, 0, 0, -1} << warning
            << u"Attenzione: indicare il mese di fine intervallo selezionandolo dall'elenco a cascata."_s
            << u"txtMeseFine"_s << QString() << QString();
        // Index 30 is day 31 and index 1 is February. The start date is written to its label
        // before it is found invalid, and the end label stays empty.
        QTest::newRow("31 February") << u"2024"_s << QList<int>{30, 1, 0, 2} << notice
            << u"Attenzione: la data 31/02/2024 di inizio intervallo non esiste."_s + tail << u"txtGiornoInizio"_s
            << u"31/02/2024"_s << QString();
        // The start 01/02/2024 is valid and written. The end 31/11/2024 is written and then
        // rejected, and the focus goes to the end day.
        QTest::newRow("31 November") << u"2024"_s << QList<int>{0, 1, 30, 10} << notice
            << u"Attenzione: la data 31/11/2024 di fine intervallo non esiste."_s + tail << u"txtGiornoFine"_s
            << u"01/02/2024"_s << u"31/11/2024"_s;
        // Both dates exist, but the end 09/05 comes before the start 10/05; the focus goes to the
        // request button rather than to a list.
        QTest::newRow("start after end") << u"2024"_s << QList<int>{9, 4, 8, 4} << notice
            << u"Attenzione: la data di fine intervallo (09/05/2024) non può essere anteriore a quella di inizio "
               u"intervallo (10/05/2024).\n\r\n\rPer poter visualizzare il riepilogo è necessario indicare un "
               u"intervallo di tempo valido."_s
            << u"btnVisualizza"_s << u"10/05/2024"_s << u"09/05/2024"_s;
    }

    void request()
    {
        QFETCH(QString, year);
        QFETCH(QList<int>, picks);
        QFETCH(int, kind);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        QFETCH(QString, start);
        QFETCH(QString, end);

        // Seeded with "old" to show whether a request rewrote or emptied the labels. Rows
        // expecting an empty start show that the date labels are cleared when the request begins.
        w->lblDataInizio->setText(u"old"_s);
        w->lblFile->setText(u"old file"_s);
        w->txtAnno->setText(year);
        pick(picks[0], picks[1], picks[2], picks[3]);
        bool noticeUp = false;
        // Runs while the message is up and records whether the wait notice was showing at that
        // moment.
        m_set->fakes.messages.whileShown = [&](const RecordedMessage&) { noticeUp = w->lblAttendere->isVisible(); };

        QTest::mouseClick(w->btnVisualizza, Qt::LeftButton);

        QCOMPARE(m_set->fakes.messages.shown.size(), 1);
        QCOMPARE(int(m_set->fakes.messages.shown[0].kind), kind);
        QCOMPARE(m_set->fakes.messages.shown[0].text, message);
        // The notice is up while the message shows and hidden once the message is dismissed.
        QVERIFY(noticeUp);
        QVERIFY(!w->lblAttendere->isVisible());
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QCOMPARE(w->lblDataInizio->text(), start);
        QCOMPARE(w->lblDataFine->text(), end);
        // None of the failing rows touch the register label.
        QCOMPARE(w->lblFile->text(), u"old file"_s);
    }

    void goodRequestWritesDatesAndRegister()
    {
        w->txtTipologia->setText(u"RSS"_s);
        // Index 4 is day 5 and index 2 the third month: a one-day range, 05/03/2024.
        pick(4, 2, 4, 2);
        bool noticeUp = false;
        closeSummaryWhenOpen(&noticeUp);
        QTest::mouseClick(w->btnVisualizza, Qt::LeftButton);
        QVERIFY(m_set->fakes.messages.shown.isEmpty());
        QCOMPARE(w->lblDataInizio->text(), u"05/03/2024"_s);
        QCOMPARE(w->lblDataFine->text(), u"05/03/2024"_s);
        QCOMPARE(w->lblFile->text(), m_set->folder.file(u"2024.lav"_s));
        QVERIFY(noticeUp);                     // while the summary was open
        QVERIFY(!w->lblAttendere->isVisible()); // the summary took it away
        // The inputs stay for the next request.
        QCOMPARE(w->txtTipologia->text(), u"RSS"_s);
        QCOMPARE(w->txtMeseFine->currentText(), u"Marzo"_s);
    }

    void closingShowsTheMainMenu()
    {
        // Esci hides the window and shows the main menu.
        QTest::mouseClick(w->btnEsci, Qt::LeftButton);
        QVERIFY(frmAvvio->isVisible());
        QVERIFY(!w->isVisible());
        frmAvvio->hide();
        // The title-bar close takes the same path and is accepted.
        w->show();
        QVERIFY(w->close()); // title bar
        QVERIFY(frmAvvio->isVisible());
        QVERIFY(!w->isVisible());
    }
};

QTEST_MAIN(tst_PaySelectionWindow)
#include "tst_PaySelectionWindow.moc"
