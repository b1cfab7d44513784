/*
 * Drives the export window TfrmExpLavori, which shows the year's work register in a grid and
 * writes it to Lavori.xls; each test opens it from the work card's Esporta picture. WorkCardSetUp
 * gives each test a folder, the register path and two fakes. The message fake records each message
 * shown and hands out queued answers, and the file opener records what it was asked to open. Tests
 * write a register, open the window with openFromCard and act on it. They then compare the
 * messages shown, the export file's bytes, the register's bytes and the opener's list.
 */
#include <functional>
#include <memory>
#include <optional>

#include <QtTest>

#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QTableView>

#include "common/ExportGrid.h"
#include "common/PictureButton.h"
#include "register/TfrmExpLavori.h"
#include "register/TfrmLavori.h"
#include "support/RegisterBytes.h"
#include "support/SheetBytes.h"
#include "support/ShownHelp.h"
#include "support/SparseArchive.h"
#include "support/StuckSave.h"
#include "support/WindowSetUp.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The expected message texts, compared character for character, line-break characters included.
const QString kConfirm =
    u"L'esportazione dei dati in Excel può richiedere diversi minuti a seconda del numero di schede "
    u"presenti in archivio.\r\n\r\nSi vuole esportare i dati adesso?"_s;
const QString kDone = u"Le schede in archivio sono state esportate con successo.\r\n\r\n"
                      u"Si vuole aprire il file di Excel?"_s;
const QString kFailed = u"Attenzione: il sistema non permette di esportare i dati.\n\r\n\r"
                        u"Accertarsi che il file di Excel non sia già aperto."_s;
// 1.048.576 is one more than ExportGrid::MostCards; the grid's last row carries number 1048575.
const QString kBeyondTheGrid = u"Attenzione: l'archivio contiene 1.048.576 schede, ma la griglia ne può mostrare "
                               u"solo 1.048.575: l'esportazione non è possibile."_s;

// A mouse move over the widget, straight to it: offscreen, a move of the
// cursor can reach the owner behind a modal window instead.
void MoveOver(QWidget* widget, QPoint at = {})
{
    // A null point means the centre. QPoint(0, 0) is also null, so the top-left corner itself
    // cannot be targeted.
    if (at.isNull())
        at = widget->rect().center();
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(widget->mapToGlobal(at)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    // Sent to the widget directly rather than by moving the cursor, so the hover handling sees it
    // even offscreen.
    QApplication::sendEvent(widget, &move);
}


} // namespace

class tst_ExpLavori : public QObject
{
    Q_OBJECT

private:
    // Created in init and destroyed in cleanup, so each test starts with a new folder, register
    // and fakes.
    std::unique_ptr<WorkCardSetUp> m_set;
    // The export's destination, Lavori.xls in the test folder.
    QString m_export;

    FakeMessages& messages() { return m_set->fakes.messages; }

    // Opens the export from the work card's button, runs `action` on it while
    // it is up, and closes it if the action left it open.
    static void openFromCard(const std::function<void(TfrmExpLavori*)>& action)
    {
        // Clicks the card's Esporta picture and runs the action while the export is the modal
        // window, then closes the window if it is still up.
        QVERIFY(WhileModal<TfrmExpLavori>(
            frmLavori, [] { QTest::mouseClick(frmLavori->cmdEsporta, Qt::LeftButton); }, action));
        // Nothing modal may be left over, or the next test would run underneath it.
        QVERIFY(!QApplication::activeModalWidget());
    }

    // The kinds of the messages shown, in the order they were shown.
    QList<MessageKind> kinds()
    {
        QList<MessageKind> k;
        for (const RecordedMessage& m : messages().shown)
            k << m.kind;
        return k;
    }

    // The texts of the messages shown, in order, for comparison with the constants above.
    QStringList texts()
    {
        QStringList t;
        for (const RecordedMessage& m : messages().shown)
            t << m.text;
        return t;
    }

private slots:
    void init()
    {
        m_set = std::make_unique<WorkCardSetUp>();
        m_export = m_set->folder.file(u"Lavori.xls"_s);
        QVERIFY(ShowActive(frmLavori));
    }

