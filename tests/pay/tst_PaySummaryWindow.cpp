/*
 * Drives the payment summary window as its selection window opens it, and checks what the summary
 * lists, totals, prints and reports. Each test starts from a fresh set-up whose register holds the
 * six cards of kRegister. openSummary fills the selection window's filter, file and period fields,
 * then builds the summary on top of that window and shows it without a modal loop, so the test can
 * keep driving it. The summary's static find key is cleared before and after every test because it
 * survives from one summary to the next. Messages and printing go to fakes, so their texts and the
 * written PDF can be compared.
 */
#include <optional>

#include <QtTest>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "common/PictureButton.h"
#include "pay/TfrmMenuRiepilogoPagamenti.h"
#include "pay/TfrmRiepPagamenti.h"
#include "platform/Report.h"
#include "support/PdfFiles.h"
#include "support/RegisterBytes.h"
#include "support/StuckSave.h"
#include "support/WindowSetUp.h"

using namespace Qt::Literals::StringLiterals;

Q_DECLARE_METATYPE(WorkCard)

namespace {

// Six cards, in no order. For March with an empty filter only A1, A2, A3 and A7 fall inside (A4 is
// in February, A6 a year later): 12,50 + 7,25 + 0,1 + 2 = 21,85. With filter RSS only A1 and A3
// match, A3 because RSS sits inside its tax code rather than at the start, giving 12,60.
const QList<WorkCard> kRegister = {
    {"A3 Raccolta", "15/03/2024", "Verdi", "Luca", "VRDRSS70C01L219K", "", "0,1"},
    {"A1 Potatura", "01/03/2024", "Rossi", "Mario", "RSSMRA80A01H501U", "333 1234567", "12,50"},
    {"A2 Semina", "31/03/2024", "Bianchi", "Anna", "BNCNNA85B41F205X", "", "7,25"},
    {"A4 Irrigazione", "29/02/2024", "Neri", "Gino", "RSSGNN90D01H501Z", "", "100"},
    {"A6 Concimazione", "15/03/2025", "Russo", "Eva", "RSSEVA75A41H501B", "", "9999"},
    {"A7 Trasporto", "10/03/2024", "Gialli", "Ada", "GLLDAA70A41H501C", "", "2"},
};

// Keeps the first two characters of each list line, the activity code, so the order of cards can
// be compared without the rest of the line.
QStringList Activities(const QListView* list)
{
    QStringList out;
    for (const QString& line : ListTexts(list))
        out << line.left(2);
    return out;
}

} // namespace

class tst_PaySummaryWindow : public QObject
{
    Q_OBJECT

private:
    // Rebuilt for each test; holds the register folder and the fake services.
    std::unique_ptr<WindowSetUp> m_set;
    // Where the fake printer writes its PDF; removed after each test.
    std::unique_ptr<QTemporaryDir> m_pdfDir;
    // The application's selection window, not owned by the test.
    TfrmMenuRiepilogoPagamenti* sel = nullptr;
    // A QPointer, so cleanup can delete it even after the window has already gone, when it reads
    // as null.
    QPointer<TfrmRiepPagamenti> m_summary;

    // A summary as the selection window hands it over, shown without blocking.
    TfrmRiepPagamenti* openSummary(const QString& filter, const QString& start, const QString& end,
                                   const QString& file = QString())
    {
        // These inputs are set before the summary is built, which takes its filter, register and
        // period from them.
        sel->txtTipologia->setText(filter);
        // Without an explicit file the label gets the register's path padded with two spaces
        // before and one after; a given file, such as a folder, replaces it as it is.
        sel->lblFile->setText(file.isEmpty() ? u"  "_s + m_set->folder.file(u"2024.lav"_s) + u" "_s : file);
        sel->lblDataInizio->setText(start);
        sel->lblDataFine->setText(end);
        // The tests check that this notice is up while a summary is open and hidden once it
        // closes.
        sel->lblAttendere->show();
        // Parented to the selection window, which walkFromSelectionAndBack checks for the real
        // flow.
        m_summary = new TfrmRiepPagamenti(sel);
        m_summary->show();
        // Only a warning: the checks still run when the window does not become active.
        if (!QTest::qWaitForWindowActive(m_summary))
            qWarning("summary not active");
        return m_summary;
    }

private slots:
    void init()
    {
        // A fresh folder and fresh fakes for every test; the register is written again because the
        // failure tests overwrite it.
        m_set = std::make_unique<WindowSetUp>();
        m_pdfDir = std::make_unique<QTemporaryDir>();
        m_set->fakes.printing.pdfPath = m_pdfDir->filePath(u"riepilogo.pdf"_s);
        QVERIFY(WriteWorkRegister(m_set->folder.file(u"2024.lav"_s), kRegister));
        sel = frmMenuRiepilogoPagamenti;
        // LastFindKey is static and outlives any one summary; left set, it would turn a first
        // search in the next test into a repeated one.
        TfrmRiepPagamenti::LastFindKey.clear();
    }

