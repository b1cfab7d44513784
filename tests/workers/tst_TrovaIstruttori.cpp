/*
 * Tests the worker search window as opened modally from three callers: the worker card, the work
 * card and the pay selection. It checks which fields each caller receives from a picked line, the
 * results page, the errors for a missing, unreadable or held archive, and the printed list. Each
 * test builds a fresh WorkCardSetUp, takes the archive path in its folder and clears the static
 * LastFindKey. Helpers open the search from the caller's button, run a callback on it and then
 * check that no modal widget is left. search splits press and release to see the wait notice in
 * between.
 */
#include <functional>
#include <memory>

#include <QtTest>

#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/Messages.h"
#include "common/PictureButton.h"
#include "pay/TfrmMenuRiepilogoPagamenti.h"
#include "platform/Report.h"
#include "register/TfrmLavori.h"
#include "workers/TfrmIstruttori.h"
#include "workers/TfrmTrovaIstruttori.h"
#include "support/ListPicking.h"
#include "support/WorkerBytes.h"
#include "support/PdfFiles.h"
#include "support/StuckSave.h"
#include "support/WindowSetUp.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Counts the times a widget is painted.
class PaintCounter : public QObject
{
public:
    // Installs itself as an event filter on the widget and counts Paint events; returning false
    // lets each event through to the widget.
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// A worker whose surname, name, tax code, role, contact and notes later tests expect back in the
// receiving card; categoria is set apart so a twin can differ in it.
Worker Rossi()
{
    Worker w{"Rossi", "Mario", "RSSMRA80A01H501U", "Tecnico", "0612345", "turni di notte"};
    w.categoria = "Operai";
    return w;
}

} // namespace

class tst_TrovaIstruttori : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<WorkCardSetUp> m_set;
    QString m_archive;

    // Runs `action` on the search that `open` holds up modally, and closes it
    // if the action left it open.
    static void whileOpen(QWidget* caller, const std::function<void()>& open,
                          const std::function<void(TfrmTrovaIstruttori*)>& action)
    {
        // A failed QVERIFY returns only from this helper, but QTest still records the failure for
        // the test.
        QVERIFY(WhileModal<TfrmTrovaIstruttori>(caller, open, action));
        // After the action no modal window may remain, so the search has closed.
        QVERIFY(!QApplication::activeModalWidget());
    }

    static void fromWorkCard(const std::function<void(TfrmTrovaIstruttori*)>& action)
    {
        whileOpen(frmLavori, [] { QTest::mouseClick(frmLavori->impLavoratore, Qt::LeftButton); }, action);
    }

    static void fromWorkerCard(const std::function<void(TfrmTrovaIstruttori*)>& action)
    {
        whileOpen(frmIstruttori, [] { QTest::mouseClick(frmIstruttori->cmdTrova, Qt::LeftButton); }, action);
    }

    static void fromPaySelection(const std::function<void(TfrmTrovaIstruttori*)>& action)
    {
        whileOpen(frmMenuRiepilogoPagamenti,
                  [] { QTest::mouseClick(frmMenuRiepilogoPagamenti->impCodFisc, Qt::LeftButton); }, action);
    }

    static void search(TfrmTrovaIstruttori* s)
    {
        // QPushButton clicks on release, so between press and release the wait notice must already
        // be visible.
        QTest::mousePress(s->btnCerca, Qt::LeftButton);
        QVERIFY(s->lblAttendere->isVisible());
        QTest::mouseRelease(s->btnCerca, Qt::LeftButton);
    }