    void cleanup() { m_set.reset(); }

    void startUpInstanceStaysHidden()
    {
        // The global instance made at start-up belongs to the window set but is never shown.
        QVERIFY(frmExpLavori);
        QVERIFY(WindowSetInstances().contains(frmExpLavori));
        QVERIFY(!frmExpLavori->isVisible());
    }

    void showsTheYearsRegisterInTheGrid()
    {
        // The second card is marked unfinished and has an accented place, stored as Latin-1 bytes.
        WorkCard unfinished = SampleCard();
        unfinished.incompleto = "S\xEC";
        unfinished.luogo = "Forl\xEC";
        QVERIFY(WriteWorkRegister(m_set->registerPath, {SampleCard(), unfinished}));

        openFromCard([](TfrmExpLavori* w) {
            QCOMPARE(w->objectName(), u"frmExpLavori"_s);
            QCOMPARE(w->windowTitle(), u" Esporta registro lavori in Microsoft Excel"_s);
            QVERIFY(w->isModal());
            QCOMPARE(w->parentWidget(), static_cast<QWidget*>(frmLavori));
            QCOMPARE(w->size(), QSize(862, 560));
            QCOMPARE(w->panInfo->text(), u"Esportazione archivio in Microsoft Excel."_s);

            QTableView* grid = w->grdRecords;
            QCOMPARE(grid->objectName(), u"grdRecords"_s);
            QCOMPARE(grid->model()->rowCount(), 2);
            QCOMPARE(grid->model()->columnCount(), 21);
            // Column 0 holds the 1-based card number.
            QCOMPARE(grid->model()->index(0, 0).data().toString(), u"1"_s);
            QCOMPARE(grid->model()->index(1, 0).data().toString(), u"2"_s);
            QCOMPARE(grid->model()->index(1, 2).data().toString(), u"Forlì"_s);
            // Column 3 joins the surname and the name with one blank.
            QCOMPARE(grid->model()->index(1, 3).data().toString(), u"Rossi Mario"_s);
            QCOMPARE(grid->model()->index(1, 20).data().toString(), u"Sì"_s);
            QVERIFY(grid->alternatingRowColors());
            // Rows are 21 pixels high.
            QCOMPARE(grid->verticalHeader()->defaultSectionSize(), 21);

            // Headers and widths on screen, and the columns that take typing.
            QStringList headers;
            QList<int> widths;
            QList<int> editable;
            for (int c = 0; c < 21; ++c) {
                headers << grid->model()->headerData(c, Qt::Horizontal).toString();
                widths << grid->columnWidth(c);
                if (grid->model()->flags(grid->model()->index(0, c)) & Qt::ItemIsEditable)
                    editable << c;
            }
            QCOMPARE(headers.mid(0, 4), (QStringList{u"N."_s, u"Data prestazione"_s, u"Sede operativa"_s,
                                                      u"Cognome e nome lavoratore"_s}));
            QCOMPARE(headers.last(), u"Lavoro incompleto"_s);
            QCOMPARE(widths, (QList<int>{60, 120, 250, 250, 200, 200, 250, 250, 350, 120, 120, 120, 180, 180,
                                         250, 200, 250, 250, 350, 350, 150}));
            // Every column accepts typing except column 0, the number, and columns 2, 4, 5 and 6.
            QCOMPARE(editable, (QList<int>{1, 3, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}));

            // The hint line follows the mouse over the three pictures and is
            // emptied over the background.
            MoveOver(w->cmdEsporta);
            QCOMPARE(w->panInfo->text(), u"Esporta l'archivio in formato Microsoft Excel."_s);
            MoveOver(w->cmdGuida);
            QCOMPARE(w->panInfo->text(), u"Visualizza la pagina della guida sensibile al contesto."_s);
            // This point is on the background, away from the pictures, and the hint line is
            // emptied there.
            MoveOver(w->shpSfondo, QPoint(300, 20));
            QCOMPARE(w->panInfo->text(), QString());
            MoveOver(w->cmdEsci);
            QCOMPARE(w->panInfo->text(), u"Esci da questo ambiente di lavoro."_s);
            MoveOver(w->grdRecords->viewport(), QPoint(5, 5));
            QCOMPARE(w->panInfo->text(), QString());

            // Esci closes the window, and no message is shown on the way out.
            QTest::mouseClick(w->cmdEsci, Qt::LeftButton);
            QVERIFY(!w->isVisible());
        });
        QVERIFY(messages().shown.isEmpty());
    }

