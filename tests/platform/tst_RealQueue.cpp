/*
 * Prints real documents from the program's windows and checks the PDFs that the CUPS PDF queue
 * writes back. Before each job, beforePrinting records the output folder's PDFs and the queue's
 * pending jobs. printedLines then calls waitForOutput, which polls until a new or changed PDF has
 * a stable size and no new job is left. That file is stored in m_out, where checkJobName and the
 * page checks read it. System print dialogs and copies prompts are accepted from timers that look
 * at the active modal widget. init fakes every service except one left null, and fixes the clock
 * so the printed dates are known.
 */
#include <QtTest>

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QInputDialog>
#include <QLabel>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QPushButton>

#include "common/ListReport.h"
#include "common/PictureButton.h"
#include "pay/TfrmMenuRiepilogoPagamenti.h"
#include "pay/TfrmRiepPagamenti.h"
#include "pay/TfrmStatistiche.h"
#include "platform/Report.h"
#include "register/TfrmLavori.h"
#include "register/TfrmStampaLavoro.h"
#include "workers/TfrmIstruttori.h"
#include "workers/TfrmStampaIstruttore.h"
#include "support/PdfFiles.h"
#include "support/RegisterBytes.h"
#include "support/WindowSetUp.h"

using namespace Qt::Literals::StringLiterals;

// Printing through the system's real print queue, as on a user's machine: the
// program's own printer path (default printer, print dialog, CUPS), with the
// CUPS PDF printer as the default queue, whose output is read back. The test
// set-up script starts CUPS and makes that queue; without it this test skips.
// It never prints on a queue that is not a PDF printer.

namespace {

// Upper bound for waitForOutput; at one poll every 250 ms this allows about 240 polls before
// giving up.
constexpr int kJobTimeoutMs = 60000;

// Returns stdout followed by stderr as UTF-8. A program that fails to start or runs past 10 s
// gives an empty string, so callers that search the text see no match.
QString Run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(10000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
}

// Where cups-pdf writes: QUIRENDOLA_CUPS_PDF_OUT, or its configuration's
// "Out" with ${HOME} and ${USER} of the user printing.
QString CupsPdfOutDir()
{
    const QString given = qEnvironmentVariable("QUIRENDOLA_CUPS_PDF_OUT");
    if (!given.isEmpty())
        return given;
    // Used when the configuration file is missing or has no Out line.
    QString out = u"${HOME}/PDF"_s;
    QFile conf(u"/etc/cups/cups-pdf.conf"_s);
    if (conf.open(QIODevice::ReadOnly | QIODevice::Text)) {
        // Every line is scanned and each match overwrites out, so the last Out line wins; a line
        // starting with "#" never matches "Out ".
        for (const QByteArray& raw : conf.readAll().split('\n')) {
            const QString line = QString::fromUtf8(raw).trimmed();
            if (line.startsWith(u"Out "_s))
                out = line.mid(4).trimmed();
        }
    }
    // For example, "${HOME}/PDF" with a home of /home/a becomes /home/a/PDF; USER falls back to
    // root when unset.
    out.replace(u"${HOME}"_s, QDir::homePath());
    out.replace(u"${USER}"_s, qEnvironmentVariable("USER", u"root"_s));
    return out;
}

// The PDF files of the output folder with their sizes and times.
QMap<QString, QPair<qint64, QDateTime>> Snapshot(const QString& dir)
{
    // Keyed by file name; the size and modification time let a rewrite of the same name count as
    // new output.
    QMap<QString, QPair<qint64, QDateTime>> files;
    // Only files matching *.pdf directly in the folder, not in subfolders.
    for (const QFileInfo& f : QDir(dir).entryInfoList({u"*.pdf"_s}, QDir::Files))
        files.insert(f.fileName(), {f.size(), f.lastModified()});
    return files;
}

} // namespace

// QtTest runs initTestCase once, then init, one test slot and cleanup for each slot in order.
class tst_RealQueue : public QObject
{
    Q_OBJECT

private:
    // Name of the default printer, set in initTestCase and passed to every lpstat -o call.
    QString m_queue;
    QString m_outDir;
    // Rebuilt by init for each test and destroyed by cleanup.
    std::unique_ptr<WindowSetUp> m_set;
    // Baselines for waitForOutput, refreshed by beforePrinting.
    QMap<QString, QPair<qint64, QDateTime>> m_before;
    QStringList m_jobsBefore;

    // The queue's unfinished jobs, one line each.
    QStringList pendingJobs() const
    {
        // An lpstat failure gives an empty list, which waitForOutput reads as an empty queue.
        return Run(u"lpstat"_s, {u"-o"_s, m_queue}).split(u'\n', Qt::SkipEmptyParts);
    }