    void cleanup()
    {
        // The summary goes first, while the set-up it was built on still exists; if it is already
        // gone the QPointer is null and nothing is deleted.
        delete m_summary;
        m_set.reset();
        sel = nullptr;
        TfrmRiepPagamenti::LastFindKey.clear();
        m_pdfDir.reset();
    }

    // From the selection to the summary of March 2024 for tax codes holding
    // "RSS", and back by each way out: the wait notice goes with the summary.
    void walkFromSelectionAndBack()
    {
        // The text is typed in lower case; the field holds it as RSS, as checked after the loop.
        sel->show();
        QVERIFY(QTest::qWaitForWindowActive(sel));
        QTest::keyClicks(sel->txtTipologia, u"rss"_s);
        // Day index 0 and month index 2 give the first of March; day index 30 gives the
        // thirty-first.
        sel->txtGiornoInizio->setCurrentIndex(0);
        sel->txtMeseInizio->setCurrentIndex(2);
        sel->txtGiornoFine->setCurrentIndex(30);
        sel->txtMeseFine->setCurrentIndex(2);

        struct Seen
        {
            QString title, heading, conta, interval, total, focus;
            QStringList activities;
            bool maximised = false, ownedBySelection = false, noticeUp = false;
        };
        // Run twice: once leaving by Esci, once by closing the window as the title bar would.
        for (const bool titleBar : {false, true}) {
            Seen seen;
            QPointer<TfrmRiepPagamenti> opened;
            // The click on Visualizza below runs the summary in a modal loop and returns only once
            // it closes. This zero-delay timer, queued before the click, therefore fires inside
            // that loop, records what the summary shows and then closes it.
            QTimer::singleShot(0, this, [&] {
                opened = qobject_cast<TfrmRiepPagamenti*>(QApplication::activeModalWidget());
                if (!opened)
                    return;
                seen.title = opened->windowTitle();
                seen.heading = opened->titTipologia->text();
                seen.conta = opened->lblConta->text();
                seen.interval = opened->lblIntervallo->text();
                seen.total = opened->lblTotCosti->text();
                seen.activities = Activities(opened->lstRecords);
                seen.maximised = opened->windowState().testFlag(Qt::WindowMaximized);
                seen.ownedBySelection = opened->parentWidget() == sel;
                // Read while the summary is open: the notice must be up then and gone afterwards.
                seen.noticeUp = sel->lblAttendere->isVisible();
                if (QWidget* f = opened->focusWidget())
                    seen.focus = f->objectName();
                if (titleBar)
                    opened->close();
                else
                    QTest::mouseClick(opened->btnEsci, Qt::LeftButton);
            });
            QTest::mouseClick(sel->btnVisualizza, Qt::LeftButton);

            // No message was shown while opening or closing.
            QVERIFY(m_set->fakes.messages.shown.isEmpty());
            QCOMPARE(seen.title, u" Quirendola - Riepilogo compensi"_s);
            QCOMPARE(seen.heading, u"RSS"_s);
            QCOMPARE(seen.conta, u"1"_s);
            QCOMPARE(seen.activities, (QStringList{u"A1"_s, u"A3"_s})); // sorted, not in file order
            QCOMPARE(seen.interval, u"Dal   01/03/2024   al   31/03/2024"_s);
            QCOMPARE(seen.total, u"12,60"_s);
            QCOMPARE(seen.focus, u"txtTrova"_s);
            QVERIFY(seen.maximised);
            QVERIFY(seen.ownedBySelection);
            QVERIFY(seen.noticeUp);
            // Back on the selection: the summary is gone, so is the notice, the
            // inputs stay for the next request.
            QVERIFY(opened.isNull());
            QVERIFY(!sel->lblAttendere->isVisible());
            QVERIFY(sel->isVisible());
            QCOMPARE(sel->txtTipologia->text(), u"RSS"_s);
            QCOMPARE(sel->txtMeseFine->currentText(), u"Marzo"_s);
        }
    }