    // The help picture: a fresh help window owned by the export, with the
    // export's own topic.
    void helpShowsTheExportTopic()
    {
        openFromCard([](TfrmExpLavori* w) {
            // HelpFrom records the help window the click opens: whether it appeared, its title,
            // its text and its owner.
            const ShownHelp help = HelpFrom(w->cmdGuida, [w] { QTest::mouseClick(w->cmdGuida, Qt::LeftButton); });
            QVERIFY(help.seen);
            QCOMPARE(help.title, u"Esportazione registro lavori in Microsoft Excel."_s);
            QCOMPARE(Help(HelpTopic::RegisterExport).title, help.title);
            // The window shows the topic's text with its CRLF breaks turned into LF.
            QCOMPARE(help.text, HelpText(HelpTopic::RegisterExport).replace(u"\r\n"_s, u"\n"_s));
            QCOMPARE(Help(HelpTopic::RegisterExport).paragraphs.size(), 3);
            // The help window belongs to the export window, which stays open behind it.
            QCOMPARE(help.owner, static_cast<QWidget*>(w));
            QVERIFY(w->isVisible());
        });
    }

    void yearWithoutARegisterExportsTenEmptyRows()
    {
        openFromCard([](TfrmExpLavori* w) {
            // A missing register is created empty, and the grid shows ten blank rows.
            QCOMPARE(w->grdRecords->model()->rowCount(), 10);
            QTest::mouseClick(w->cmdEsporta, Qt::LeftButton);
        });
        QVERIFY(QFileInfo(m_set->registerPath).isFile());
        QCOMPARE(QFileInfo(m_set->registerPath).size(), 0);
        const QByteArray file = ReadFileBytes(m_export);
        // 11 rows: one header row plus the ten blank rows.
        QCOMPARE(file.count("<tr>"), 11);
        // 200 empty cells, from ten rows of 20 columns, because the number column is not exported.
        QCOMPARE(file.count(SheetCell("")), 200);
    }

    void noToTheFirstQuestionWritesNothing()
    {
        QVERIFY(WriteWorkRegister(m_set->registerPath, {SampleCard()}));
        QVERIFY(WriteFileBytes(m_export, "esportazione precedente"));
        // The confirmation is answered No, so the earlier file keeps its bytes and nothing is
        // opened.
        messages().answers.enqueue(Answer::No);
        openFromCard([](TfrmExpLavori* w) { QTest::mouseClick(w->cmdEsporta, Qt::LeftButton); });
        QCOMPARE(texts(), QStringList{kConfirm});
        QCOMPARE(kinds(), QList<MessageKind>{MessageKind::Confirmation});
        QCOMPARE(ReadFileBytes(m_export), QByteArray("esportazione precedente"));
        QVERIFY(m_set->fakes.opener.opened.isEmpty());
    }

