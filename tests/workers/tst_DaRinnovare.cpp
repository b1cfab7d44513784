/*
 * Tests the modal list of contracts due for renewal, opened from the worker card's cmdScaduti
 * button. Each test writes a worker archive, sets the fake clock to a day and opens the list
 * through `open`, which runs the checks while the window is modal and then checks that it has
 * closed. The tests cover which lines are listed, searching, picking a worker back onto the card,
 * printing, and what happens when the archive is missing, cannot be opened, or has a worker held
 * by another program's stuck save. `init` builds a fresh `WorkCardSetUp` and clears the static
 * search key, so no test sees another's state.
 */
#include <functional>
#include <memory>

#include <QtTest>

#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/PictureButton.h"
#include "platform/Report.h"
#include "workers/TfrmIstruttori.h"
#include "workers/TfrmDaRinnovare.h"
#include "support/ListPicking.h"
#include "support/WorkerBytes.h"
#include "support/PdfFiles.h"
#include "support/StuckSave.h"
#include "support/WindowSetUp.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Only surname, end date and notice vary, so two calls with the same surname and end date give the
// same list line even when the notice differs.
Worker Contract(QByteArray surname, QByteArray end, QByteArray notice)
{
    Worker w;
    w.cognome = surname;
    w.nome = "Anna";
    w.recapito = "0612345";
    w.scadenza = end;
    w.preavviso = notice;
    w.totale = "1200,00";
    w.rata = "100,00";
    w.tipoContratto = "Tempo determinato";
    return w;
}

} // namespace

// Each slot reads the messages and printing recorded by the fakes in `m_set`, so all of them
// depend on `init` having run first.
class tst_DaRinnovare : public QObject
{
    Q_OBJECT

private:
    // Rebuilt in every `init` and destroyed in `cleanup`; it holds the folder, the fake clock, the
    // message recorder and the fake printer.
    std::unique_ptr<WorkCardSetUp> m_set;
    // Path of the worker archive inside the test folder; most tests write it before opening the
    // list, and one checks that opening creates it.
    QString m_archive;

    // Opens the list from the worker card's button and runs `action` on it
    // while it is up.
    static void open(const std::function<void(TfrmDaRinnovare*)>& action)
    {
        QVERIFY(WhileModal<TfrmDaRinnovare>(
            frmIstruttori, [] { QTest::mouseClick(frmIstruttori->cmdScaduti, Qt::LeftButton); }, action));
        // Fails if the action left the list open or another modal window is still up.
        QVERIFY(!QApplication::activeModalWidget());
    }

    // The marker string makes a comparison fail with a readable value when the field's control is
    // not a line edit, instead of dereferencing null.
    static QString cardText(int field)
    {
        auto* edit = qobject_cast<QLineEdit*>(frmIstruttori->controlOf(field));
        return edit ? edit->text() : u"<not an edit>"_s;
    }

    // The list's due check and the print date both read this fake clock; the time of day is fixed
    // at 9:00.
    void today(QDate date) { m_set->fakes.clock.when = QDateTime(date, QTime(9, 0)); }

private slots:
    void init()
    {
        m_set = std::make_unique<WorkCardSetUp>();
        m_archive = m_set->folder.file(u"Tarvolenzi.pro"_s);
        // `LastFindKey` is static and outlives a test, so it is cleared here to keep a search key
        // from carrying over.
        TfrmDaRinnovare::LastFindKey.clear();
        QVERIFY(ShowActive(frmIstruttori));
    }

    void cleanup() { m_set.reset(); }

