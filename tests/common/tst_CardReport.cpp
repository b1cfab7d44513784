/*
 * Checks that the worker and work card reports lay out and print as expected. A test builds a
 * report with CreateCardReport and fills it through FillCardReport with the rows from
 * WorkerCardPrintRows or WorkCardPrintRows and a stamp from the fake clock. PrintOnDefaultPrinter
 * then writes it into the PDF path set on the fakes. The PDF is read back through the support
 * helpers and pdftotext, while other tests inspect the report's objects or paint its page into
 * images. init builds fresh fakes, a temporary directory and an owner object for every test, and
 * cleanup drops them again.
 */
#include <QtTest>

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include "common/CardReport.h"
#include "platform/Report.h"
#include "register/WorkCardPrint.h"
#include "support/FakeServices.h"
#include "support/PdfFiles.h"
#include "workers/WorkerCardPrint.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Millimetres per PDF point: an inch is 25.4 mm and 72 points.
constexpr double kMmPerPoint = 25.4 / 72.0;

// A word found in the PDF, with its box converted from points to millimetres.
struct Word
{
    QString text;
    QRectF mm; // on the sheet, from its top left corner
};

// The words of page 1 with their boxes, as pdftotext -bbox finds them.
QList<Word> PdfWords(const QString& path)
{
    // Runs pdftotext on page 1 only, writing to standard output. A failure or a run longer than 60
    // seconds gives an empty list, so every later lookup fails on a missing word.
    QProcess p;
    p.start(u"pdftotext"_s, {u"-bbox"_s, u"-f"_s, u"1"_s, u"-l"_s, u"1"_s, path, u"-"_s});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    // Matches each word element of the bounding-box HTML. The first four captures are the box
    // corners in points from the top left, and the fifth is the word as the HTML spells it,
    // without decoding entities.
    static const QRegularExpression word(
        uR"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"_s);
    QList<Word> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const double x0 = m.captured(1).toDouble() * kMmPerPoint;
        const double y0 = m.captured(2).toDouble() * kMmPerPoint;
        const double x1 = m.captured(3).toDouble() * kMmPerPoint;
        const double y1 = m.captured(4).toDouble() * kMmPerPoint;
        words.append({m.captured(5), QRectF(QPointF(x0, y0), QPointF(x1, y1))});
    }
    return words;
}

// Returns the first word with exactly this text, or null. The pointer points into the list and is
// valid only while the list lives.
const Word* FindWord(const QList<Word>& words, const QString& text)
{
    for (const Word& w : words) {
        if (w.text == text)
            return &w;
    }
    return nullptr;
}

std::array<QString, WorkerField::Count> FilledWorkerCard()
{
    // Every field gets a distinct text built from its index, zero-padded to two digits (field 7
    // gives "valore07"), so a misplaced value shows in the PDF. A few fields are then overwritten:
    // a surname with blanks around it, an empty province and an amount.
    std::array<QString, WorkerField::Count> card;
    for (int f = 0; f < WorkerField::Count; ++f)
        card[size_t(f)] = u"valore%1"_s.arg(f, 2, 10, QChar(u'0'));
    card[WorkerField::Cognome] = u" Rossi "_s;
    card[WorkerField::Nome] = u"Mario"_s;
    card[WorkerField::ComuneRes] = u"Roma"_s;
    card[WorkerField::ProvRes] = u""_s;
    card[WorkerField::Totale] = u"1.250,5000"_s;
    return card;
}

// The page painted on a white picture of the printable area at `dpi`.
QImage PaintedPage(const Report& report, int dpi)
{
    // The printable area of A4 (210 × 297 mm) less the 10 mm margins; at 150 dpi it gives 1122 ×
    // 1636 pixels.
    const QSizeF mm(190, 277);
    QImage image(qRound(mm.width() / 25.4 * dpi), qRound(mm.height() / 25.4 * dpi),
                 QImage::Format_RGB32);
    // Stores the resolution in dots per metre (150 dpi is about 5906), so a painter on the image
    // sees that resolution.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    report.paintPage(painter, 0);
    painter.end();
    return image;
}

// The smallest rectangle holding every pixel in which two pictures differ.
QRect DifferingArea(const QImage& a, const QImage& b)
{
    // Grows a null rectangle by every pixel that differs; it stays empty when the pictures match.
    // Both must share size and pixel format, because only a's size is walked and each scan line is
    // read as 32-bit pixels.
    QRect area;
    for (int y = 0; y < a.height(); ++y) {
        const auto* la = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* lb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (la[x] != lb[x])
                area |= QRect(x, y, 1, 1);
        }
    }
    return area;
}

} // namespace

