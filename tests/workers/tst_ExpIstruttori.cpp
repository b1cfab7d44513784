/*
 * Tests the modal export of the worker archive to an Excel-readable HTML file, opened from the
 * worker card's cmdEsporta button. Each test builds archive bytes from records, shows the card,
 * and runs its checks through `open` while the export window is up. It then inspects the recorded
 * messages, the exported file, the archive bytes and any file the fake opener was asked to open. A
 * successful export asks first, writes the grid as edited and opens the file. A failed write, an
 * unreadable or held archive, and an archive larger than the grid each produce a notice and leave
 * any earlier export file as it was.
 */
#include <memory>
#include <optional>
#include <utility>

#include <QtTest>

#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableView>

#include "common/ExportGrid.h"
#include "common/PictureButton.h"
#include "common/RecordLayout.h"
#include "support/FileBytes.h"
#include "support/ShortWrite.h"
#include "support/RecordFields.h"
#include "support/SheetBytes.h"
#include "support/ShownHelp.h"
#include "support/SparseArchive.h"
#include "support/StuckSave.h"
#include "support/WindowSetUp.h"
#include "workers/TfrmExpIstruttori.h"
#include "workers/TfrmIstruttori.h"
#include "workers/WorkerRecord.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// A worker's record with the fields given.
QByteArray WorkerBytes(const QList<std::pair<int, QString>>& fields)
{
    // Concatenating these records gives the archive bytes, one record per worker.
    return RecordOf(WorkerRecordLayout(), fields);
}

} // namespace

class tst_ExpIstruttori : public QObject
{
    Q_OBJECT

private:
    // Recreated in every `init`; it holds the folder and the fake message recorder and file
    // opener.
    std::unique_ptr<WindowSetUp> m_set;
    // Path of the export file in the test folder; failure tests pre-fill it to show it is left as
    // it was.
    QString m_export;

    // Opens the export from the worker card's button, runs `action` on it
    // while it is up, and closes it if the action left it open.
    static void open(const std::function<void(TfrmExpIstruttori*)>& action)
    {
        QVERIFY(WhileModal<TfrmExpIstruttori>(
            frmIstruttori, [] { QTest::mouseClick(frmIstruttori->cmdEsporta, Qt::LeftButton); }, action));
        QVERIFY(!QApplication::activeModalWidget());
    }

private slots:
    void init()
    {
        m_set = std::make_unique<WindowSetUp>();
        m_export = m_set->folder.file(u"Anagrafica_Lavoratori.xls"_s);
    }

    void cleanup() { m_set.reset(); }

    // The global instance is registered with the window set but is never shown by itself.
    void startUpInstanceStaysHidden()
    {
        QVERIFY(frmExpIstruttori);
        QVERIFY(WindowSetInstances().contains(frmExpIstruttori));
        QVERIFY(!frmExpIstruttori->isVisible());
    }