    void controlsAndTexts()
    {
        // No filter: four March cards, 21,85 in total.
        TfrmRiepPagamenti* w = openSummary(QString(), u"01/03/2024"_s, u"31/03/2024"_s);
        const std::pair<QString, QString> texts[] = {
            {u"lblTipologia"_s, u"Riepilogo compensi - C.F. lavoratore:"_s},
            {u"titTipologia"_s, u"Tutti i lavoratori"_s},
            {u"lblRigo01"_s, u"Immettere una o più parole consecutive presenti nella scheda in elenco da cercare "
                             u"e premere il pulsante Trova."_s},
            {u"lblRigo02"_s, u"Per spostarsi sulla voce successiva contenente la stessa chiave di ricerca, fare di "
                             u"nuovo clic su Trova."_s},
            {u"infIntervallo"_s, u"Intervallo selezionato:"_s},
            {u"infTotCosti"_s, u"Totale compensi:"_s},
            {u"lblConta"_s, u"0"_s},
            {u"lblTotCosti"_s, u"21,85"_s},
        };
        // Each label is looked up by name first, so a missing one fails with its name instead of
        // crashing.
        for (const auto& [name, text] : texts) {
            auto* l = w->findChild<QLabel*>(name);
            QVERIFY2(l, qPrintable(name));
            QCOMPARE(l->text(), text);
        }
        const std::pair<QString, QString> buttons[] = {
            {u"btnTrova"_s, u"Trova"_s}, {u"btnStampa"_s, u"Stampa riepilogo"_s}, {u"btnEsci"_s, u"Esci"_s}};
        for (const auto& [name, text] : buttons)
            QCOMPARE(w->findChild<QPushButton*>(name)->text(), text);
        QVERIFY(!w->findChild<QLabel*>(u"lblRigo03"_s)); // nothing to pick here
        // The count label has a text but stays hidden.
        QVERIFY(!w->lblConta->isVisible());
        QVERIFY(w->lblTotCosti->alignment().testFlag(Qt::AlignRight));
        QCOMPARE(w->findChild<PictureButton*>(u"imgGuida"_s)->focusPolicy(), Qt::NoFocus);
        QVERIFY(w->findChild<Report*>(u"frxReport"_s));

        // The find field's highlight follows the focus.
        QWidget* effTrova = w->findChild<QWidget*>(u"effTrova"_s);
        QVERIFY(effTrova);
        // The find field has the focus as soon as the summary opens.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtTrova));
        QVERIFY(effTrova->isVisible());
        w->btnEsci->setFocus();
        QVERIFY(!effTrova->isVisible());
    }

    // A register that cannot be read through shows no list, a total of 0,00,
    // the period and the reason. Another program's save stuck on a card stops
    // the reading as well, at the first card or after most of the register.
    // A card that cannot be counted is named, so that it can be corrected; a
    // total too large to write is an error.
    void failureListsNothing_data()
    {
        // Each row writes its own register; message is the single text expected, of the given
        // kind.
        QTest::addColumn<QList<WorkCard>>("cards");
        QTest::addColumn<bool>("folderAsRegister");
        QTest::addColumn<int>("held"); // the card another program holds; -1 none
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        // The card under test follows the six cards and is followed by one more valid card, so it
        // is card n. 7 and not the last one read.
        const auto with = [](const WorkCard& card) { return QList<WorkCard>(kRegister) << card << kRegister[0]; };
        // Padded with copies of the first card up to kStuckFileCards, so a held card can sit at
        // the start or at the very end of a long register.
        QList<WorkCard> longRegister = kRegister;
        while (longRegister.size() < kStuckFileCards)
            longRegister.append(kRegister.first());
        const int notice = int(MessageKind::Notice);
        const QString unreadable = u"Attenzione: il file di archivio non risulta accessibile."_s;
        QTest::newRow("pay due not a number")
            << with({"A8 Potatura", "20/03/2024", "Rossi", "Mario", "RSSMRA80A01H501U", "", "12,5x"}) << false << -1
            << notice
            << u"Attenzione: il totale dovuto della scheda n. 7 del 20/03/2024 non è un numero: \"12,5x\".\n\r\n\r"
               u"Per poter calcolare i compensi è necessario correggere l'importo sulla scheda."_s;
        QTest::newRow("date not a date")
            << with({"A8 Potatura", "01-03-2024", "Rossi", "Mario", "RSSMRA80A01H501U", "", "80,00"}) << false << -1
            << notice
            << u"Attenzione: la data della scheda n. 7 non è una data valida: \"01-03-2024\".\n\r\n\r"
               u"Per poter calcolare i compensi è necessario indicare sulla scheda una data nel formato "
               u"gg/mm/aaaa."_s;
        // Two amounts of 9E307 add up to 1.8E308, beyond the largest double (about 1.797E308), so
        // the running total overflows although each card holds a valid number.
        QTest::newRow("total not finite")
            << with({"A8 Potatura", "20/03/2024", "Rossi", "Mario", "RSSMRA80A01H501U", "", "9E307"})
                   + QList<WorkCard>{{"A9 Potatura", "21/03/2024", "Rossi", "Mario", "RSSMRA80A01H501U", "", "9E307"}}
            << false << -1 << int(MessageKind::Error)
            << u"Attenzione: la somma dei compensi è troppo grande per essere calcolata. "
               u"Nessun totale è stato mostrato."_s;
        // A folder passed as the register cannot be read as a file.
        QTest::newRow("register not readable") << kRegister << true << -1 << notice << unreadable;
        // held 0 is the first card; kStuckFileCards - 1 is the last.
        QTest::newRow("card 1 held") << longRegister << false << 0 << notice << unreadable;
        QTest::newRow("last card held") << longRegister << false << kStuckFileCards - 1 << notice << unreadable;
    }