class tst_CardReport : public QObject
{
    Q_OBJECT

private:
    // Rebuilt for every test: the fakes hold the printing target and the clock, the directory
    // holds the PDF, and m_owner is the object the reports are created under.
    std::unique_ptr<FakeServices> m_fakes;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QObject> m_owner;

    QString pdf() const { return m_fakes->printing.pdfPath; }

    Report* workerReport()
    {
        // Empty card texts give the row set the layout is built from; the tests fill in their own
        // rows afterwards.
        return CreateCardReport(m_owner.get(), WorkerCardReportName, WorkerCardReportTitle,
                                WorkerCardPrintRows({}), kWorkerCardFooterTopMm);
    }
    Report* workReport()
    {
        return CreateCardReport(m_owner.get(), WorkCardReportName, WorkCardReportTitle,
                                WorkCardPrintRows({}), kWorkCardFooterTopMm);
    }

    // Every row's label and value on a line of its own, in the rows' order,
    // between the title and the footer.
    void checkPage(const QString& title, const QList<CardPrintRow>& rows, const QString& footer)
    {
        // The PDF must hold one A4 page whose width starts with 595 points.
        QCOMPARE(PdfPages(pdf()), 1);
        QVERIFY2(PdfInfo(pdf(), u"Page size"_s).contains(u"(A4)"_s), qPrintable(PdfInfo(pdf(), u"Page size"_s)));
        QVERIFY(PdfInfo(pdf(), u"Page size"_s).startsWith(u"595"_s)); // portrait
        const QStringList lines = PdfLines(pdf());
        // Title, one line per row, then the footer: no value may wrap onto an extra line or be
        // dropped.
        QCOMPARE(lines.size(), rows.size() + 2);
        QCOMPARE(lines.first(), title);
        for (qsizetype i = 0; i < rows.size(); ++i) {
            // The expected line joins the label and the trimmed value, and an empty value leaves
            // just the label. simplified() folds inner runs of blanks to one, the form the line is
            // compared in.
            const QString expected = QString(rows[i].label + u' ' + rows[i].value.trimmed()).trimmed();
            QCOMPARE(lines[i + 1], expected.simplified());
        }
        QCOMPARE(lines.last(), footer);
    }

private slots:
    void init()
    {
        m_fakes = std::make_unique<FakeServices>();
        m_dir = std::make_unique<QTemporaryDir>();
        // Every print in a test writes to this one file, so a check reads whichever report was
        // printed last.
        m_fakes->printing.pdfPath = m_dir->filePath(u"scheda.pdf"_s);
        // A fixed clock makes the footer stamp predictable: "05/03/2024 alle ore 14:05:09".
        m_fakes->clock.when = QDateTime(QDate(2024, 3, 5), QTime(14, 5, 9));
        m_owner = std::make_unique<QObject>();
    }

    void cleanup()
    {
        // Torn down in the reverse order of init, so m_owner and what was created under it go
        // before the directory and the fakes.
        m_owner.reset();
        m_dir.reset();
        m_fakes.reset();
    }

    void workerPageHoldsEveryLabelAndValueInOrder()
    {
        Report* report = workerReport();
        QCOMPARE(report->objectName(), u"repDocumento"_s);
        QCOMPARE(report->reportName(), u"Scheda Lavoratore"_s);
        // lines[0] is the title, so lines[n] is row n. Row 1 shows the trimmed surname with the
        // name, and row 9 shows only the town because the province is empty.
        const QList<CardPrintRow> rows = WorkerCardPrintRows(FilledWorkerCard());
        FillCardReport(*report, rows, PrintStampText(appClock().now()));
        QVERIFY(PrintOnDefaultPrinter(nullptr, *report));
        checkPage(u"SCHEDA ANAGRAFICA LAVORATORE"_s, rows,
                  u"Stampa eseguita in data 05/03/2024 alle ore 14:05:09"_s);
        const QStringList lines = PdfLines(pdf());
        QCOMPARE(lines[1], u"Cognome e nome: Rossi Mario"_s);
        QCOMPARE(lines[9], u"Comune di residenza: Roma"_s);
        // The amount keeps its text as given, behind the euro sign.
        QCOMPARE(lines[39], u"Compenso totale: \u20AC 1.250,5000"_s);
    }