    // Waits, at most kJobTimeoutMs, until the queue has no job left and a new
    // or rewritten PDF stands still in the output folder; its path, or empty.
    QString waitForOutput()
    {
        QElapsedTimer timer;
        timer.start();
        QString found;
        qint64 lastSize = -1;
        while (timer.elapsed() < kJobTimeoutMs) {
            // qWait keeps the event loop running between polls.
            QTest::qWait(250);
            // Jobs stuck from before (another program's) do not count.
            bool queueEmpty = true;
            // queueEmpty stays true only if every current job line, compared as a whole string,
            // was already listed before printing.
            for (const QString& job : pendingJobs())
                queueEmpty = queueEmpty && m_jobsBefore.contains(job);
            const auto now = Snapshot(m_outDir);
            for (auto it = now.cbegin(); it != now.cend(); ++it) {
                // Any file that is new or differs in size or time becomes found; with several, the
                // last in name order wins, and found keeps its value across polls.
                if (!m_before.contains(it.key()) || m_before.value(it.key()) != it.value())
                    found = m_outDir + u'/' + it.key();
            }
            // The size check starts only once there is output and no new job is left.
            if (found.isEmpty() || !queueEmpty)
                continue;
            const qint64 size = QFileInfo(found).size();
            // Needs two polls 250 ms apart with the same nonzero size: sizes 0, 8000, 12000, 12000
            // return on the fourth poll.
            if (size > 0 && size == lastSize)
                return found;
            lastSize = size;
        }
        return QString();
    }

    // Call right before the click that prints, so earlier files and jobs are excluded.
    void beforePrinting()
    {
        m_before = Snapshot(m_outDir);
        m_jobsBefore = pendingJobs();
    }

    // Written by printedLines; checkJobName, PdfPages and the tests read it, so they must follow
    // printedLines.
    QString m_out; // the last file that came out of the queue

    // The name the job carried: the queue names the PDF after it and writes
    // it as the PDF's title.
    void checkJobName(const QString& name)
    {
        // On failure the message shows the actual Title field.
        QVERIFY2(PdfInfo(m_out, u"Title"_s).contains(name), qPrintable(PdfInfo(m_out, u"Title"_s)));
        QString inFileName = name;
        // "Scheda Lavoro" must begin the file name as "Scheda_Lavoro".
        inFileName.replace(u' ', u'_');
        QVERIFY2(QFileInfo(m_out).fileName().startsWith(inFileName), qPrintable(m_out));
    }

    // Accepts the system's copies prompt and print dialog as they come up,
    // until stopped; counts them.
    struct SystemDialogs
    {
        QTimer timer;
        int prompts = 0;
        int printDialogs = 0;
    };
    static void acceptSystemDialogs(SystemDialogs& seen)
    {
        // Runs on each tick and accepts only a QInputDialog or QPrintDialog that is the active
        // modal widget; seen owns the timer, so the timer stops firing when seen is destroyed.
        QObject::connect(&seen.timer, &QTimer::timeout, [&seen] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* prompt = qobject_cast<QInputDialog*>(modal)) {
                ++seen.prompts;
                prompt->accept();
            } else if (auto* dialog = qobject_cast<QPrintDialog*>(modal)) {
                ++seen.printDialogs;
                dialog->accept();
            }
        });
        seen.timer.start(50);
    }

    QStringList printedLines()
    {
        // Also stores the path in m_out, which is empty on timeout.
        const QString out = m_out = waitForOutput();
        if (out.isEmpty()) {
            // Dumps lpstat -t, the full scheduler status, to explain the timeout.
            qWarning("no output within %d ms; queue state:\n%s", kJobTimeoutMs,
                     qPrintable(Run(u"lpstat"_s, {u"-t"_s})));
            return {};
        }
        return PdfLines(out);
    }

