/*
 * Tests the modal print window opened from the work card's print button. Pressing Stampa prints
 * the card exactly as it is on screen, saved or not, through the print dialog into a PDF that the
 * fake printing writes at pdfPath. The tests cover the window's layout, the printed lines, the
 * defaults for blank fields, copies as pages, the two ways of cancelling, and the two failures.
 * Each test gets a WorkCardSetUp with a fixed fake clock, so the print footer's date and time are
 * known. openFromCard drives the modal window through WhileModal and reports whether it was still
 * open afterwards.
 */
#include <functional>
#include <memory>

#include <QtTest>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/PictureButton.h"
#include "platform/Report.h"
#include "register/TfrmLavori.h"
#include "register/TfrmStampaLavoro.h"
#include "support/PdfFiles.h"
#include "support/WindowSetUp.h"

using namespace Qt::Literals::StringLiterals;

class tst_StampaLavoro : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<WorkCardSetUp> m_set;

    // The fake printing writes its PDF at this path; the tests read pages and lines from it.
    QString pdf() const { return m_set->fakes.printing.pdfPath; }

    // Opens the print window from the card's print button, runs `action` on
    // it while it is up, and closes it if the action left it open. Tells
    // whether the window was still open after the action.
    static bool openFromCard(const std::function<void(TfrmStampaLavoro*)>& action)
    {
        bool stayedOpen = false;
        // Takes the click that opens the window and the work to do while it is up. The result is
        // true only if the window appeared and was still visible after `action`, so false covers
        // both a window that closed and one that never showed.
        const bool seen = WhileModal<TfrmStampaLavoro>(
            frmLavori, [] { QTest::mouseClick(frmLavori->cmdStampa, Qt::LeftButton); },
            [&](TfrmStampaLavoro* w) {
                action(w);
                // Read inside the callback, while the window is still up; once WhileModal returns
                // it may already be hidden.
                stayedOpen = w->isVisible();
            });
        return seen && stayedOpen;
    }

    static void pressStampa(TfrmStampaLavoro* w) { QTest::mouseClick(w->btnStampa, Qt::LeftButton); }

    // A card typed on screen and never saved.
    static void typeCard()
    {
        // The trailing blanks stay in the field, while the printout reads "Rossi Mario", with one
        // blank before the first name.
        frmLavori->txtCognome->setText(u"Rossi   "_s);
        frmLavori->txtNome->setText(u"Mario"_s);
        frmLavori->txtCodFisc->setText(u"RSSMRA80A01H501U"_s);
        frmLavori->txtData->setText(u"05/03/2024"_s);
        frmLavori->txtLuogo->setText(u"Torino"_s);
        frmLavori->txtAttivita->setText(u"Corso di nuoto"_s);
        // setEditText fills the hour and minute combo boxes without choosing a list entry; the
        // print shows them as "08:30" and "12:45".
        frmLavori->txtDaOre->setEditText(u"08"_s);
        frmLavori->txtDaMin->setEditText(u"30"_s);
        frmLavori->txtAOre->setEditText(u"12"_s);
        frmLavori->txtAMin->setEditText(u"45"_s);
        // The totals are typed directly, not worked out, so the print is checked against what the
        // fields show.
        frmLavori->txtTotOre->setText(u"4,25"_s);
        frmLavori->txtCompensoOra->setText(u"12,50"_s);
        frmLavori->txtTotDovuto->setText(u"53,13"_s);
        frmLavori->txtNote->setText(u"Prima lezione"_s);
    }