    void workPageHoldsEveryLabelAndValueInOrder()
    {
        Report* report = workReport();
        QCOMPARE(report->reportName(), u"Scheda Lavoro"_s);
        WorkCardTexts card;
        for (int f = 0; f < WorkField::Count; ++f)
            card[size_t(f)] = u"v%1"_s.arg(f);
        // Row 9 of the work card shows these two fields joined by a colon.
        card[WorkField::DaOre] = u"08"_s;
        card[WorkField::DaMin] = u"30"_s;
        const QList<CardPrintRow> rows = WorkCardPrintRows(card);
        FillCardReport(*report, rows, PrintStampText(appClock().now()));
        QVERIFY(PrintOnDefaultPrinter(nullptr, *report));
        checkPage(u"SCHEDA PRESTAZIONE LAVORATIVA"_s, rows,
                  u"Stampa eseguita in data 05/03/2024 alle ore 14:05:09"_s);
        QCOMPARE(PdfLines(pdf())[9], u"Ora inizio: 08:30"_s);
    }

    void textsStandWhereTheLayoutPutsThem()
    {
        // Margins of 10 mm: a place (x, y) inside them is (10 + x, 10 + y) on
        // the sheet. Each word must lie inside its object's box.
        struct Place { QString word; double left, top, right, bottom; };
        // Each box is the shape of the row or bar shifted by the 10 mm margin: the title shape at
        // 1, 1 with 188 × 5.8 gives 11 to 199 across and 11 to 16.8 down. Rows lie 5 mm apart, so
        // row 41 starts at 7 + 40 × 5 = 207, 217 on the sheet.
        const Place places[] = {
            {u"ANAGRAFICA"_s, 11, 11, 199, 16.8},           // title bar
            {u"Cognome"_s, 12, 17, 49.8, 21.6},             // row 1 label
            {u"Rossi"_s, 54, 17, 198, 21.6},                // row 1 value
            {u"rata:"_s, 12, 217, 49.8, 221.6},             // row 41 label
            {u"valore44"_s, 54, 217, 198, 221.6},           // row 41 value
            {u"eseguita"_s, 11, 227, 199, 232.8},           // footer bar
        };
        Report* report = workerReport();
        FillCardReport(*report, WorkerCardPrintRows(FilledWorkerCard()), PrintStampText(appClock().now()));
        QVERIFY(PrintOnDefaultPrinter(nullptr, *report));
        // Word boxes come from pdftotext, which QProcess must find by name.
        const QList<Word> words = PdfWords(pdf());
        for (const Place& p : places) {
            const Word* w = FindWord(words, p.word);
            QVERIFY2(w, qPrintable(p.word));
            const QRectF box(QPointF(p.left, p.top), QPointF(p.right, p.bottom));
            QVERIFY2(box.contains(w->mm),
                     qPrintable(u"%1 at %2,%3-%4,%5"_s.arg(p.word).arg(w->mm.left()).arg(w->mm.top())
                                    .arg(w->mm.right()).arg(w->mm.bottom())));
        }

        // The work card's footer stands right under its 19 rows.
        Report* work = workReport();
        FillCardReport(*work, WorkCardPrintRows({}), PrintStampText(appClock().now()));
        QVERIFY(PrintOnDefaultPrinter(nullptr, *work));
        const QList<Word> workWords = PdfWords(pdf());
        const Word* footer = FindWord(workWords, u"eseguita"_s);
        QVERIFY(footer);
        // The work card's footer shape starts at 103 mm, 113 on the sheet. Its row 19 starts at 7
        // + 18 × 5 = 97, 107 on the sheet, which is where "Note:" must stand.
        QVERIFY(QRectF(QPointF(11, 113), QPointF(199, 118.8)).contains(footer->mm));
        const Word* note = FindWord(workWords, u"Note:"_s);
        QVERIFY(note);
        QVERIFY(QRectF(QPointF(12, 107), QPointF(49.8, 111.6)).contains(note->mm));
    }