    void failureListsNothing()
    {
        QFETCH(QList<WorkCard>, cards);
        QFETCH(bool, folderAsRegister);
        QFETCH(int, held);
        QFETCH(int, kind);
        QFETCH(QString, message);
        QVERIFY(WriteWorkRegister(m_set->folder.file(u"2024.lav"_s), cards));
        // Optional, so a card is held only for the rows that ask for one; it is released when the
        // test ends.
        std::optional<StuckSave> save;
        if (held >= 0) {
            // Holds the card at index held, kWorkRecordSize bytes long.
            save.emplace(m_set->folder.file(u"2024.lav"_s), held, kWorkRecordSize);
            QVERIFY(save->held());
        }
        TfrmRiepPagamenti* w = openSummary(QString(), u"01/03/2024"_s, u"31/03/2024"_s,
                                           folderAsRegister ? m_set->folder.path() : QString());
        QCOMPARE(m_set->fakes.messages.shown.size(), 1);
        QCOMPARE(int(m_set->fakes.messages.shown[0].kind), kind);
        QCOMPARE(m_set->fakes.messages.shown[0].text, message);
        // Whatever failed, the list is empty and the total is 0,00, while the period and the
        // heading are still shown.
        QCOMPARE(ListCount(w->lstRecords), 0);
        QCOMPARE(w->lblTotCosti->text(), u"0,00"_s);
        QCOMPARE(w->lblIntervallo->text(), u"Dal   01/03/2024   al   31/03/2024"_s);
        QCOMPARE(w->titTipologia->text(), u"Tutti i lavoratori"_s);

        // Printing an empty summary is refused with a message and writes no PDF.
        QTest::mouseClick(w->btnStampa, Qt::LeftButton);
        QCOMPARE(m_set->fakes.messages.lastText(),
                 u"Operazione di stampa non applicabile: il riepilogo non contiene nessuna voce."_s);
        QVERIFY(!QFile::exists(m_set->fakes.printing.pdfPath));
    }

