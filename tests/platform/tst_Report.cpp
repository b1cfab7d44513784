/*
 * Tests the list report built by CreateListReport: the names, sizes, fonts and colours of its
 * bands and memos, and what PrintListReport, FillListReport and PrintWithDialog put on paper.
 * Every test gets fresh FakeServices whose printer writes a PDF into a temporary directory. init
 * sets that path before any print can run. cleanup destroys the owner widget, and with it the
 * report it parents, before the directory and the fakes. Each printed PDF is read back with
 * PdfPages and PdfText and compared with the lines handed in.
 */
#include <QtTest>

#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QSpinBox>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "common/ListReport.h"
#include "common/ListReportModel.h"
#include "platform/Report.h"
#include "support/FakeServices.h"
#include "support/PdfFiles.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Squeezes every run of spaces into one and trims both ends, so "a  b   c " becomes "a b c". The
// padded columns of a list line can then be searched for in the PDF text with single spaces.
QString Collapsed(const QString& s)
{
    QString out = s;
    out.replace(QRegularExpression(u" +"_s), u" "_s);
    return out.trimmed();
}

// Gives count lines numbered from 1, each zero-padded to four digits: i = 7 gives "Attivita 0007
// ..." ending in "Tot. € 7,00". Each line can then be found in the PDF by its own prefix. A count
// of zero or less gives an empty list.
QStringList NumberedLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << u"Attivita %1 Data: 01/02/2024  Rossi Mario  Tot. \u20AC %2,00"_s
                     .arg(i, 4, 10, QChar(u'0'))
                     .arg(i);
    return lines;
}

} // namespace

class tst_Report : public QObject
{
    Q_OBJECT

private:
    // Recreated in init for every test, so messages shown and dialog settings never carry over
    // from one test to the next.
    std::unique_ptr<FakeServices> m_fakes;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QWidget> m_owner;
    // Not owned here: m_owner parents it, as layoutHasTheNamedObjects checks. It is set to null in
    // cleanup once the owner is gone.
    Report* m_report = nullptr;

    // Where the fake printer writes its output.
    QString pdf() const { return m_fakes->printing.pdfPath; }

private slots:
    void init()
    {
        m_fakes = std::make_unique<FakeServices>();
        m_dir = std::make_unique<QTemporaryDir>();
        // Set before the report exists, so every print in the test goes into this directory.
        m_fakes->printing.pdfPath = m_dir->filePath(u"stampa.pdf"_s);
        m_owner = std::make_unique<QWidget>();
        m_report = CreateListReport(m_owner.get());
    }

    void cleanup()
    {
        // The owner goes first and takes the report with it. The temporary directory is removed
        // next, along with any PDF written into it.
        m_owner.reset();
        m_report = nullptr;
        m_dir.reset();
        m_fakes.reset();
    }

    void layoutHasTheNamedObjects()
    {
        QCOMPARE(m_report->objectName(), u"frxReport"_s);
        // The report must be a child of the owner, findable under its object name.
        QCOMPARE(m_owner->findChild<Report*>(u"frxReport"_s), m_report);
        for (const QString& band : {u"ReportTitle"_s, u"MasterData"_s, u"Footer"_s})
            QVERIFY2(m_report->findBand(band), qPrintable(band));
        for (const QString& memo : {u"txtTitolo"_s, u"txtRiepilogo"_s, u"txtPagina"_s})
            QVERIFY2(m_report->findMemo(memo), qPrintable(memo));
        // Before any print, the title memo holds this default text.
        QCOMPARE(m_report->findMemo(u"txtTitolo"_s)->text(), u"Riepilogo"_s);
        // findMemo must not return a band that has the same name.
        QVERIFY(!m_report->findMemo(u"MasterData"_s));
        // Printable area of A4 landscape with 10 mm margins: 277 x 190 mm.
        QVERIFY(qAbs(m_report->pageWidth() - 1046.92981) < 0.001);
        // Both values are millimetres at 96 units per inch: 277 × 96 / 25.4 = 1046.92981, and 190
        // × 96 / 25.4 = 718.11024.
        QVERIFY(qAbs(m_report->pageHeight() - 718.11024) < 0.001);
    }

