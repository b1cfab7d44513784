/*
 * Tests the worker card's print window, its preview window and the report preview, all against
 * fake printing, clock and message services. Each test gets a fresh WindowSetUp with a fixed clock
 * and shows frmIstruttori; cleanup drops the setup. Modal windows are driven through WhileModal
 * callbacks. The report preview is reached by WhilePreview, a zero-delay timer queued before the
 * click that opens it. Output goes to the PDF named by printTo, which tests read back with
 * PdfPages, PdfLines or PdfPageImage.
 */
#include <functional>
#include <memory>

#include <QtTest>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QPushButton>

#include "common/CardWindow.h"
#include "common/PictureButton.h"
#include "platform/Report.h"
#include "platform/ReportPreview.h"
#include "support/PdfFiles.h"
#include "support/WindowSetUp.h"
#include "workers/TfrmAnteprimaIstruttore.h"
#include "workers/TfrmIstruttori.h"
#include "workers/TfrmStampaIstruttore.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Runs `action` on the preview once it is up, then closes it.
void WhilePreview(QObject* context, const std::function<void(ReportPreview*)>& action, bool& seen)
{
    // A zero timer fires only once an event loop runs, so queued just before the click that opens
    // the preview it runs inside the preview's modal loop. The context ties it to the caller's
    // window. seen is held by reference, so the caller's bool must outlive the timer.
    QTimer::singleShot(0, context, [action, &seen] {
        auto* preview = qobject_cast<ReportPreview*>(QApplication::activeModalWidget());
        // If no ReportPreview is the active modal widget when the timer fires, nothing runs and
        // seen stays false, which callers then assert against.
        if (!preview)
            return;
        seen = true;
        action(preview);
        // The action may already have closed the preview; actChiudi is triggered only when it is
        // still up, so its modal loop ends and the caller's click returns.
        if (preview->isVisible())
            preview->actChiudi->trigger();
    });
}