    void printing()
    {
        // Filter RSS: A1 and A3, 12,60.
        TfrmRiepPagamenti* w = openSummary(u"RSS"_s, u"01/03/2024"_s, u"31/03/2024"_s);
        QCOMPARE(ListCount(w->lstRecords), 2);

        // No: nothing printed.
        m_set->fakes.messages.answers.enqueue(Answer::No);
        QTest::mouseClick(w->btnStampa, Qt::LeftButton);
        QCOMPARE(m_set->fakes.messages.shown.size(), 1);
        QCOMPARE(int(m_set->fakes.messages.shown[0].kind), int(MessageKind::Confirmation));
        QCOMPARE(m_set->fakes.messages.shown[0].text, u"Si vuole stampare il presente riepilogo?"_s);
        QVERIFY(!QFile::exists(m_set->fakes.printing.pdfPath));

        m_set->fakes.messages.answers.enqueue(Answer::Yes);
        QTest::mouseClick(w->btnStampa, Qt::LeftButton);
        QCOMPARE(m_set->fakes.messages.shown.size(), 2);
        QVERIFY(QFile::exists(m_set->fakes.printing.pdfPath));

        // The list, then the three closing lines with their blanks, the total last.
        ReportMemo* memo = w->frxReport->findMemo(u"txtRiepilogo"_s);
        const QStringList expected = ListTexts(w->lstRecords)
            + QStringList{u"- - - - - - - - - - - - - - - -"_s,
                          u"INTERVALLO SELEZIONATO:    Dal   01/03/2024   al   31/03/2024"_s,
                          u"TOTALE COMPENSI:           \u20AC 12,60"_s};
        QCOMPARE(memo->lines(), expected);
        // Two list lines plus three closing lines make five, hence five times 12.822.
        QCOMPARE(memo->height, 5 * 12.822);
        QCOMPARE(w->frxReport->findMemo(u"txtTitolo"_s)->text(),
                 u"Riepilogo compensi   -   C.F. lavoratore:  RSS"_s);

        // And on paper, in that order.
        const QString text = PdfText(m_set->fakes.printing.pdfPath);
        // The expected pieces use single spaces where the memo has runs of them.
        const QStringList inOrder = {u"Riepilogo compensi - C.F. lavoratore: RSS"_s,
                                     u"A1 Potatura Data: 01/03/2024"_s,
                                     u"A3 Raccolta Data: 15/03/2024"_s,
                                     u"- - - - - - - - - - - - - - - -"_s,
                                     u"INTERVALLO SELEZIONATO: Dal 01/03/2024 al 31/03/2024"_s,
                                     u"TOTALE COMPENSI: \u20AC 12,60"_s,
                                     u"Stampa eseguita in data 15/06/2024"_s};
        // Each piece is searched from where the previous one ended, so the pieces must appear in
        // this order; on failure the whole text is shown.
        qsizetype at = 0;
        for (const QString& piece : inOrder) {
            const qsizetype found = text.indexOf(piece, at);
            QVERIFY2(found >= 0, qPrintable(piece + u"\n---\n"_s + text));
            at = found + piece.size();
        }
    }

    // The find key outlives the summary: the same key in the next summary is a
    // repeated search and starts after the first line.
    void findKeyCarriesOverToTheNextSummary()
    {
        // No filter: four cards.
        TfrmRiepPagamenti* w = openSummary(QString(), u"01/03/2024"_s, u"31/03/2024"_s);
        QCOMPARE(ListCount(w->lstRecords), 4);
        QTest::keyClicks(w->txtTrova, u"TOT"_s);
        QTest::mouseClick(w->btnTrova, Qt::LeftButton);
        // A first search with a new key selects the first line.
        QCOMPARE(ListSelection(w->lstRecords).value(0), ListRow(w->lstRecords, 0));
        QTest::mouseClick(w->btnEsci, Qt::LeftButton);
        QVERIFY(!sel->lblAttendere->isVisible());
        QCOMPARE(ListCount(w->lstRecords), 0); // emptied on closing
        // The first summary is destroyed before the second is built; the key it saved remains.
        delete m_summary;

        w = openSummary(QString(), u"01/03/2024"_s, u"31/03/2024"_s);
        // The field starts empty; only the static key carries over.
        QCOMPARE(w->txtTrova->text(), QString());
        QTest::keyClicks(w->txtTrova, u"tot"_s);
        QTest::mouseClick(w->btnTrova, Qt::LeftButton);
        // Typed in lower case, the key still matches the saved TOT, so the search counts as
        // repeated and moves to the second line.
        QCOMPARE(ListSelection(w->lstRecords).value(0), ListRow(w->lstRecords, 1));
        QVERIFY(m_set->fakes.messages.shown.isEmpty());
        delete m_summary;

        // An empty summary has nothing to search.
        w = openSummary(QString(), u"01/01/2024"_s, u"02/01/2024"_s);
        QTest::keyClicks(w->txtTrova, u"tot"_s);
        QTest::mouseClick(w->btnTrova, Qt::LeftButton);
        QCOMPARE(m_set->fakes.messages.lastText(),
                 u"Ricerca non applicabile: la lista non contiene nessuna voce."_s);
    }
};

QTEST_MAIN(tst_PaySummaryWindow)
#include "tst_PaySummaryWindow.moc"