    void layoutKeepsItsShapesAndColours()
    {
        Report* report = workerReport();
        QCOMPARE(report->pageSize.id(), QPageSize::A4);
        QCOMPARE(report->marginsMm, QMarginsF(10, 10, 10, 10));
        struct Shape { QString name; double left, top, width, height; QColor fill; bool frame; };
        const Shape shapes[] = {
            {u"shpTitolo"_s, 1, 1, 188, 5.8, QColor(0xB0, 0xC4, 0xDE), false},
            {u"titArcataSup"_s, 1, 1, 188, 5.8, QColor(), false},
            {u"shpRiga01"_s, 1, 7, 188, 4.6, QColor(), true},
            {u"lblRiga01"_s, 2, 7.55, 37.8, 3.5, QColor(), false},
            {u"txtIstruttore"_s, 44, 7.55, 144, 3.5, QColor(), false},
            {u"shpRiga41"_s, 1, 207, 188, 4.6, QColor(), true},
            {u"txtRata"_s, 44, 207.55, 144, 3.5, QColor(), false},
            {u"shpCalce"_s, 1, 217, 188, 5.8, QColor(0xFF, 0xD7, 0x00), false},
            {u"txtCalce"_s, 2.1, 217, 185.8, 5.8, QColor(), false},
        };
        for (const Shape& s : shapes) {
            const ReportMemo* memo = report->findMemo(s.name);
            QVERIFY2(memo, qPrintable(s.name));
            const QByteArray name = s.name.toUtf8();
            // Positions are compared in report units converted from millimetres, within 1e-6 to
            // absorb floating-point rounding.
            QVERIFY2(qAbs(memo->left - MmToReportUnits(s.left)) < 1e-6, name.constData());
            QVERIFY2(qAbs(memo->top - MmToReportUnits(s.top)) < 1e-6, name.constData());
            QVERIFY2(qAbs(memo->width - MmToReportUnits(s.width)) < 1e-6, name.constData());
            QVERIFY2(qAbs(memo->height - MmToReportUnits(s.height)) < 1e-6, name.constData());
            QCOMPARE(memo->fillColor, s.fill);
            QCOMPARE(memo->frame, s.frame);
        }
        QCOMPARE(report->findMemo(u"titArcataSup"_s)->font.pointSize, 9.0);
        QCOMPARE(report->findMemo(u"txtRata"_s)->font.pointSize, 7.0);
        QCOMPARE(report->findMemo(u"txtCalce"_s)->font.pointSize, 8.0);
        QCOMPARE(report->findMemo(u"txtCalce"_s)->text(), u"Data e ora stampa"_s);
        QCOMPARE(report->findMemo(u"txtRata"_s)->font.family, u"Arial"_s);
        // The separator between the label and value columns is a vertical line at 42 mm. It has
        // zero width and runs from row 1's top at 7 mm to row 41's bottom at 207 + 4.6 = 211.6, so
        // it is 204.6 long.
        const auto* rule = dynamic_cast<const ReportLine*>(report->findObject(u"linSeparatore"_s));
        QVERIFY(rule);
        QVERIFY(qAbs(rule->left - MmToReportUnits(42)) < 1e-6);
        QVERIFY(qAbs(rule->top - MmToReportUnits(7)) < 1e-6);
        QCOMPARE(rule->width, 0.0);
        QVERIFY(qAbs(rule->height - MmToReportUnits(204.6)) < 1e-6);

        const auto* workRule = dynamic_cast<const ReportLine*>(workReport()->findObject(u"linSeparatore"_s));
        QVERIFY(workRule);
        // On the work card the line ends at row 19's bottom, 97 + 4.6 = 101.6, so it is 94.6 long.
        QVERIFY(qAbs(workRule->height - MmToReportUnits(94.6)) < 1e-6);
    }

    void longValueIsCutAtTheMemoEdgeNotWrapped()
    {
        // A value far wider than its memo changes nothing outside the memo's
        // box: no second line over the next row, nothing past the right edge.
        constexpr int dpi = 150;
        Report* report = workerReport();
        // A default-constructed array holds empty strings; painted with them and no stamp, it
        // gives the reference page.
        std::array<QString, WorkerField::Count> card;
        FillCardReport(*report, WorkerCardPrintRows(card), QString());
        const QImage empty = PaintedPage(*report, dpi);
        // Forty unbroken capitals followed by a long run of words, too wide for the memo either
        // way.
        card[WorkerField::CodFisc] = QString(40, u'W') + u" parole che andrebbero a capo "_s.repeated(8);
        FillCardReport(*report, WorkerCardPrintRows(card), QString());
        const QImage full = PaintedPage(*report, dpi);
        const QRect changed = DifferingArea(empty, full);
        QVERIFY(!changed.isEmpty());
        // Pixels per millimetre, about 5.9 at 150 dpi.
        const double px = dpi / 25.4;
        // Row 2's value memo: x 44 to 188, y 12.55 to 16.05.
        const QRectF memo(QPointF(44 * px, 12.55 * px), QPointF(188 * px, 16.05 * px));
        // One pixel of slack on each side allows for rounding the memo's edges to whole pixels.
        QVERIFY2(memo.adjusted(-1, -1, 1, 1).contains(QRectF(changed)),
                 qPrintable(u"%1,%2 %3x%4"_s.arg(changed.x()).arg(changed.y()).arg(changed.width()).arg(changed.height())));
        // It does reach the edge: the text was cut there, not shortened.
        QVERIFY(changed.right() > 187 * px);
    }
};

QTEST_MAIN(tst_CardReport)
#include "tst_CardReport.moc"