private slots:
    void init()
    {
        m_set = std::make_unique<WorkCardSetUp>();
        // The fixed time is what the last printed line reports.
        m_set->fakes.clock.when = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9));
        QVERIFY(ShowActive(frmLavori));
    }

    void cleanup() { m_set.reset(); }

    void windowLooksAsDesigned()
    {
        QVERIFY(frmStampaLavoro);
        QVERIFY(frmStampaLavoro->isHidden());
        // Expected false because pressing Annulla at the end closes the window.
        QVERIFY(!openFromCard([](TfrmStampaLavoro* w) {
            QCOMPARE(w->objectName(), u"frmStampaLavoro"_s);
            QCOMPARE(w->windowTitle(), u" Stampa scheda"_s);
            QVERIFY(w->isModal());
            QCOMPARE(w->parentWidget(), static_cast<QWidget*>(frmLavori));
            QCOMPARE(w->size(), QSize(364, 287));
            QCOMPARE(w->btnStampa->text(), u"Stampa"_s);
            QCOMPARE(w->btnAnnulla->text(), u"Annulla"_s);
            QCOMPARE(w->repDocumento->objectName(), u"repDocumento"_s);
            QCOMPARE(w->repDocumento->reportName(), u"Scheda Lavoro"_s);
            QStringList texts;
            // Every label's text is collected, so each line of the instructions is found wherever
            // it sits.
            for (const QLabel* label : w->findChildren<QLabel*>())
                texts << label->text();
            for (const QString& t : {u"Stampa scheda corrente"_s, u"Questa operazione provvederà a"_s,
                                     u"stampare la scheda corrente su carta"_s,
                                     u"con i dati immessi dall'utente."_s, u"Premere il pulsante Stampa per"_s,
                                     u"dare avvio alla stampa oppure"_s, u"premere Annulla per annullare"_s,
                                     u"l'operazione."_s})
                QVERIFY2(texts.contains(t), qPrintable(t));
            QTest::mouseClick(w->btnAnnulla, Qt::LeftButton);
        }));
    }

    void printsTheCardAsShownAfterTheDialogAndCloses()
    {
        typeCard();
        // The window closes after printing, so openFromCard gives false; the print dialog was
        // shown once.
        QVERIFY(!openFromCard(pressStampa));
        QCOMPARE(m_set->fakes.printing.dialogs, 1);
        QVERIFY(m_set->fakes.messages.shown.isEmpty());
        QCOMPARE(PdfPages(pdf()), 1);
        const QStringList lines = PdfLines(pdf());
        const QStringList expected = {
            u"SCHEDA PRESTAZIONE LAVORATIVA"_s,
            u"Data prestazione: 05/03/2024"_s,
            u"Sede operativa: Torino"_s,
            u"Cognome e nome lavoratore: Rossi Mario"_s,
            u"Codice fiscale: RSSMRA80A01H501U"_s,
            u"Telefono preferenziale:"_s,
            u"Mansione:"_s,
            u"Categoria:"_s,
            u"Attività svolta: Corso di nuoto"_s,
            u"Ora inizio: 08:30"_s,
            u"Ora fine: 12:45"_s,
            u"Totale ore: 4,25"_s,
            u"Compenso orario: \u20AC 12,50"_s,
            u"Totale dovuto: \u20AC 53,13"_s,
            u"Nome progetto:"_s,
            u"Codice identificativo:"_s,
            u"Ambito:"_s,
            u"Postazione di lavoro:"_s,
            u"Materiali e strumenti:"_s,
            u"Note: Prima lezione"_s,
            u"Stampa eseguita in data 05/03/2024 alle ore 14:07:09"_s,
        };
        // Fields that the card does not fill still print their label, with nothing after the
        // colon.
        QCOMPARE(lines, expected);
        // Nothing was saved and the card is as it was.
        QVERIFY(!QFile::exists(m_set->registerPath));
        QCOMPARE(frmLavori->txtCognome->text(), u"Rossi   "_s);
        QVERIFY(frmLavori->lblPosizione->text().isEmpty());
    }

    void blankCardPrintsZeroTimesAndPay()
    {
        // Starts a new record, and then empties the date separately so that no field holds text.
        frmLavori->subNuovoRecord();
        frmLavori->txtData->clear();
        QVERIFY(!openFromCard(pressStampa));
        const QStringList lines = PdfLines(pdf());
        QVERIFY2(lines.contains(u"Ora inizio: 00:00"_s), qPrintable(lines.join(u'\n')));
        QVERIFY(lines.contains(u"Ora fine: 00:00"_s));
        // Total hours print as a bare "0", while both amounts print with two decimals.
        QVERIFY(lines.contains(u"Totale ore: 0"_s));
        QVERIFY(lines.contains(u"Compenso orario: \u20AC 0,00"_s));
        QVERIFY(lines.contains(u"Totale dovuto: \u20AC 0,00"_s));
        QVERIFY(lines.contains(u"Cognome e nome lavoratore:"_s));
    }

    void copiesChosenInTheDialogArePagesOfOneJob()
    {
        // Three copies chosen in the dialog become three pages of one PDF, each with the heading.
        m_set->fakes.printing.dialogCopies = 3;
        QVERIFY(!openFromCard(pressStampa));
        QCOMPARE(PdfPages(pdf()), 3);
        for (int page = 1; page <= 3; ++page)
            QVERIFY(PdfText(pdf(), page).contains(u"SCHEDA PRESTAZIONE LAVORATIVA"_s));
    }

    void cancelAndClosedDialogPrintNothing_data()
    {
        QTest::addColumn<bool>("viaDialog");
        QTest::newRow("Annulla") << false;
        QTest::newRow("dialog closed") << true;
    }

    void cancelAndClosedDialogPrintNothing()
    {
        QFETCH(bool, viaDialog);
        typeCard();
        // The dialog refuses. On the Annulla row it never opens at all, hence the expected count
        // of 0.
        m_set->fakes.printing.dialogAccepts = false;
        // Either way the window closes and nothing reaches the printer.
        QVERIFY(!openFromCard([viaDialog](TfrmStampaLavoro* w) {
            QTest::mouseClick(viaDialog ? w->btnStampa : w->btnAnnulla, Qt::LeftButton);
        }));
        QCOMPARE(m_set->fakes.printing.dialogs, viaDialog ? 1 : 0);
        QVERIFY(!QFile::exists(pdf()));
        QVERIFY(m_set->fakes.messages.shown.isEmpty());
        QCOMPARE(frmLavori->txtCognome->text(), u"Rossi   "_s);
        // Neither way of cancelling changes the card's fields.
        QCOMPARE(frmLavori->txtDaOre->currentText(), u"08"_s);
    }

    void failuresShowTheErrorBoxAndKeepTheWindowOpen_data()
    {
        QTest::addColumn<bool>("noPrinter");
        QTest::addColumn<QString>("message");
        QTest::newRow("no printer") << true << u"Attenzione: nessuna stampante disponibile."_s;
        QTest::newRow("not painted") << false
                                     << u"Attenzione: non è stato possibile completare la stampa."_s;
    }

    void failuresShowTheErrorBoxAndKeepTheWindowOpen()
    {
        QFETCH(bool, noPrinter);
        QFETCH(QString, message);
        if (noPrinter) {
            m_set->fakes.printing.hasPrinter = false;
        } else {
            // A folder that does not exist, so the PDF cannot be opened and painting fails.
            // ignoreMessage keeps Qt's painter warning from reaching the log, and the test fails
            // if that warning never comes.
            m_set->fakes.printing.pdfPath = m_set->folder.file(u"manca/stampa.pdf"_s);
            QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
        }
        // After either failure the window stays open, and exactly one error box is shown.
        QVERIFY(openFromCard(pressStampa));
        QCOMPARE(m_set->fakes.messages.shown.size(), 1);
        QCOMPARE(m_set->fakes.messages.shown[0].kind, MessageKind::Error);
        QCOMPARE(m_set->fakes.messages.shown[0].text, message);
    }
};

QTEST_MAIN(tst_StampaLavoro)
#include "tst_StampaLavoro.moc"