    void shortListPrintsTitleLinesAndFooter()
    {
        // The third line has empty C.F. and total fields, so blank columns must print as well.
        const QStringList lines = {
            u"Potatura siepi                               Data: 03/03/2014  Rossi Mario                   C.F. RSSMRA80A01H501U  Tel. 333 1234567     Tot. \u20AC 19,75"_s,
            u"Semina                                       Data: 04/03/2014  Bianchi Anna                  C.F. BNCNNA85B41F205X  Tel.                 Tot. \u20AC 7,25"_s,
            u"Irrigazione                                  Data: 05/03/2014  Verdi Luca                    C.F.                   Tel. 02 555          Tot. \u20AC "_s,
        };
        QVERIFY(PrintListReport(m_owner.get(), *m_report, u"Riepilogo prestazioni lavorative"_s, lines));
        // A successful print shows no message box.
        QVERIFY(m_fakes->messages.shown.isEmpty());
        QCOMPARE(PdfPages(pdf()), 1);
        const QString text = PdfText(pdf());
        QVERIFY2(text.contains(u"Riepilogo prestazioni lavorative"_s), qPrintable(text));
        for (const QString& line : lines)
            QVERIFY2(text.contains(Collapsed(line)), qPrintable(Collapsed(line) + u"\n---\n"_s + text));
        QVERIFY(text.contains(u"Stampa eseguita in data 15/06/2024"_s));
        // Lines keep list order on paper.
        QVERIFY(text.indexOf(u"Potatura"_s) < text.indexOf(u"Semina"_s));
        QVERIFY(text.indexOf(u"Semina"_s) < text.indexOf(u"Irrigazione"_s));
        // The heights follow the line count, not the font.
        QCOMPARE(m_report->findMemo(u"txtRiepilogo"_s)->height, 3 * 12.822);
        // The band is the memo plus 10 units: 3 × 12.822 = 38.466 for the memo, and 48.466 for the
        // band.
        QCOMPARE(m_report->findBand(u"MasterData"_s)->height, 3 * 12.822 + 10);
    }

    void longListRunsOverPagesWithTitleFirstAndFooterLast()
    {
        // 53 lines fit under the title on page 1, 56 on each page after it:
        // 200 lines take 53 + 56 + 56 + 35.
        const QStringList lines = NumberedLines(200);
        QVERIFY(PrintListReport(m_owner.get(), *m_report, u"Riepilogo lavori incompleti"_s, lines));
        QCOMPARE(m_report->pageCount(), 4);
        QCOMPARE(PdfPages(pdf()), 4);
        // Each page's first line is the previous first plus its count: 1, then 1 + 53 = 54, then
        // 54 + 56 = 110, then 110 + 56 = 166. 56 × 12.822 = 718.03 just fits the 718.11 page
        // height, while 57 lines would not.
        const int firstOnPage[] = {1, 54, 110, 166};
        for (int page = 1; page <= 4; ++page) {
            const QString text = PdfText(pdf(), page);
            const int first = firstOnPage[page - 1];
            const int last = page < 4 ? firstOnPage[page] - 1 : 200;
            QVERIFY2(text.contains(u"Attivita %1 "_s.arg(first, 4, 10, QChar(u'0'))),
                     qPrintable(text));
            QVERIFY2(text.contains(u"Attivita %1 "_s.arg(last, 4, 10, QChar(u'0'))), qPrintable(text));
            // The neighbouring lines must not leak onto this page; this proves no line is repeated
            // or dropped at a break.
            if (first > 1)
                QVERIFY(!text.contains(u"Attivita %1 "_s.arg(first - 1, 4, 10, QChar(u'0'))));
            if (last < 200)
                QVERIFY(!text.contains(u"Attivita %1 "_s.arg(last + 1, 4, 10, QChar(u'0'))));
            // The title appears only on page 1 and the footer only on the last page.
            QCOMPARE(text.contains(u"Riepilogo lavori incompleti"_s), page == 1);
            QCOMPARE(text.contains(u"Stampa eseguita in data 15/06/2024"_s), page == 4);
        }

        // A new print discards the pages prepared before.
        QVERIFY(PrintListReport(m_owner.get(), *m_report, u"Riepilogo"_s, NumberedLines(2)));
        // One page, not four: the earlier 200-line pages must not be reprinted.
        QCOMPARE(PdfPages(pdf()), 1);
    }