private slots:
    void init()
    {
        m_set = std::make_unique<WorkCardSetUp>();
        m_archive = m_set->folder.file(u"Tarvolenzi.pro"_s);
        // LastFindKey is static and would otherwise carry over from one test to the next.
        TfrmTrovaIstruttori::LastFindKey.clear();
    }

    void cleanup() { m_set.reset(); }

    void startUpInstanceInItsPlaceAndHidden()
    {
        QStringList names;
        for (QWidget* w : WindowSetInstances())
            names << w->objectName();
        // The search's startup instance must sit after frmMenuPagamenti, directly before
        // frmDaRinnovare, and before frmCalendario.
        const qsizetype at = names.indexOf(u"frmTrovaIstruttori"_s);
        QVERIFY(at > names.indexOf(u"frmMenuPagamenti"_s));
        QCOMPARE(names.value(at + 1), u"frmDaRinnovare"_s);
        QVERIFY(at + 1 < names.indexOf(u"frmCalendario"_s));
        QVERIFY(frmTrovaIstruttori && !frmTrovaIstruttori->isVisible());
    }

    // From the worker card: the whole worker with its record number; with two
    // equal lines, the later record.
    void workerCardLoadsThePickedWorker()
    {
        // Record 3 shows the same line as record 1, because categoria and partitaIva are not in
        // the line.
        Worker twin = Rossi();
        twin.categoria = "Quadri"; // not in the line
        twin.partitaIva = "01234567890";
        QVERIFY(WriteWorkerArchive(m_archive, {Rossi(), {"Verdi", "Luca", "VRDLCU70A01H501Y"}, twin}));
        QVERIFY(ShowActive(frmIstruttori));
        // Preset so the check below sees it replaced by the picked record's number.
        frmIstruttori->lblPosizione->setText(u"2"_s);

        fromWorkerCard([](TfrmTrovaIstruttori* s) {
            QCOMPARE(s->parentWidget(), static_cast<QWidget*>(frmIstruttori));
            QCOMPARE(s->lblMemory->text(), u"istruttori"_s);
            // "tecn" matches both Tecnico records but not Verdi, giving two lines.
            QTest::keyClicks(s->txtCodice, u"tecn"_s);
            search(s);
            QCOMPARE(ListOf(s)->lines().size(), 2);
            DoubleClickLine(s, 0);
            QVERIFY(!s->isVisible());
        });

        QCOMPARE(frmIstruttori->lblPosizione->text(), u"3"_s);
        auto text = [](int field) { return qobject_cast<QLineEdit*>(frmIstruttori->controlOf(field))->text(); };
        QCOMPARE(text(WorkerField::Cognome), u"Rossi"_s);
        QCOMPARE(text(WorkerField::Categoria), u"Quadri"_s);
        QCOMPARE(text(WorkerField::PartitaIva), u"01234567890"_s);
        QCOMPARE(text(WorkerField::Note), u"turni di notte"_s);
        // The work card is not the destination.
        QVERIFY(frmLavori->txtCognome->text().isEmpty());
    }

    // From the work card: the six fields of the worker, and nothing else of
    // the card; with two equal lines, the later record's fields.
    void workCardTakesTheSixFieldsOfThePickedWorker()
    {
        Worker twin = Rossi();
        twin.categoria = "Quadri"; // not in the line
        twin.partitaIva = "01234567890";
        // Records in order: Rossi 1, Grossi 2, Verdi 3, twin 4.
        QVERIFY(WriteWorkerArchive(m_archive, {
            Rossi(),
            {"Grossi", "Anna", "GRSNNA80A41H501X", "Cuoca", "333", ""},
            {"Verdi", "Luca", "VRDLCU70A01H501Y"},
            twin,
        }));
        QVERIFY(ShowActive(frmLavori));
        frmLavori->txtCognome->setText(u"Vecchio"_s);
        frmLavori->txtData->setText(u"05/03/2024"_s);
        frmLavori->txtCompensoOra->setText(u"12,50"_s);
        frmLavori->txtNote->setText(u"resta"_s);
        frmLavori->lblPosizione->setText(u"7"_s);
        // Preset so that opening the search is seen to clear it.
        TfrmTrovaIstruttori::LastFindKey = u"vecchia"_s;

        fromWorkCard([](TfrmTrovaIstruttori* s) {
            QCOMPARE(s->windowTitle(), u" Trova lavoratori in archivio"_s);
            QVERIFY(s->isModal());
            QCOMPARE(s->parentWidget(), static_cast<QWidget*>(frmLavori));
            QVERIFY(s != frmTrovaIstruttori);
            QCOMPARE(s->size(), QSize(862, 560));
            QCOMPARE(s->lblMemory->text(), u"lavori"_s);
            QVERIFY(s->panAvvio->isVisible());
            QVERIFY(!s->panContainer->isVisible());
            QVERIFY(!s->lblAttendere->isVisible());
            QVERIFY(TfrmTrovaIstruttori::LastFindKey.isEmpty());
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(s->txtCognome));

            // Return walks the criteria; the last one leads back to the first.
            QTest::keyClicks(s->txtCognome, u"ross"_s);
            QTest::keyClick(s->txtCognome, Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(s->txtNome));
            s->txtNote->setFocus();
            QTest::keyClick(s->txtNote, Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(s->txtCognome));
            // Only "ross" counts as a criterion; it matches Grossi and both Rossi records.
            s->txtNome->setText(u"   "_s); // blanks only: no criterion

            search(s);
            QCOMPARE(s->lblConta->text(), u"1"_s);
            QVERIFY(s->panContainer->isVisible());
            QVERIFY(!s->panAvvio->isVisible());
            QCOMPARE(s->lblTrovate->text(), u"Il presente riepilogo contiene 3 schede."_s);
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(s->txtTrova));
            const QStringList lines = ListOf(s)->lines();
            QCOMPARE(lines.size(), 3);
            QVERIFY(lines[0].startsWith(u"Grossi Anna "_s));
            // The twin's line equals Rossi's, so the pick below must resolve to the later record.
            QCOMPARE(lines[1], lines[2]);
            QVERIFY(lines[1].startsWith(u"Rossi Mario "_s));

            DoubleClickLine(s, 1);
            QVERIFY(!s->isVisible());
        });

        QCOMPARE(frmLavori->txtCognome->text(), u"Rossi"_s);
        QCOMPARE(frmLavori->txtNome->text(), u"Mario"_s);
        QCOMPARE(frmLavori->txtCodFisc->text(), u"RSSMRA80A01H501U"_s);
        QCOMPARE(frmLavori->txtRecapito->text(), u"0612345"_s);
        QCOMPARE(frmLavori->txtMansione->text(), u"Tecnico"_s);
        // Quadri is the twin's categoria, which proves record 4 was taken.
        QCOMPARE(frmLavori->txtCategoria->text(), u"Quadri"_s);
        // Date, pay, notes and record number are not among the six fields and keep their values.
        QCOMPARE(frmLavori->txtData->text(), u"05/03/2024"_s);
        QCOMPARE(frmLavori->txtCompensoOra->text(), u"12,50"_s);
        QCOMPARE(frmLavori->txtNote->text(), u"resta"_s);
        QCOMPARE(frmLavori->lblPosizione->text(), u"7"_s);
        QVERIFY(frmLavori->isVisible());
        QVERIFY(m_set->fakes.messages.shown.isEmpty());
        // The archive still holds exactly four records, so picking wrote nothing to it.
        QCOMPARE(QFile(m_archive).size(), 4 * kWorkerRecordSize);
    }

    // From the pay selection, searched from the keyboard: the wait notice is
    // painted before the scan even without a mouse press, and a pick writes the
    // tax code only, into the selection window.
    void paySelectionTakesTheTaxCode()
    {
        QVERIFY(WriteWorkerArchive(m_archive, {Rossi(), {"Verdi", "Luca", "VRDLCU70A01H501Y"}}));
        QVERIFY(ShowActive(frmMenuRiepilogoPagamenti));
        frmMenuRiepilogoPagamenti->txtTipologia->setText(u"TUTTI"_s);
        const QString year = frmMenuRiepilogoPagamenti->txtAnno->text();

        fromPaySelection([](TfrmTrovaIstruttori* s) {
            QCOMPARE(s->parentWidget(), static_cast<QWidget*>(frmMenuRiepilogoPagamenti));
            QCOMPARE(s->lblMemory->text(), u"riep_pagamenti"_s);
            // Installed once the window is up but before any search, so later paints come from the
            // search.
            PaintCounter notice(s->lblAttendere);
            // Painted while the scan holds the event loop, not after it.
            QVERIFY(QTest::qWaitForWindowExposed(s));
            // The notice is hidden before a search, so nothing has painted it yet.
            QCOMPARE(notice.paints, 0);
            s->btnCerca->setFocus();
            // Space triggers the focused button from the keyboard, with no mouse press to show the
            // notice early.
            QTest::keyClick(s->btnCerca, Qt::Key_Space);
            // The paints fall within the key click, so the notice is drawn before the scan is
            // done.
            QVERIFY(notice.paints > 0);
            QCOMPARE(s->lblConta->text(), u"0"_s);
            QCOMPARE(ListOf(s)->lines().size(), 2);

            // Find-next selects the line, as the user may before picking it.
            QTest::keyClicks(s->txtTrova, u"VERDI"_s);
            QTest::mouseClick(s->btnTrova, Qt::LeftButton);
            QCOMPARE(ListOf(s)->selectedRow(), 1);
            DoubleClickLine(s, ListOf(s)->selectedRow());
            QVERIFY(!s->isVisible());
        });

        // The pick replaces the type field's "TUTTI" with the tax code and leaves the year as it
        // was.
        QCOMPARE(frmMenuRiepilogoPagamenti->txtTipologia->text(), u"VRDLCU70A01H501Y"_s);
        QCOMPARE(frmMenuRiepilogoPagamenti->txtAnno->text(), year);
        QVERIFY(frmLavori->txtCodFisc->text().isEmpty());
    }

    // No archive: created empty; the results page shows nothing and the count 0,
    // and a double-click with nothing selected closes the window.
    void missingArchiveGivesAnEmptyResult()
    {
        // No archive file is written, so the search starts with none.
        QVERIFY(ShowActive(frmLavori));
        fromWorkCard([this](TfrmTrovaIstruttori* s) {
            QTest::keyClicks(s->txtCognome, u"rossi"_s);
            search(s);
            // The search leaves an empty file in its place.
            QVERIFY(QFileInfo(m_archive).isFile());
            QCOMPARE(QFileInfo(m_archive).size(), 0);
            QCOMPARE(s->lblTrovate->text(), u"Il presente riepilogo contiene 0 schede."_s);
            // Find-next on an empty list shows a message instead of searching.
            QTest::mouseClick(s->btnTrova, Qt::LeftButton);
            QCOMPARE(m_set->fakes.messages.lastText(), u"Ricerca non applicabile: la lista non contiene nessuna voce."_s);
            DoubleClickEmptySpace(s);
            QVERIFY(!s->isVisible());
        });
        QVERIFY(frmLavori->txtCognome->text().isEmpty());
    }

    // An archive that cannot be read: the error text in a plain notice, and the
    // criteria page stays with its wait notice.
    void unreadableArchiveKeepsTheCriteriaPage()
    {
        // A directory where the archive file should be makes reading fail.
        QVERIFY(QDir().mkdir(m_archive));
        QVERIFY(ShowActive(frmLavori));
        fromWorkCard([this](TfrmTrovaIstruttori* s) {
            search(s);
            QCOMPARE(m_set->fakes.messages.shown.size(), 1);
            QCOMPARE(m_set->fakes.messages.shown[0].kind, MessageKind::Notice);
            QCOMPARE(m_set->fakes.messages.shown[0].text, ArchiveErrorText);
            QVERIFY(s->panAvvio->isVisible());
            QVERIFY(s->lblAttendere->isVisible());
            QVERIFY(!s->panContainer->isVisible());
            QTest::mouseClick(s->btnAnnulla, Qt::LeftButton);
            QVERIFY(!s->isVisible());
            // Annulla hides the wait notice within the criteria page.
            QVERIFY(!s->lblAttendere->isVisibleTo(s->panAvvio));
        });
        QVERIFY(QFileInfo(m_archive).isDir());
    }

    // Another program's save stuck on a worker: the search gives the error
    // notice as for any archive it cannot read, and keeps the criteria page;
    // a pick that meets the worker says it stopped as the window closes.
    void workerHeldByAnotherProgramStopsSearchAndPickAndSaysSo_data() { StuckCardRows(); }

    void workerHeldByAnotherProgramStopsSearchAndPickAndSaysSo()
    {
        QFETCH(int, held);
        // kStuckFileCards identical records, so the held record always lies inside the archive.
        QVERIFY(WriteWorkerArchive(m_archive, QList<Worker>(kStuckFileCards, Rossi())));
        QVERIFY(ShowActive(frmIstruttori));
        {
            // The save is held only inside this block and released when it ends.
            const StuckSave save(m_archive, held, kWorkerRecordSize);
            QVERIFY(save.held());
            fromWorkerCard([](TfrmTrovaIstruttori* s) {
                search(s);
                QVERIFY(s->panAvvio->isVisible());
                QVERIFY(!s->panContainer->isVisible());
            });
        }
        // The first search gives only the archive error notice.
        QCOMPARE(m_set->fakes.messages.notices(), QStringList{ArchiveErrorText});

        // Without the hold the search lists every record; the pick then runs while record held is
        // held again.
        fromWorkerCard([&](TfrmTrovaIstruttori* s) {
            search(s);
            QCOMPARE(ListOf(s)->count(), kStuckFileCards);
            PickFirstLineWhileHeld(s, m_archive, held, kWorkerRecordSize);
            QVERIFY(!s->isVisible());
        });
        // The stopped pick adds kReadingStopped after the earlier notice.
        QCOMPARE(m_set->fakes.messages.notices(), (QStringList{ArchiveErrorText, kReadingStopped}));
    }

    void printsTheListAndReadsItBack()
    {
        QVERIFY(WriteWorkerArchive(m_archive, {
            Rossi(),
            {"Bianchi", "Anna", "BNCNNA85B41F205X", "Cuoca", "333 1234567", "prezzo 5 \x80"},
        }));
        QVERIFY(ShowActive(frmLavori));
        QStringList lines;
        fromWorkCard([&lines](TfrmTrovaIstruttori* s) {
            search(s);
            lines = ListOf(s)->lines();
            QTest::mouseClick(s->btnStampa, Qt::LeftButton);
            // The report's memo must carry the listed lines exactly as the list shows them.
            QCOMPARE(s->frxReport->findMemo(u"txtTitolo"_s)->text(), u"Riepilogo lavoratori in archivio"_s);
            QCOMPARE(s->frxReport->findMemo(u"txtRiepilogo"_s)->lines(), lines);
            QTest::mouseClick(s->btnChiudi, Qt::LeftButton);
        });
        QCOMPARE(lines.size(), 2);
        const QString text = PdfText(m_set->fakes.printing.pdfPath);
        const qsizetype title = text.indexOf(u"Riepilogo lavoratori in archivio"_s);
        const qsizetype first = text.indexOf(AsPdfLine(lines[0]));
        const qsizetype second = text.indexOf(AsPdfLine(lines[1]));
        // The title and the two lines must appear in the PDF in that order; the full text is
        // printed on failure.
        QVERIFY2(title >= 0 && first > title && second > first, qPrintable(text));
        QVERIFY(text.contains(u"Note: prezzo 5 €"_s));
    }
};

QTEST_MAIN(tst_TrovaIstruttori)
#include "tst_TrovaIstruttori.moc"