private slots:
    void initTestCase()
    {
        // A null default printer means CUPS has no queue or is not reachable.
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull())
            QSKIP("No default print queue (CUPS not running or no queue): scripts/test.sh starts "
                  "CUPS with the cups-pdf printer as default.");
        m_queue = info.printerName();
        // lpstat -v prints the queue's device URI; only a cups-pdf: device lets the tests run.
        const QString device = Run(u"lpstat"_s, {u"-v"_s, m_queue});
        if (!device.contains(u"cups-pdf:"_s))
            QSKIP(qPrintable(u"The default queue %1 is not the CUPS PDF printer; nothing is printed "
                             "on a real one."_s.arg(m_queue)));
        m_outDir = CupsPdfOutDir();
        // Creates the folder if missing; if that fails, the isDir check below skips the tests.
        QDir().mkpath(m_outDir);
        if (!QFileInfo(m_outDir).isDir())
            QSKIP(qPrintable(u"The cups-pdf output folder %1 is missing."_s.arg(m_outDir)));
        qInfo("printing on %s into %s", qPrintable(m_queue), qPrintable(m_outDir));
    }

    void init()
    {
        m_set = std::make_unique<WindowSetUp>();
        // Messages and the rest stay fake; the printer and its dialog are real.
        FakeServices& f = m_set->fakes;
        // The null slot makes the program use the real printer and dialog.
        installServices({&f.messages, &f.opener, &f.fileDialog, nullptr, &f.application});
        // 5 March 2024 14:05:09 is the date and time expected in the printed footers.
        m_set->fakes.clock.when = QDateTime(QDate(2024, 3, 5), QTime(14, 5, 9));
    }

    void cleanup() { m_set.reset(); }

    void workCardThroughTheQueue()
    {
        frmLavori->lblFile->setText(m_set->folder.file(u"2024.lav"_s));
        QVERIFY(ShowActive(frmLavori));
        frmLavori->txtCognome->setText(u"Rossi"_s);
        frmLavori->txtNome->setText(u"Mario"_s);
        frmLavori->txtData->setText(u"05/03/2024"_s);
        frmLavori->txtAttivita->setText(u"Corso di nuoto"_s);
        // The hour and minute fields are editable combo boxes and print as "Ora inizio: 08:30".
        frmLavori->txtDaOre->setEditText(u"08"_s);
        frmLavori->txtDaMin->setEditText(u"30"_s);

        beforePrinting();
        bool dialogSeen = false;
        const bool seen = WhileModal<TfrmStampaLavoro>(
            frmLavori, [] { QTest::mouseClick(frmLavori->cmdStampa, Qt::LeftButton); },
            [&dialogSeen](TfrmStampaLavoro* w) {
                // The system's print dialog, accepted as it comes up.
                QTimer::singleShot(0, w, [&dialogSeen] {
                    if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
                        dialogSeen = true;
                        dialog->accept();
                    }
                });
                QTest::mouseClick(w->btnStampa, Qt::LeftButton);
            });
        QVERIFY(seen);
        QVERIFY(dialogSeen);
        // On failure it reports the text of the last message shown.
        QVERIFY2(m_set->fakes.messages.shown.isEmpty(), qPrintable(m_set->fakes.messages.lastText()));

        const QStringList lines = printedLines();
        QVERIFY2(!lines.isEmpty(), "the work card never came out of the queue");
        QCOMPARE(PdfPages(m_out), 1);
        QVERIFY(PdfInfo(m_out, u"Page size"_s).contains(u"(A4)"_s));
        // Exact count and fixed indexes, so any change to the card's layout breaks these checks.
        QCOMPARE(lines.size(), 21);
        QCOMPARE(lines.first(), u"SCHEDA PRESTAZIONE LAVORATIVA"_s);
        QCOMPARE(lines[1], u"Data prestazione: 05/03/2024"_s);
        QCOMPARE(lines[3], u"Cognome e nome lavoratore: Rossi Mario"_s);
        QCOMPARE(lines[8], u"Attività svolta: Corso di nuoto"_s);
        QCOMPARE(lines[9], u"Ora inizio: 08:30"_s);
        // No pay was entered, so zero is printed.
        QCOMPARE(lines[12], u"Compenso orario: \u20AC 0,00"_s);
        QCOMPARE(lines.last(), u"Stampa eseguita in data 05/03/2024 alle ore 14:05:09"_s);
        checkJobName(u"Scheda Lavoro"_s);
    }

    void workerCardThroughTheQueue()
    {
        QVERIFY(ShowActive(frmIstruttori));
        frmIstruttori->txtCognome->setText(u"Rossi"_s);
        frmIstruttori->txtNome->setText(u"Mario"_s);

        beforePrinting();
        SystemDialogs seen;
        acceptSystemDialogs(seen);
        const bool shown = WhileModal<TfrmStampaIstruttore>(
            frmIstruttori, [] { QTest::mouseClick(frmIstruttori->cmdStampa, Qt::LeftButton); },
            [](TfrmStampaIstruttore* w) { QTest::mouseClick(w->btnStampa, Qt::LeftButton); });
        // Stopped before the asserts so nothing else gets accepted.
        seen.timer.stop();
        QVERIFY(shown);
        QCOMPARE(seen.printDialogs, 1);
        QVERIFY2(m_set->fakes.messages.shown.isEmpty(), qPrintable(m_set->fakes.messages.lastText()));

        const QStringList lines = printedLines();
        QVERIFY2(!lines.isEmpty(), "the worker card never came out of the queue");
        // Only checks that the surname appears somewhere on the card.
        QVERIFY2(lines.join(u'\n').contains(u"Rossi"_s), qPrintable(lines.join(u'\n')));
        checkJobName(u"Scheda Lavoratore"_s);
    }

    // The charts' job is named as their window's title.
    void chartThroughTheQueue()
    {
        const QString path = m_set->folder.file(u"2024.lav"_s);
        // One register entry paying 12,50 in March 2024, so the charts have data.
        QVERIFY(WriteWorkRegister(path, {{"A1 Potatura", "01/03/2024", "Rossi", "Mario",
                                          "RSSMRA80A01H501U", "333 1234567", "12,50"}}));
        QVERIFY(ShowActive(frmStatistiche));
        frmStatistiche->txtAnno->setText(u"2024"_s);
        frmStatistiche->btnApri->click();

        beforePrinting();
        SystemDialogs seen;
        acceptSystemDialogs(seen);
        // The click returns after printing; the timer accepts one copies prompt and one print
        // dialog while it runs.
        frmStatistiche->btnStampa->click();
        seen.timer.stop();
        QCOMPARE(seen.prompts, 1);
        QCOMPARE(seen.printDialogs, 1);
        QCOMPARE(m_set->fakes.messages.shown.size(), 1); // the confirmation, answered Sì

        const QStringList lines = printedLines();
        // Checks m_out rather than lines, so a chart PDF without extractable text still passes.
        QVERIFY2(!m_out.isEmpty(), "the chart never came out of the queue");
        QCOMPARE(PdfPages(m_out), 1);
        checkJobName(frmStatistiche->windowTitle().trimmed());
        // The title checked above as the job name is this one.
        QCOMPARE(frmStatistiche->windowTitle().trimmed(), u"Quirendola - Statistiche rimunerazioni mensili"_s);
    }

    void listReportThroughTheQueue()
    {
        QObject owner;
        Report* report = CreateListReport(&owner);
        const QStringList lines = {u"Potatura siepi   Data: 03/03/2014  Rossi Mario"_s,
                                   u"Semina           Data: 04/03/2014  Bianchi Anna"_s};
        beforePrinting();
        // A null parent widget; returns true when printing went ahead.
        QVERIFY(PrintListReport(nullptr, *report, u"Riepilogo lavori incompleti"_s, lines));
        QVERIFY(m_set->fakes.messages.shown.isEmpty());
        const QStringList printed = printedLines();
        // Runs of spaces come back as single spaces, for example "Potatura siepi   Data" becomes
        // "Potatura siepi Data"; this footer shows only the date.
        QCOMPARE(printed, (QStringList{u"Riepilogo lavori incompleti"_s,
                                       u"Potatura siepi Data: 03/03/2014 Rossi Mario"_s,
                                       u"Semina Data: 04/03/2014 Bianchi Anna"_s,
                                       u"Stampa eseguita in data 05/03/2024"_s}));
        checkJobName(u"Riepilogo dati"_s);
    }

    void paySummaryThroughTheQueue()
    {
        const QString path = m_set->folder.file(u"2024.lav"_s);
        QVERIFY(WriteWorkRegister(path, {{"A1 Potatura", "01/03/2024", "Rossi", "Mario",
                                          "RSSMRA80A01H501U", "333 1234567", "12,50"}}));
        TfrmMenuRiepilogoPagamenti* sel = frmMenuRiepilogoPagamenti;
        // The summary reads its filter, register file and date range from these fields of the
        // selection window, as its printed header and interval show.
        sel->txtTipologia->setText(u"RSS"_s);
        sel->lblFile->setText(path);
        sel->lblDataInizio->setText(u"01/03/2024"_s);
        sel->lblDataFine->setText(u"31/03/2024"_s);
        // QPointer lets the later delete see whether the window still exists.
        QPointer<TfrmRiepPagamenti> summary = new TfrmRiepPagamenti(sel);
        summary->show();
        QVERIFY(QTest::qWaitForWindowActive(summary));

        beforePrinting();
        QTest::mouseClick(summary->btnStampa, Qt::LeftButton);
        QCOMPARE(m_set->fakes.messages.shown.size(), 1); // the confirmation, answered Sì
        const QStringList printed = printedLines();
        // Deleted before the asserts, because a failing check returns early and would leave the
        // window open.
        delete summary;
        QVERIFY2(printed.size() >= 6, qPrintable(printed.join(u'\n')));
        QCOMPARE(printed.first(), u"Riepilogo compensi - C.F. lavoratore: RSS"_s);
        QVERIFY(printed[1].startsWith(u"A1 Potatura Data: 01/03/2024 Rossi Mario"_s));
        QVERIFY(printed.contains(u"INTERVALLO SELEZIONATO: Dal 01/03/2024 al 31/03/2024"_s));
        // The total equals the single entry's 12,50.
        QVERIFY(printed.contains(u"TOTALE COMPENSI: \u20AC 12,50"_s));
        QCOMPARE(printed.last(), u"Stampa eseguita in data 05/03/2024"_s);
        checkJobName(u"Riepilogo dati"_s);
    }
};

// Creates the QApplication and runs the private slots in order.
QTEST_MAIN(tst_RealQueue)
#include "tst_RealQueue.moc"