    void footerThatNoLongerFitsGoesToANewPage()
    {
        // 53 lines fill page 1 under the title; the band's last 10 units and
        // the footer follow on page 2.
        QVERIFY(PrintListReport(m_owner.get(), *m_report, u"Riepilogo"_s, NumberedLines(53)));
        // The title (30.23624) plus 53 × 12.822 comes to 709.80, which leaves 8.31 units of the
        // 718.11 page. That is less than the band's 10 spare units, so page 2 carries no list
        // line.
        QCOMPARE(PdfPages(pdf()), 2);
        QVERIFY(PdfText(pdf(), 1).contains(u"Attivita 0053 "_s));
        const QString second = PdfText(pdf(), 2);
        QVERIFY(!second.contains(u"Attivita"_s));
        QVERIFY(second.contains(u"Stampa eseguita in data 15/06/2024"_s));
    }

    void emptyListPrintsTitleAndFooterOnOnePage()
    {
        QVERIFY(PrintListReport(m_owner.get(), *m_report, u"Riepilogo lavori incompleti"_s, {}));
        // With no lines, the memo shrinks to 0 × 12.822 and the band keeps only its 10 spare
        // units.
        QCOMPARE(m_report->findMemo(u"txtRiepilogo"_s)->height, 0.0);
        QCOMPARE(m_report->findBand(u"MasterData"_s)->height, 10.0);
        QCOMPARE(PdfPages(pdf()), 1);
        const QString text = PdfText(pdf());
        QVERIFY(text.contains(u"Riepilogo lavori incompleti"_s));
        QVERIFY(text.contains(u"Stampa eseguita in data 15/06/2024"_s));
    }

    // The pages chosen in the print dialog, and only those, come out: each copy
    // holds them in order, each exactly as on the whole print.
    void printsThePagesChosenInTheDialog()
    {
        // 53 lines on page 1, 56 on page 2, the last 41 and the footer on page 3.
        FillListReport(*m_report, MakeListReport(u"Riepilogo lavori incompleti"_s, NumberedLines(150)));
        // FillListReport lays out the pages without printing, so pageCount is known before the
        // dialog opens.
        QCOMPARE(m_report->pageCount(), 3);
        QCOMPARE(PrintWithDialog(m_owner.get(), *m_report), PrintOutcome::Done);
        QCOMPARE(m_fakes->printing.offeredPages, 3);
        QCOMPARE(PdfPages(pdf()), 3);
        // The text of each page from the full print, used as the reference for every partial print
        // below.
        QStringList whole;
        for (int page = 1; page <= 3; ++page)
            whole << PdfText(pdf(), page);
        QVERIFY2(whole[1].contains(u"Attivita 0054 "_s) && !whole[1].contains(u"Attivita 0053 "_s),
                 qPrintable(whole[1]));

        // from, to and copies go to the fake dialog. pages lists which pages of the whole print
        // should come out, in order; copies repeat the full range, so two copies of pages 1 to 2
        // give 1, 2, 1, 2.
        struct Row { const char* what; int from, to, copies; QList<int> pages; };
        const Row rows[] = {
            {"page 2 of 3", 2, 2, 1, {2}},
            {"pages 2 to 3", 2, 3, 1, {2, 3}},
            {"page 1, two copies", 1, 1, 2, {1, 1}},
            {"pages 1 to 2, two copies", 1, 2, 2, {1, 2, 1, 2}},
        };
        for (const Row& r : rows) {
            // Removed first, so the page count and text come from this row's print only.
            QFile::remove(pdf());
            m_fakes->printing.dialogFrom = r.from;
            m_fakes->printing.dialogTo = r.to;
            m_fakes->printing.dialogCopies = r.copies;
            QVERIFY2(PrintWithDialog(m_owner.get(), *m_report) == PrintOutcome::Done, r.what);
            QVERIFY2(m_fakes->messages.shown.isEmpty(), r.what);
            QVERIFY2(PdfPages(pdf()) == r.pages.size(), r.what);
            // Each printed page must match its page of the whole print exactly, not just contain
            // the same lines.
            for (int i = 0; i < r.pages.size(); ++i)
                QVERIFY2(PdfText(pdf(), i + 1) == whole[r.pages[i] - 1],
                         qPrintable(u"%1, page %2:\n"_s.arg(QLatin1StringView(r.what)).arg(i + 1)
                                    + PdfText(pdf(), i + 1)));
        }
    }