    // Each opening lists, with that day's date, the contracts whose end less
    // the notice has come; a record that cannot be read is passed over.
    void listsTheContractsDueOnTheDay()
    {
        QVERIFY(WriteWorkerArchive(m_archive, {
            Contract("Rossi", "31/12/2014", "30"),
            Contract("Verdi", "31/12/2015", "30"),
            Contract("Neri", "31/12/2014", ""),   // no notice: passed over
            Contract("Bianchi", "15/12/14", "14"),
            Contract("Gialli", "30/11/2014", "0"),
        }));
        TfrmDaRinnovare::LastFindKey = u"vecchia"_s;

        // On 30/11/2014 only Gialli is due (30/11/2014 less 0 days). Rossi becomes due on
        // 01/12/2014 (31/12 less 30), and so does Bianchi (15/12 less 14, with the two-digit year
        // read as 2014). Verdi is a year out.
        today(QDate(2014, 11, 30));
        open([](TfrmDaRinnovare* w) {
            QCOMPARE(w->windowTitle(), u" Riepilogo contratti in scadenza o scaduti"_s);
            QVERIFY(w->isModal());
            QCOMPARE(w->parentWidget(), static_cast<QWidget*>(frmIstruttori));
            // Each opening builds its own window rather than showing the startup instance.
            QVERIFY(w != frmDaRinnovare);
            QCOMPARE(w->size(), QSize(862, 560));
            QVERIFY(w->panContainer->isVisible());
            QVERIFY(!w->findChild<QLabel*>(u"lblTrovate"_s));
            QVERIFY(!w->findChild<QLabel*>(u"lblMemory"_s));
            QVERIFY(TfrmDaRinnovare::LastFindKey.isEmpty());
            // The polling check is used because focus may reach the search box only after the
            // event loop turns.
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtTrova));
            QCOMPARE(ListOf(w)->lines(), (QStringList{
                u"Gialli Anna                     Tel. 0612345       Scad. 30/11/2014  Tot. € 1200,00       Rata: € 100,00        Tipo: Tempo determinato"_s}));
        });

        // The next day the notice periods of two more have begun.
        today(QDate(2014, 12, 1));
        // On 01/12/2014 Rossi's and Bianchi's notice periods start, which gives three lines sorted
        // by surname.
        open([](TfrmDaRinnovare* w) {
            const QStringList lines = ListOf(w)->lines();
            QCOMPARE(lines.size(), 3);
            QVERIFY(lines[0].startsWith(u"Bianchi Anna "_s));
            QVERIFY(lines[1].startsWith(u"Gialli Anna "_s));
            QVERIFY(lines[2].startsWith(u"Rossi Anna "_s));

            // The upper-case key still finds "Rossi". Return moves focus to the search button, and
            // Space presses it to select the match at row 2.
            QTest::keyClicks(w->txtTrova, u"ROSSI"_s);
            QTest::keyClick(w->txtTrova, Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->btnTrova));
            QTest::keyClick(w->btnTrova, Qt::Key_Space);
            QCOMPARE(ListOf(w)->selectedRow(), 2);

            // Double-clicking a line picks that worker and closes the list.
            DoubleClickLine(w, 2);
            QVERIFY(!w->isVisible());
        });
        // The picked worker is on the card with its record number.
        QCOMPARE(frmIstruttori->lblPosizione->text(), u"1"_s);
        QCOMPARE(cardText(WorkerField::Cognome), u"Rossi"_s);
        QCOMPARE(cardText(WorkerField::Scadenza), u"31/12/2014"_s);
        QCOMPARE(cardText(WorkerField::Preavviso), u"30"_s);
        QVERIFY(m_set->fakes.messages.shown.isEmpty());
        // The archive still holds exactly five records, so a pick never writes to it.
        QCOMPARE(QFile(m_archive).size(), 5 * kWorkerRecordSize);
    }

    // Two workers with the same line, one due and one not: one line is listed,
    // and a pick loads the later record, due or not.
    void pickLoadsTheLastRecordWithThatLine()
    {
        // Category and notice are not shown on the line, so `due` and `notDue` produce the same
        // text, and only the due one lets it be listed.
        Worker due = Contract("Rossi", "31/12/2014", "30");
        due.categoria = "Operai";
        Worker notDue = Contract("Rossi", "31/12/2014", "0");
        notDue.categoria = "Quadri";
        QVERIFY(WriteWorkerArchive(m_archive, {due, Contract("Verdi", "01/01/2014", "0"), notDue}));
        today(QDate(2014, 12, 1));
        // A starting position of 2 makes the change to 3 visible.
        frmIstruttori->lblPosizione->setText(u"2"_s);
        open([](TfrmDaRinnovare* w) {
            // One Rossi line and Verdi, who is due since 01/01/2014 with no notice.
            QCOMPARE(ListOf(w)->lines().size(), 2);
            DoubleClickLine(w, 0);
            QVERIFY(!w->isVisible());
        });
        QCOMPARE(frmIstruttori->lblPosizione->text(), u"3"_s);
        QCOMPARE(cardText(WorkerField::Categoria), u"Quadri"_s);
        QCOMPARE(cardText(WorkerField::Preavviso), u"0"_s);
    }

    void printsTheListAndReadsItBack()
    {
        QVERIFY(WriteWorkerArchive(m_archive, {Contract("Rossi", "31/12/2014", "30"),
                                                Contract("Bianchi", "01/01/2014", "0")}));
        today(QDate(2014, 12, 1));
        QStringList lines;
        open([&lines](TfrmDaRinnovare* w) {
            lines = ListOf(w)->lines();
            // Printing fills the report's title memo (without the window title's leading space)
            // and summary memo from the list as shown.
            QTest::mouseClick(w->btnStampa, Qt::LeftButton);
            QCOMPARE(w->frxReport->findMemo(u"txtTitolo"_s)->text(), u"Riepilogo contratti in scadenza o scaduti"_s);
            QCOMPARE(w->frxReport->findMemo(u"txtRiepilogo"_s)->lines(), lines);
            QTest::mouseClick(w->btnChiudi, Qt::LeftButton);
            QVERIFY(!w->isVisible());
        });
        QCOMPARE(lines.size(), 2);
        // The title must come before both lines in the PDF, in list order, and the footer date
        // comes from the fake clock.
        const QString text = PdfText(m_set->fakes.printing.pdfPath);
        const qsizetype title = text.indexOf(u"Riepilogo contratti in scadenza o scaduti"_s);
        const qsizetype first = text.indexOf(AsPdfLine(lines[0]));
        const qsizetype second = text.indexOf(AsPdfLine(lines[1]));
        QVERIFY2(title >= 0 && first > title && second > first, qPrintable(text));
        QVERIFY(text.contains(u"Stampa eseguita in data 01/12/2014"_s));
    }

    // No archive: created empty, an empty list, and a double-click with
    // nothing selected closes the window.
    void missingArchiveGivesAnEmptyList()
    {
        // A set position shows that closing an empty list leaves the card where it was.
        frmIstruttori->lblPosizione->setText(u"4"_s);
        open([this](TfrmDaRinnovare* w) {
            QVERIFY(ListOf(w)->lines().isEmpty());
            // Opening creates the missing archive with zero length.
            QVERIFY(QFileInfo(m_archive).isFile());
            QCOMPARE(QFileInfo(m_archive).size(), 0);
            // Searching an empty list only reports that there is nothing to search.
            QTest::mouseClick(w->btnTrova, Qt::LeftButton);
            QCOMPARE(m_set->fakes.messages.lastText(),
                     u"Ricerca non applicabile: la lista non contiene nessuna voce."_s);
            DoubleClickEmptySpace(w);
            QVERIFY(!w->isVisible());
        });
        // The card still shows record 4, so nothing was loaded.
        QCOMPARE(frmIstruttori->lblPosizione->text(), u"4"_s);
    }

    void archiveThatCannotBeOpenedGivesAnEmptyListAndSaysSo()
    {
        // A directory at the archive path makes opening it fail.
        QVERIFY(QDir().mkdir(m_archive));
        open([](TfrmDaRinnovare* w) {
            QVERIFY(ListOf(w)->lines().isEmpty());
            QTest::mouseClick(w->btnChiudi, Qt::LeftButton);
            QVERIFY(!w->isVisible());
        });
        // The failure is reported once, as the reading-stopped notice.
        QCOMPARE(m_set->fakes.messages.notices(), QStringList{kReadingStopped});
    }

    // Another program's save stuck on a worker: the list shows what was read
    // before it and says it is not all; a pick that meets the worker says so
    // as the window closes.
    void workerHeldByAnotherProgramStopsListAndPickAndSaysSo_data() { StuckCardRows(); }

    // `held` comes from `StuckCardRows` and is the index of the record a stuck save holds.
    void workerHeldByAnotherProgramStopsListAndPickAndSaysSo()
    {
        QFETCH(int, held);
        // Every card is the same due Rossi contract, so an unheld archive lists all of them.
        QVERIFY(WriteWorkerArchive(m_archive,
                                   QList<Worker>(kStuckFileCards, Contract("Rossi", "31/12/2014", "30"))));
        today(QDate(2014, 12, 1));

        open([&](TfrmDaRinnovare* w) {
            QCOMPARE(ListOf(w)->count(), kStuckFileCards);
            // The first line's record is held while it is picked; the list closes and the notice
            // is recorded.
            PickFirstLineWhileHeld(w, m_archive, held, kWorkerRecordSize);
            QVERIFY(!w->isVisible());
        });
        QCOMPARE(m_set->fakes.messages.notices(), QStringList{kReadingStopped});

        // `save` keeps the record held until the end of the test, so this opening reads only the
        // records before it.
        const StuckSave save(m_archive, held, kWorkerRecordSize);
        QVERIFY(save.held());
        open([](TfrmDaRinnovare* w) { QVERIFY(ListOf(w)->count() < kStuckFileCards); });
        // Notices build up: one from the pick and one from the cut-short list.
        QCOMPARE(m_set->fakes.messages.notices(), (QStringList{kReadingStopped, kReadingStopped}));
    }
};

// Q_OBJECT in a .cpp needs the generated moc file included here.
QTEST_MAIN(tst_DaRinnovare)
#include "tst_DaRinnovare.moc"