    // A pay due corrected in the grid, still being typed when the picture is
    // clicked, reaches the file; the register keeps what it had; a yes opens
    // the file, once it is whole.
    void exportWritesTheGridAsItIsAndOpensTheFile()
    {
        // Two identical sample cards; the second one gets its pay due changed in the grid.
        const QByteArray registerBytes = WorkRegisterBytes({SampleCard(), SampleCard()});
        QVERIFY(WriteFileBytes(m_set->registerPath, registerBytes));
        QByteArray onDiskWhenAsked;
        // Captures the export file at the moment the "open it?" question appears, to show the file
        // is already complete by then.
        messages().whileShown = [&](const RecordedMessage& m) {
            if (m.text == kDone)
                onDiskWhenAsked = ReadFileBytes(m_export);
        };

        openFromCard([](TfrmExpLavori* w) {
            QTableView* grid = w->grdRecords;
            grid->setFocus();
            // Row 1, column 13 is the second card's pay due.
            grid->setCurrentIndex(grid->model()->index(1, 13));
            QTest::keyClick(grid, Qt::Key_F2);
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            QVERIFY(editor);
            editor->selectAll();
            QTest::keyClicks(editor, u"95,50 "_s);
            // The euro sign is inserted directly, since key clicks cannot type it.
            editor->insert(u"€"_s); // beyond what a key click can type
            // The click must commit the open editor before the grid is read for export.
            QTest::mouseClick(w->cmdEsporta, Qt::LeftButton);
            QCOMPARE(grid->model()->index(1, 13).data().toString(), u"95,50 €"_s);
            // The window stays open, and a second export can follow.
            QVERIFY(w->isVisible());
        });

        QCOMPARE(texts(), (QStringList{kConfirm, kDone}));
        QCOMPARE(kinds(), (QList<MessageKind>{MessageKind::Confirmation, MessageKind::Confirmation}));
        const QByteArray file = ReadFileBytes(m_export);
        // The file was already whole when the question came, and nothing changed it afterwards.
        QCOMPARE(onDiskWhenAsked, file);
        QVERIFY(file.contains("<x:Name>Registro Lavori</x:Name>"));
        QCOMPARE(file.count("<tr>"), 3);
        // The first card keeps its 80,00, and the corrected value appears once, with the euro sign
        // stored as a single byte.
        QCOMPARE(file.count(SheetCell("80,00")), 1);
        QCOMPARE(file.count(SheetCell("95,50 \x80")), 1);
        // No cell holds "1", because the card numbers in column 0 are not written.
        QVERIFY(!file.contains(SheetCell("1")));  // the record number stays out
        // Editing in the grid never writes back to the register.
        QCOMPARE(ReadFileBytes(m_set->registerPath), registerBytes);
        QCOMPARE(m_set->fakes.opener.opened, QStringList{m_export});
    }

    void noToOpeningLeavesTheFileUnopened()
    {
        QVERIFY(WriteWorkRegister(m_set->registerPath, {SampleCard()}));
        // Yes to exporting and No to opening, so the file is written but not opened.
        messages().answers << Answer::Yes << Answer::No;
        openFromCard([](TfrmExpLavori* w) { QTest::mouseClick(w->cmdEsporta, Qt::LeftButton); });
        QCOMPARE(texts(), (QStringList{kConfirm, kDone}));
        QVERIFY(ReadFileBytes(m_export).contains(SheetCell("Rossi Mario")));
        QVERIFY(m_set->fakes.opener.opened.isEmpty());
    }

    void fileThatCannotBeWrittenGivesTheNotice()
    {
        QVERIFY(WriteWorkRegister(m_set->registerPath, {SampleCard()}));
        // Something that is no file stands where the export goes.
        QVERIFY(QDir(m_set->folder.path()).mkdir(u"Lavori.xls"_s));
        openFromCard([](TfrmExpLavori* w) { QTest::mouseClick(w->cmdEsporta, Qt::LeftButton); });
        QCOMPARE(texts(), (QStringList{kConfirm, kFailed}));
        QCOMPARE(kinds(), (QList<MessageKind>{MessageKind::Confirmation, MessageKind::Notice}));
        // The failed export leaves the directory in place.
        QVERIFY(QFileInfo(m_export).isDir());
        QVERIFY(m_set->fakes.opener.opened.isEmpty());
    }

    // A register not read whole (not opened, or a card held by another
    // program's stuck save): the warning says why as the window opens and
    // again in place of the export, with no question first, and the earlier
    // export stays as it was.
    void registerNotReadWholeIsNotExported_data() { UnreadArchiveRows(); }