// findChildren searches recursively, so captions can be checked wherever they sit in the window's
// layout.
QStringList LabelTexts(const QWidget* w)
{
    QStringList texts;
    for (const QLabel* label : w->findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

} // namespace

class tst_StampaIstruttore : public QObject
{
    Q_OBJECT

private:
    // Rebuilt by init for each test and reset by cleanup, so fakes and folder never carry over
    // between tests.
    std::unique_ptr<WindowSetUp> m_set;

    // Tests read fakes.printing.pdfPath back after printing, so the path set here is where they
    // look for the output.
    void printTo(const QString& name)
    {
        m_set->fakes.printing.pdfPath = m_set->folder.file(name);
    }

    static void openPrint() { QTest::mouseClick(frmIstruttori->cmdStampa, Qt::LeftButton); }
    static void openPreview() { QTest::mouseClick(frmIstruttori->cmdAnteprima, Qt::LeftButton); }

    // Prints through the card's print window; tells whether it stayed open.
    bool printFromWindow()
    {
        // Starts false so a window that never appeared also yields false.
        bool open = false;
        const bool seen = WhileModal<TfrmStampaIstruttore>(
            frmIstruttori, openPrint,
            [&open](TfrmStampaIstruttore* w) {
                QTest::mouseClick(w->btnStampa, Qt::LeftButton);
                open = w->isVisible();
            });
        // True means the window appeared and was still visible after Stampa, which is how a failed
        // print shows. False means it closed, which is success.
        return seen && open;
    }

private slots:
    void init()
    {
        m_set = std::make_unique<WindowSetUp>();
        // Fixed so the page's last line reads "05/03/2024 alle ore 14:05:09" in
        // printsTheCardAsTypedOnOnePage.
        m_set->fakes.clock.when = QDateTime(QDate(2024, 3, 5), QTime(14, 5, 9));
        QVERIFY(ShowActive(frmIstruttori));
    }

    void cleanup() { m_set.reset(); }

    void windowsLookAsDesigned()
    {
        // The startup instances exist but stay hidden; the checks below use fresh instances built
        // on the stack and parented to the card.
        QVERIFY(frmStampaIstruttore && frmStampaIstruttore->isHidden());
        QVERIFY(frmAnteprimaIstruttore && frmAnteprimaIstruttore->isHidden());

        TfrmStampaIstruttore print(frmIstruttori);
        QCOMPARE(print.objectName(), u"frmStampaIstruttore"_s);
        QCOMPARE(print.windowTitle(), u" Stampa scheda"_s);
        QCOMPARE(print.size(), QSize(364, 287));
        QCOMPARE(print.btnStampa->text(), u"Stampa"_s);
        QCOMPARE(print.btnAnnulla->text(), u"Annulla"_s);
        QCOMPARE(print.repDocumento->reportName(), u"Scheda Lavoratore"_s);
        const QStringList printTexts = LabelTexts(&print);
        // QVERIFY2 puts the missing caption into the failure message.
        for (const QString& t : {u"Stampa scheda corrente"_s, u"Questa operazione provvederà a"_s,
                                 u"stampare la scheda corrente su carta"_s, u"con i dati immessi dall'utente."_s,
                                 u"Premere il pulsante Stampa per"_s, u"dare avvio alla stampa oppure"_s,
                                 u"premere Annulla per annullare"_s, u"l'operazione."_s})
            QVERIFY2(printTexts.contains(t), qPrintable(t));

        TfrmAnteprimaIstruttore preview(frmIstruttori);
        QCOMPARE(preview.objectName(), u"frmAnteprimaIstruttore"_s);
        QCOMPARE(preview.windowTitle(), u" Anteprima di stampa"_s);
        QCOMPARE(preview.size(), QSize(348, 287));
        QCOMPARE(preview.btnStampa->text(), u"Mostra anteprima"_s);
        QCOMPARE(preview.btnAnnulla->text(), u"Annulla"_s);
        QCOMPARE(preview.repDocumento->reportName(), u"Scheda Lavoratore"_s);
        const QStringList previewTexts = LabelTexts(&preview);
        for (const QString& t : {u"Anteprima di stampa"_s, u"Questa operazione consente di"_s,
                                 u"visualizzare in anteprima i dati che"_s, u"appariranno in stampa."_s,
                                 u"Fare clic su Mostra anteprima"_s, u"per visualizzare il documento"_s,
                                 u"sullo schermo prima di eseguire"_s, u"la stampa su carta."_s})
            QVERIFY2(previewTexts.contains(t), qPrintable(t));
    }

    void printsTheCardAsTypedOnOnePage()
    {
        // Typed and never saved; blanks typed around the names go.
        frmIstruttori->txtCognome->setText(u" Rossi "_s);
        frmIstruttori->txtNome->setText(u"Mario  "_s);
        frmIstruttori->txtComuneNasc->setText(u"Torino"_s);
        SetCardControlText(frmIstruttori->txtProvNasc, u"TO"_s);
        frmIstruttori->txtComuneRes->setText(u"Roma"_s);
        SetCardControlText(frmIstruttori->txtProvRes, QString());
        frmIstruttori->txtTelCel->setText(u"333 1234567"_s);
        frmIstruttori->txtPreavviso->setText(u"987"_s);
        frmIstruttori->txtRata->setText(u"125,50"_s);
        frmIstruttori->lblFile01->setText(u"/home/a/allegato-xyz.pdf"_s);

        printTo(u"stampa.pdf"_s);
        // The print window closing after Stampa counts as success.
        QVERIFY(!printFromWindow());
        // Exactly one print dialog goes through the fake, and no message box is shown.
        QCOMPARE(m_set->fakes.printing.dialogs, 1);
        QVERIFY(m_set->fakes.messages.shown.isEmpty());
        const QString pdf = m_set->fakes.printing.pdfPath;
        QCOMPARE(PdfPages(pdf), 1);
        const QStringList lines = PdfLines(pdf);
        QCOMPARE(lines.size(), 43);
        QCOMPARE(lines.first(), u"SCHEDA ANAGRAFICA LAVORATORE"_s);
        QCOMPARE(lines[1], u"Cognome e nome: Rossi Mario"_s);
        QCOMPARE(lines[5], u"Comune di nascita: Torino TO"_s);
        QCOMPARE(lines[9], u"Comune di residenza: Roma"_s);
        QCOMPARE(lines[14], u"Tel cellulare: 333 1234567"_s);
        // No total was typed, so the page shows a zero amount.
        QCOMPARE(lines[39], u"Compenso totale: \u20AC 0,00"_s);
        QCOMPARE(lines[41], u"Importo rata: \u20AC 125,50"_s);
        QCOMPARE(lines.last(), u"Stampa eseguita in data 05/03/2024 alle ore 14:05:09"_s);
        // Days of notice and attachments are not on the page.
        const QString all = lines.join(u'\n');
        QVERIFY(!all.contains(u"987"_s));
        QVERIFY(!all.contains(u"allegato-xyz"_s));
        // The card is as it was, and still not stored.
        QCOMPARE(frmIstruttori->txtCognome->text(), u" Rossi "_s);
        // An empty record number means the print stored nothing.
        QVERIFY(frmIstruttori->lblPosizione->text().isEmpty());
    }

    void previewShowsThePrintedPageAndPrintsIt()
    {
        // A direct print goes to stampa.pdf first, as the reference the preview's output is
        // compared with.
        printTo(u"stampa.pdf"_s);
        QVERIFY(!printFromWindow());
        const QString printed = m_set->fakes.printing.pdfPath;

        // Redirected before the preview opens, so its print lands in a separate file.
        printTo(u"anteprima.pdf"_s);
        bool previewSeen = false;
        bool stayedOpen = true;
        const bool seen = WhileModal<TfrmAnteprimaIstruttore>(
            frmIstruttori, openPreview,
            [&](TfrmAnteprimaIstruttore* w) {
                // Queued before the click on btnStampa so it fires inside the preview's modal
                // loop.
                WhilePreview(w, [](ReportPreview* preview) {
                    QCOMPARE(preview->pageCount(), 1);
                    QVERIFY(!preview->paintFailed());
                    // What the preview offers, and nothing that changes the page.
                    QStringList actions;
                    for (const QAction* a : preview->findChildren<QAction*>()) {
                        // Only named actions are compared.
                        if (!a->objectName().isEmpty())
                            actions << a->objectName();
                    }
                    // Sorted so the comparison does not depend on the order the actions were
                    // created.
                    actions.sort();
                    QCOMPARE(actions, (QStringList{u"actChiudi"_s, u"actLarghezza"_s, u"actMiniature"_s,
                                                   u"actPagina"_s, u"actPrecedente"_s, u"actPrima"_s,
                                                   u"actSchermoIntero"_s, u"actStampa"_s,
                                                   u"actSuccessiva"_s, u"actUltima"_s,
                                                   u"actZoomMeno"_s, u"actZoomPiu"_s}));
                    preview->actMiniature->trigger();
                    QCOMPARE(preview->preview()->viewMode(), QPrintPreviewWidget::AllPagesView);
                    // Prints from the preview; WhilePreview then closes it only if this left it
                    // open.
                    preview->actStampa->trigger();
                }, previewSeen);
                QTest::mouseClick(w->btnStampa, Qt::LeftButton);
                // Once the preview is gone, the preview window itself must have closed.
                stayedOpen = w->isVisible();
            });
        QVERIFY(seen);
        QVERIFY(previewSeen);
        QVERIFY(!stayedOpen);
        QVERIFY(m_set->fakes.messages.shown.isEmpty());
        const QString fromPreview = m_set->fakes.printing.pdfPath;

        // The same page, word for word and dot for dot.
        QCOMPARE(PdfPages(fromPreview), 1);
        QCOMPARE(PdfLines(fromPreview), PdfLines(printed));
        // Both pages are rendered with the same arguments, so equal images mean the two prints
        // drew the same thing.
        const QImage a = PdfPageImage(printed, 1, 100);
        const QImage b = PdfPageImage(fromPreview, 1, 100);
        // A null image would make the equality check pass trivially.
        QVERIFY(!a.isNull());
        QCOMPARE(a.size(), b.size());
        QVERIFY(a == b);
    }

    void previewWithoutPrintingPrintsNothing()
    {
        printTo(u"anteprima.pdf"_s);
        bool previewSeen = false;
        WhileModal<TfrmAnteprimaIstruttore>(
            frmIstruttori, openPreview,
            [&](TfrmAnteprimaIstruttore* w) {
                // An empty action: the preview is only opened and then closed by WhilePreview.
                WhilePreview(w, [](ReportPreview*) {}, previewSeen);
                QTest::mouseClick(w->btnStampa, Qt::LeftButton);
            });
        QVERIFY(previewSeen);
        // Seeing the preview alone must not open a print dialog or write the PDF.
        QCOMPARE(m_set->fakes.printing.dialogs, 0);
        QVERIFY(!QFile::exists(m_set->fakes.printing.pdfPath));
    }

    void failuresShowTheErrorBoxAndKeepTheWindowOpen()
    {
        // The fake reports no printer, so printing fails.
        m_set->fakes.printing.hasPrinter = false;
        // True here means the print window stayed open after the failure.
        QVERIFY(printFromWindow());
        QCOMPARE(m_set->fakes.messages.shown.size(), 1);
        QCOMPARE(m_set->fakes.messages.shown[0].kind, MessageKind::Error);
        QCOMPARE(m_set->fakes.messages.shown[0].text, u"Attenzione: nessuna stampante disponibile."_s);

        // Printing from the preview without a printer: the box, and the
        // preview stays up until closed.
        m_set->fakes.messages.shown.clear();
        bool previewSeen = false;
        WhileModal<TfrmAnteprimaIstruttore>(
            frmIstruttori, openPreview,
            [&](TfrmAnteprimaIstruttore* w) {
                WhilePreview(w, [](ReportPreview* preview) {
                    preview->actStampa->trigger();
                    // The failed print must leave the preview on screen; WhilePreview then closes
                    // it with actChiudi.
                    QVERIFY(preview->isVisible());
                }, previewSeen);
                QTest::mouseClick(w->btnStampa, Qt::LeftButton);
            });
        QVERIFY(previewSeen);
        QCOMPARE(m_set->fakes.messages.shown.size(), 1);
        QCOMPARE(m_set->fakes.messages.shown[0].text, u"Attenzione: nessuna stampante disponibile."_s);
    }

    void annullaPrintsNothing()
    {
        printTo(u"stampa.pdf"_s);
        // Round 0 cancels the print window and round 1 the preview window.
        for (int which = 0; which < 2; ++which) {
            bool open = true;
            // Both window types are passed as FreshWindow, so one check serves them.
            auto cancel = [&open](FreshWindow* w, QPushButton* annulla) {
                QTest::mouseClick(annulla, Qt::LeftButton);
                open = w->isVisible();
            };
            if (which == 0)
                WhileModal<TfrmStampaIstruttore>(
                    frmIstruttori, openPrint,
                    [&](TfrmStampaIstruttore* w) { cancel(w, w->btnAnnulla); });
            else
                WhileModal<TfrmAnteprimaIstruttore>(
                    frmIstruttori, openPreview,
                    [&](TfrmAnteprimaIstruttore* w) { cancel(w, w->btnAnnulla); });
            QVERIFY(!open);
        }
        // After both cancellations no print dialog ran and no file was written.
        QCOMPARE(m_set->fakes.printing.dialogs, 0);
        QVERIFY(!QFile::exists(m_set->fakes.printing.pdfPath));
    }
};

QTEST_MAIN(tst_StampaIstruttore)
#include "tst_StampaIstruttore.moc"