    // The archive in the grid; an IBAN changed there reaches the file and not
    // the archive; the file is opened on a yes.
    void exportsTheArchiveAsEditedInTheGrid()
    {
        using namespace WorkerField;
        // Rossi carries an IBAN, an accented birthplace and a note with &, < and > to exercise
        // escaping. Bianchi has only names, and Verdi adds sex and level.
        const QByteArray archive =
            WorkerBytes({{Cognome, u"Rossi"_s}, {Nome, u"Mario"_s}, {Iban, u"IT60X0542811101000000123456"_s},
                         {ComuneNasc, u"Forlì"_s}, {Note, u"Ferie & permessi <da definire>"_s}})
            + WorkerBytes({{Cognome, u"Bianchi"_s}, {Nome, u"Anna"_s}})
            + WorkerBytes({{Cognome, u"Verdi"_s}, {Sesso, u"M"_s}, {Livello, u"3"_s}});
        QVERIFY(WriteFileBytes(WorkerArchiveFileName(), archive));
        QVERIFY(ShowActive(frmIstruttori));

        open([](TfrmExpIstruttori* w) {
            QCOMPARE(w->objectName(), u"frmExpIstruttori"_s);
            QCOMPARE(w->parentWidget(), static_cast<QWidget*>(frmIstruttori));
            QCOMPARE(w->windowTitle(), u" Esporta archivio lavoratori in Microsoft Excel"_s);
            QVERIFY(w->isModal());
            QCOMPARE(w->size(), QSize(862, 560));
            QCOMPARE(w->panInfo->text(), u"Esportazione archivio in Microsoft Excel."_s);

            QAbstractItemModel* model = w->grdRecords->model();
            QCOMPARE(model->rowCount(), 3);
            // Twenty-six fixed columns, whose widths and editable set are checked one by one
            // below.
            QCOMPARE(model->columnCount(), 26);
            QList<int> widths;
            QList<int> editable;
            for (int c = 0; c < 26; ++c) {
                widths << w->grdRecords->columnWidth(c);
                if (model->flags(model->index(0, c)) & Qt::ItemIsEditable)
                    editable << c;
            }
            QCOMPARE(widths, (QList<int>{60, 250, 150, 120, 250, 150, 250, 250, 200, 200, 200, 250, 250,
                                         250, 300, 250, 250, 250, 300, 250, 200, 250, 200, 200, 250, 300}));
            QCOMPARE(editable, (QList<int>{5, 7, 9, 15, 19, 20, 21, 22, 24, 25}));
            // Column 1 joins surname and name; column 0 is the 1-based record number, so row 2
            // shows "3".
            QCOMPARE(model->index(0, 1).data().toString(), u"Rossi Mario"_s);
            QCOMPARE(model->index(2, 0).data().toString(), u"3"_s);
            QCOMPARE(model->index(2, 1).data().toString(), u"Verdi"_s);

            QVERIFY(model->setData(model->index(0, 15), u" IT02L1234512345123456789012 "_s));
            QVERIFY(!model->setData(model->index(0, 1), u"Neri Carlo"_s)); // read-only
            // The first recorded message is the confirmation question, the second reports success.
            QTest::mouseClick(w->cmdEsporta, Qt::LeftButton);
        });

        const QList<RecordedMessage>& shown = m_set->fakes.messages.shown;
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[1].text, msgEsportaRiuscita);
        const QByteArray file = ReadFileBytes(m_export);
        QVERIFY(file.startsWith("<html "));
        QVERIFY(file.contains("<x:Name>Anagrafica Lavoratori</x:Name>"));
        // One header row plus one row per worker.
        QCOMPARE(file.count("<tr>"), 4);
        // Cells follow one another in column order, and "Forlì" is written with one byte per
        // character rather than as UTF-8.
        QVERIFY(file.contains(QByteArray(SheetCell("Rossi Mario") + SheetCell("") + SheetCell("") + SheetCell("Forl\xEC"))));
        QVERIFY(file.contains(SheetCell("IT02L1234512345123456789012")));
        // The archive's original IBAN does not reach the file.
        QVERIFY(!file.contains("IT60X"));
        QVERIFY(file.contains(SheetCell("Ferie &amp; permessi &lt;da definire&gt;")));
        QVERIFY(file.endsWith("</tr></table></body></html>"));
        // Grid edits never reach the archive.
        QCOMPARE(ReadFileBytes(WorkerArchiveFileName()), archive);
        QCOMPARE(m_set->fakes.opener.opened, QStringList{m_export});
    }

    // The help picture: a fresh help window owned by the export, with the
    // export's own topic.
    void helpShowsTheExportTopic()
    {
        QVERIFY(ShowActive(frmIstruttori));
        open([](TfrmExpIstruttori* w) {
            // `HelpFrom` records the help window that appears when the help picture is clicked.
            const ShownHelp help = HelpFrom(w->cmdGuida, [w] { QTest::mouseClick(w->cmdGuida, Qt::LeftButton); });
            QVERIFY(help.seen);
            QCOMPARE(help.title, u"Esportazione archivio lavoratori in Microsoft Excel."_s);
            QCOMPARE(Help(HelpTopic::WorkerExport).title, help.title);
            // Line ends are normalised before comparing, since the topic text uses CRLF.
            QCOMPARE(help.text, HelpText(HelpTopic::WorkerExport).replace(u"\r\n"_s, u"\n"_s));
            QCOMPARE(Help(HelpTopic::WorkerExport).paragraphs.size(), 3);
            QCOMPARE(help.owner, static_cast<QWidget*>(w));
            // The export stays open behind its help window.
            QVERIFY(w->isVisible());
        });
    }

    // The disk fills up half-way: the notice, no second question, and the
    // earlier export whole.
    void failedWriteKeepsTheEarlierExport()
    {
        QVERIFY(WriteFileBytes(WorkerArchiveFileName(), WorkerBytes({{WorkerField::Cognome, u"Rossi"_s}})));
        QVERIFY(WriteFileBytes(m_export, "esportazione precedente"));
        QVERIFY(ShowActive(frmIstruttori));
        open([](TfrmExpIstruttori* w) {
            // The limit lasts only for this scope, so the export's write fails after 200 bytes.
            FileSizeLimit limit(200);
            QTest::mouseClick(w->cmdEsporta, Qt::LeftButton);
        });
        const QList<RecordedMessage>& shown = m_set->fakes.messages.shown;
        // The question and then the notice; there is no success message and no second question.
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[0].text, msgEsportaConferma);
        QCOMPARE(shown[1].kind, MessageKind::Notice);
        QCOMPARE(shown[1].text, u"Attenzione: il sistema non permette di esportare i dati.\n\r\n\r"
                                u"Accertarsi che il file di Excel non sia già aperto."_s);
        // The earlier export is left whole despite the partial write.
        QCOMPARE(ReadFileBytes(m_export), QByteArray("esportazione precedente"));
        QVERIFY(m_set->fakes.opener.opened.isEmpty());
    }

    // An archive not read whole (not opened, or a worker held by another
    // program's stuck save): the warning says why as the window opens and
    // again in place of the export, with no question first, and the earlier
    // export stays as it was.
    void archiveNotReadWholeIsNotExported_data() { UnreadArchiveRows(); }

    void archiveNotReadWholeIsNotExported()
    {
        QFETCH(int, held);
        QFETCH(QString, warning);
        const QString archive = WorkerArchiveFileName();
        std::optional<StuckSave> save;
        // A negative `held` means an archive that cannot be opened at all, made by putting a
        // directory at its path.
        if (held < 0) {
            QVERIFY(QDir().mkdir(archive));
        } else {
            const QByteArray worker = WorkerBytes({{WorkerField::Cognome, u"Rossi"_s}});
            QVERIFY(WriteFileBytes(archive, worker.repeated(kStuckFileCards)));
            // `save` is optional so the held record stays locked until the test ends.
            save.emplace(archive, held, WorkerRecordLayout().size());
            QVERIFY(save->held());
        }
        QVERIFY(WriteFileBytes(m_export, "esportazione precedente"));
        QVERIFY(ShowActive(frmIstruttori));
        open([](TfrmExpIstruttori* w) {
            QTest::mouseClick(w->cmdEsporta, Qt::LeftButton);
            // A refused export leaves the window open.
            QVERIFY(w->isVisible());
        });
        const QStringList notices = m_set->fakes.messages.notices();
        // The same warning comes on opening and again in place of the export.
        QVERIFY2(WarnedTwice(notices, warning), qPrintable(notices.join(u'\n')));
        QCOMPARE(ReadFileBytes(m_export), QByteArray("esportazione precedente"));
        QVERIFY(m_set->fakes.opener.opened.isEmpty());
    }

    // One card more than a sheet holds (the archive a hole between its first
    // and its last card): the grid shows what it took, the warning comes as
    // the window opens and again in place of the export, with no question
    // first, and the earlier export stays as it was.
    void archiveBeyondTheGridIsShownButNotExported()
    {
        // For example, MostCards is 1,048,575 here, so the archive has 1,048,576 cards with only
        // the first and last written.
        const qint64 cards = qint64(ExportGrid::MostCards) + 1;
        const SparseArchive archive(u"Tarvolenzi.pro"_s, WorkerRecordLayout().size(), cards,
                                    WorkerBytes({{WorkerField::Cognome, u"Rossi"_s}, {WorkerField::Nome, u"Mario"_s}}),
                                    WorkerBytes({{WorkerField::Cognome, u"Verdi"_s}}));
        // The test needs a tmpfs to hold the sparse archive, and is skipped without one.
        if (!archive.isValid())
            QSKIP("no tmpfs at /dev/shm to keep a sparse archive on");
        // The archive name the program reads links to the sparse file.
        QVERIFY(QFile::link(archive.path(), WorkerArchiveFileName()));
        QVERIFY(WriteFileBytes(m_export, "esportazione precedente"));
        QVERIFY(ShowActive(frmIstruttori));

        const QList<RecordedMessage>& shown = m_set->fakes.messages.shown;
        int taken = -1;
        qsizetype shownOnOpening = -1;
        open([&](TfrmExpIstruttori* w) {
            taken = w->grid()->cardsTaken();
            // Counts the warning given before any click.
            shownOnOpening = shown.size();
            if (taken < ExportGrid::MostCards)
                return; // a machine with too little memory for a full sheet
            QAbstractItemModel* model = w->grdRecords->model();
            QCOMPARE(model->rowCount(), ExportGrid::MostCards);
            QCOMPARE(model->index(0, 1).data().toString(), u"Rossi Mario"_s);
            // The last row holds record number MostCards, 1,048,575.
            QCOMPARE(model->index(ExportGrid::MostCards - 1, 0).data().toString(), u"1048575"_s);
            QTest::mouseClick(w->cmdEsporta, Qt::LeftButton);
            QVERIFY(w->isVisible());
        });
        // The skip comes after `open` so the window has been closed first.
        if (taken < ExportGrid::MostCards)
            QSKIP("this machine's memory cannot hold a full sheet of cards");

        const QString warning = u"Attenzione: l'archivio contiene 1.048.576 schede, ma la griglia ne può mostrare "
                                u"solo 1.048.575: l'esportazione non è possibile."_s;
        // One warning on opening and one in place of the export, with no question between them.
        QCOMPARE(shownOnOpening, 1);
        QCOMPARE(shown.size(), 2);
        for (const RecordedMessage& m : shown) {
            QCOMPARE(m.kind, MessageKind::Notice);
            QCOMPARE(m.text, warning);
        }
        QCOMPARE(ReadFileBytes(m_export), QByteArray("esportazione precedente"));
        QVERIFY(m_set->fakes.opener.opened.isEmpty());
    }
};

QTEST_MAIN(tst_ExpIstruttori)
#include "tst_ExpIstruttori.moc"