    // The system's own print dialog offers the report's pages, and neither the
    // current page nor a selection, which a printed report does not have;
    // the range chosen there is what the report then prints.
    void systemDialogOffersTheReportsPages()
    {
        // Only the fake message service is passed in, so, as the trailing note says, the printing
        // service below opens the real dialog.
        installServices({&m_fakes->messages, nullptr, nullptr, nullptr, nullptr}); // the real dialog
        QPrinter printer(QPrinter::HighResolution);
        struct Offered
        {
            // Every default is the opposite of the expected answer, so if the callback never
            // inspects the dialog, each check below fails.
            bool seen = false, currentPage = true, selection = true, range = false, pageList = true;
            int min = 0, max = 0;
        } offered;
        // A zero timeout runs once the modal dialog's event loop is running, so the dialog is
        // already the active modal widget.
        QTimer::singleShot(0, this, [&offered] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            offered.seen = true;
            offered.currentPage = dialog->testOption(QAbstractPrintDialog::PrintCurrentPage);
            offered.selection = dialog->testOption(QAbstractPrintDialog::PrintSelection);
            offered.range = dialog->testOption(QAbstractPrintDialog::PrintPageRange);
            offered.min = dialog->minPage();
            offered.max = dialog->maxPage();
            auto* pageList = dialog->findChild<QWidget*>(u"pagesRadioButton"_s);
            offered.pageList = pageList && !pageList->isHidden();
            // "Pagine da 2 a 2", as the user sets it.
            auto* range = dialog->findChild<QRadioButton*>(u"printRange"_s);
            auto* from = dialog->findChild<QSpinBox*>(u"from"_s);
            auto* to = dialog->findChild<QSpinBox*>(u"to"_s);
            // If any of these widgets is missing, the dialog is rejected so the modal loop still
            // ends rather than blocking the test.
            if (!range || !from || !to) {
                dialog->reject();
                return;
            }
            range->setChecked(true);
            // Both ends are set to 2, choosing page 2 alone.
            to->setValue(2);
            from->setValue(2);
            dialog->accept();
        });
        QVERIFY(services().printing->printDialog(m_owner.get(), &printer, 3));
        QVERIFY(offered.seen);
        QVERIFY(!offered.currentPage);
        QVERIFY(!offered.selection);
        QVERIFY(!offered.pageList);
        QVERIFY(offered.range);
        QCOMPARE(offered.min, 1);
        QCOMPARE(offered.max, 3);
        // Only page 2 of the three counts as chosen on the printer the dialog filled in.
        QCOMPARE((QList<bool>{PageChosen(printer, 1), PageChosen(printer, 2), PageChosen(printer, 3)}),
                 (QList<bool>{false, true, false}));
    }

    void noPrinterGivesAnErrorBox()
    {
        m_fakes->printing.hasPrinter = false;
        // Without a printer, the print fails, shows exactly one error box and writes no file.
        QVERIFY(!PrintListReport(m_owner.get(), *m_report, u"Riepilogo"_s, NumberedLines(3)));
        QCOMPARE(m_fakes->messages.shown.size(), 1);
        QCOMPARE(m_fakes->messages.shown[0].kind, MessageKind::Error);
        QCOMPARE(m_fakes->messages.shown[0].text, u"Attenzione: nessuna stampante disponibile."_s);
        QVERIFY(!QFile::exists(pdf()));
    }

    void printerThatCannotBePaintedGivesAnErrorBox()
    {
        // The subdirectory does not exist, so the PDF cannot be opened. The painter fails to
        // begin, and Qt prints the warning ignored on the next line.
        m_fakes->printing.pdfPath = m_dir->filePath(u"manca/stampa.pdf"_s);
        QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
        QVERIFY(!PrintListReport(m_owner.get(), *m_report, u"Riepilogo"_s, NumberedLines(3)));
        QCOMPARE(m_fakes->messages.shown.size(), 1);
        QCOMPARE(m_fakes->messages.shown[0].kind, MessageKind::Error);
        QCOMPARE(m_fakes->messages.shown[0].text,
                 u"Attenzione: non è stato possibile completare la stampa."_s);
    }

    void memoFontIsFixedPitch()
    {
        const ReportMemo* memo = m_report->findMemo(u"txtRiepilogo"_s);
        // QFontInfo checks the font actually resolved on this system, not only the family that was
        // asked for.
        QVERIFY(QFontInfo(memo->font.toQFont()).fixedPitch());
        QCOMPARE(memo->font.pointSize, 8.0);
    }

    void layoutKeepsItsPlacesFontsAndColours()
    {
        QCOMPARE(m_report->pageSize.id(), QPageSize::A4);
        QCOMPARE(m_report->orientation, QPageLayout::Landscape);
        QCOMPARE(m_report->marginsMm, QMarginsF(10, 10, 10, 10));

        struct BandRow { QString name; double height; bool split; };
        // Heights are millimetres at 96 units per inch: 30.23624 is 8 mm and 105.82684 is 28 mm.
        // Only MasterData may split, which lets a long list run over several pages.
        const BandRow bands[] = {
            {u"ReportTitle"_s, 30.23624, false},
            {u"MasterData"_s, 105.82684, true},
            {u"Footer"_s, 30.23624, false},
        };
        for (const BandRow& b : bands) {
            const ReportBand* band = m_report->findBand(b.name);
            QVERIFY2(band, qPrintable(b.name));
            QVERIFY2(qAbs(band->height - b.height) < 1e-5, qPrintable(b.name));
            QCOMPARE(band->allowSplit, b.split);
        }

        const QColor slateGrey(0x70, 0x80, 0x90);
        struct MemoRow
        {
            QString name;
            double left, top, width, height;
            QString family;
            double points;
            bool bold;
            QColor text;
            QColor fill; // invalid: no fill
            bool centred;
        };
        const MemoRow memos[] = {
            {u"txtTitolo"_s, 7.55906, 3.77953, 1031.81169, 18.89765, u"Verdana"_s, 9, true,
             Qt::white, slateGrey, true},
            {u"txtRiepilogo"_s, 11.33859, 0, 1031.81169, 102.04731, u"Courier New"_s, 8, false,
             Qt::black, QColor(), false},
            {u"txtPagina"_s, 11.33859, 7.55906, 1028.03216, 18.89765, u"Verdana"_s, 8, true,
             Qt::white, slateGrey, true},
        };
        for (const MemoRow& r : memos) {
            const ReportMemo* memo = m_report->findMemo(r.name);
            QVERIFY2(memo, qPrintable(r.name));
            // nameBytes must outlive name, because constData points into its buffer.
            const QByteArray nameBytes = r.name.toUtf8();
            const char* name = nameBytes.constData();
            QVERIFY2(qAbs(memo->left - r.left) < 1e-5, name);
            QVERIFY2(qAbs(memo->top - r.top) < 1e-5, name);
            QVERIFY2(qAbs(memo->width - r.width) < 1e-5, name);
            QVERIFY2(qAbs(memo->height - r.height) < 1e-5, name);
            QCOMPARE(memo->font.family, r.family);
            QCOMPARE(memo->font.pointSize, r.points);
            QCOMPARE(memo->font.bold, r.bold);
            QCOMPARE(memo->textColor, r.text);
            // Text must be fully opaque, not just the right RGB values.
            QCOMPARE(memo->textColor.alpha(), 255);
            QCOMPARE(memo->fillColor, r.fill);
            // Centring is checked on the horizontal bit alone, so vertical flags in the alignment
            // do not matter.
            QCOMPARE(bool(memo->alignment & Qt::AlignHCenter), r.centred);
        }
        // The lines go one below the other at the fixed pitch, never wrapped.
        QCOMPARE(m_report->findMemo(u"txtRiepilogo"_s)->lineHeight, 12.822);
    }
};

QTEST_MAIN(tst_Report)
#include "tst_Report.moc"