    void registerNotReadWholeIsNotExported()
    {
        // A negative held means the register is made a directory, which cannot be opened.
        // Otherwise held is the number of a card kept by a simulated stuck save.
        QFETCH(int, held);
        QFETCH(QString, warning);
        std::optional<StuckSave> save;
        if (held < 0) {
            QVERIFY(QDir().mkdir(m_set->registerPath));
        } else {
            QVERIFY(WriteWorkRegister(m_set->registerPath, QList<WorkCard>(kStuckFileCards, SampleCard())));
            // Holds that card in a file of kStuckFileCards records, as another program's stuck
            // save would.
            save.emplace(m_set->registerPath, held, kWorkRecordSize);
            QVERIFY(save->held());
        }
        QVERIFY(WriteFileBytes(m_export, "esportazione precedente"));
        openFromCard([](TfrmExpLavori* w) {
            QTest::mouseClick(w->cmdEsporta, Qt::LeftButton);
            // The refused export leaves the window open.
            QVERIFY(w->isVisible());
        });
        // The same warning must appear twice: once when the window opens and once in place of the
        // export.
        QVERIFY2(WarnedTwice(messages().notices(), warning), qPrintable(messages().notices().join(u'\n')));
        QCOMPARE(ReadFileBytes(m_export), QByteArray("esportazione precedente"));
        QVERIFY(m_set->fakes.opener.opened.isEmpty());
    }

    // One card more than a sheet holds (the register a hole between its first
    // and its last card): the grid shows what it took, the warning comes as
    // the window opens and again in place of the export, with no question
    // first, and the earlier export stays as it was.
    void registerBeyondTheGridIsShownButNotExported()
    {
        WorkCard last = SampleCard();
        last.cognome = "Verdi";
        // A sparse file of MostCards + 1 records in which only the first and last are written; the
        // last is Verdi, so it differs from the first.
        const SparseArchive archive(u"2024.lav"_s, kWorkRecordSize, qint64(ExportGrid::MostCards) + 1,
                                    WorkCardRecord(SampleCard()), WorkCardRecord(last));
        // Without tmpfs the sparse file cannot be made, so the test is skipped.
        if (!archive.isValid())
            QSKIP("no tmpfs at /dev/shm to keep a sparse register on");
        // The register path is a symbolic link to the sparse file, so the window reads that file
        // as the year's register.
        QVERIFY(QFile::link(archive.path(), m_set->registerPath));
        QVERIFY(WriteFileBytes(m_export, "esportazione precedente"));

        int taken = -1;
        QStringList shownOnOpening;
        openFromCard([&](TfrmExpLavori* w) {
            // The number of cards the grid managed to load. Below MostCards the machine ran short
            // of memory, and the checks are skipped once the window is closed.
            taken = w->grid()->cardsTaken();
            shownOnOpening = texts();
            if (taken < ExportGrid::MostCards)
                return; // a machine with too little memory for a full sheet
            QAbstractItemModel* model = w->grdRecords->model();
            QCOMPARE(model->rowCount(), ExportGrid::MostCards);
            QCOMPARE(model->index(0, 3).data().toString(), u"Rossi Mario"_s);
            // The last row shows number 1048575, so the grid stops one card short of the register.
            QCOMPARE(model->index(ExportGrid::MostCards - 1, 0).data().toString(), u"1048575"_s);
            QTest::mouseClick(w->cmdEsporta, Qt::LeftButton);
            QVERIFY(w->isVisible());
        });
        if (taken < ExportGrid::MostCards)
            QSKIP("this machine's memory cannot hold a full sheet of cards");

        // The warning had already been shown by the time the window was up, before any click.
        QCOMPARE(shownOnOpening, QStringList{kBeyondTheGrid});
        // The export click shows the same notice again, with no confirmation question first.
        QCOMPARE(texts(), (QStringList{kBeyondTheGrid, kBeyondTheGrid}));
        QCOMPARE(kinds(), (QList<MessageKind>{MessageKind::Notice, MessageKind::Notice}));
        // The earlier export file is untouched, and nothing is opened.
        QCOMPARE(ReadFileBytes(m_export), QByteArray("esportazione precedente"));
        QVERIFY(m_set->fakes.opener.opened.isEmpty());
    }
};

QTEST_MAIN(tst_ExpLavori)
#include "tst_ExpLavori.moc"
