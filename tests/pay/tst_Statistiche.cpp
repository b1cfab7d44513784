/*
 * Tests the monthly pay statistics window. Typing a year and pressing Apri reads that year's
 * register, sums each card's amount into its month, rounds each month to whole euros and fills a
 * twelve-point chart series and twelve hidden labels. The pie and bar buttons switch the series
 * kind, and printing goes through a confirmation, a copies prompt and the print dialog before
 * writing a PDF. Each test gets a new WindowSetUp, with ProposalRecorder installed in front of the
 * fake printing service to record what the window passes to the prompt and to the dialog. Printed
 * output is read back through the external pdfinfo and pdftotext tools.
 */
#include <memory>

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

#include "common/PictureButton.h"
#include "pay/RegisterFixture.h"
#include "pay/TfrmStatistiche.h"
#include "platform/ChartSeries.h"
#include "platform/ThreeDChart.h"
#include "register/WorkRecord.h"
#include "shell/TfrmAvvio.h"
#include "support/StuckSave.h"
#include "support/WindowSetUp.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The fake printing service, also remembering how many copies the window
// proposed to the print dialog.
class ProposalRecorder final : public PrintService
{
public:
    // Keeps a reference to the fake it forwards to; the fake must outlive the recorder.
    explicit ProposalRecorder(FakePrinting& inner) : m_inner(inner) {}

    std::unique_ptr<QPrinter> defaultPrinter() override { return m_inner.defaultPrinter(); }
    bool printDialog(QWidget* parent, QPrinter* printer, int pageCount) override
    {
        // Records the copy count already set on the printer when the dialog is asked for, before
        // the fake can change it.
        proposed.append(printer->copyCount());
        return m_inner.printDialog(parent, printer, pageCount);
    }
    bool inputText(QWidget* parent, const QString& caption, const QString& prompt, QString& value) override
    {
        // The caption and the value passed in as the default are recorded before the fake fills
        // value with its answer.
        captions.append(caption);
        defaults.append(value);
        return m_inner.inputText(parent, caption, prompt, value);
    }

    QList<int> proposed;
    QStringList captions;
    QStringList defaults;

private:
    FakePrinting& m_inner;
};

struct PdfInfo
{
    int pages = 0;
    bool landscape = false;
};

// Reads the page count and orientation from pdfinfo's output; a width greater than the height
// means landscape. If the tool does not finish within 30 seconds, or a line is missing, the fields
// stay 0 and false, so the checks fail instead of hanging.
PdfInfo ReadPdfInfo(const QString& path)
{
    QProcess pdfinfo;
    pdfinfo.start(u"pdfinfo"_s, {path});
    if (!pdfinfo.waitForFinished(30000))
        return {};
    const QString out = QString::fromUtf8(pdfinfo.readAllStandardOutput());
    PdfInfo info;
    const QRegularExpressionMatch pages = QRegularExpression(u"Pages:\\s+(\\d+)"_s).match(out);
    if (pages.hasMatch())
        info.pages = pages.captured(1).toInt();
    const QRegularExpressionMatch size =
        QRegularExpression(u"Page size:\\s+([\\d.]+) x ([\\d.]+)"_s).match(out);
    if (size.hasMatch())
        info.landscape = size.captured(1).toDouble() > size.captured(2).toDouble();
    return info;
}

// The words of a printed PDF, as a viewer would show them.
QString PrintedText(const QString& path)
{
    QProcess pdftotext;
    pdftotext.start(u"pdftotext"_s, {path, u"-"_s});
    // A marker instead of an empty string, so a failing check shows that extraction itself failed.
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0)
        return u"<pdftotext failed>"_s;
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

} // namespace

class tst_Statistiche : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<WindowSetUp> m_set;
    std::unique_ptr<ProposalRecorder> m_printing;
    TfrmStatistiche* w = nullptr;

    // Stops the whole run with the control's name instead of returning null, since every caller
    // uses the result at once.
    template <typename T>
    T* control(const QString& name)
    {
        T* found = w->findChild<T*>(name);
        if (!found)
            qFatal("no control %s", qPrintable(name));
        return found;
    }

    // The chart's single series, looked up by name at each call.
    ChartSeries* series() { return control<ChartSeries>(u"Series1"_s); }

    // Register files in the set-up's folder, and folders with such names; used to show whether
    // Apri created one.
    QStringList registerFiles() const
    {
        return QDir(m_set->folder.path()).entryList({u"*.lav"_s}, QDir::AllEntries | QDir::NoDotAndDotDot);
    }

    void openYear(const QString& year)
    {
        // setText bypasses the year box's key filter, so rejected years can be tried.
        w->txtAnno->setText(year);
        w->btnApri->click();
    }

    void checkOnYearPanel()
    {
        QVERIFY(w->panAvvio->isVisible());
        QVERIFY(!w->panContainer->isVisible());
    }

    // A chart of 2023 on screen, ready to print.
    void openFixtureChart()
    {
        // One card of 12,30 in March.
        QVERIFY(WriteFixtureRegister(m_set->folder.file(u"2023.lav"_s), {{"05/03/2023", "12,30"}}));
        openYear(u"2023"_s);
        QVERIFY(w->panContainer->isVisible());
    }

private slots:
    void init()
    {
        m_set = std::make_unique<WindowSetUp>();
        // Wraps the set-up's fake printing; installServices below registers the recorder in its
        // place, next to the other fakes.
        m_printing = std::make_unique<ProposalRecorder>(m_set->fakes.printing);
        installServices({&m_set->fakes.messages, &m_set->fakes.opener, &m_set->fakes.fileDialog, m_printing.get(),
                         &m_set->fakes.application});
        m_set->fakes.printing.pdfPath = m_set->folder.file(u"grafico.pdf"_s);
        // The application's shared window instance, shown again by every test.
        w = frmStatistiche;
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QApplication::setActiveWindow(w);
        // Screenshots are also taken on a bare X server, where without a
        // window manager nothing becomes active; focus checks need offscreen.
        QVERIFY(QTest::qWaitForWindowActive(w) || QGuiApplication::platformName() != u"offscreen"_s);
    }

    void cleanup()
    {
        m_set.reset();
        w = nullptr;
        m_printing.reset();
    }

    void windowAndControls()
    {
        QCOMPARE(w->objectName(), u"frmStatistiche"_s);
        QCOMPARE(w->windowTitle(), u" Quirendola - Statistiche rimunerazioni mensili"_s);
        QVERIFY(w->windowState() & Qt::WindowMaximized);
        QCOMPARE(control<QWidget>(u"panAvvio"_s)->size(), QSize(995, 692));
        QCOMPARE(control<QWidget>(u"panContainer"_s)->size(), QSize(995, 692));

        struct Text { QString name; QString text; };
        const Text texts[] = {
            {u"lblApri"_s, u"Indicare l'anno solare e premere Apri."_s},
            {u"lblTitolo"_s, u"Rappresentazione grafica delle rimunerazioni mensili."_s},
            {u"lblRigo04"_s, u"Il presente grafico statistico mostra le retribuzioni complessive percepite "
                             u"dai lavoratori in ciascun mese dell'anno."_s},
            {u"lblRigo05"_s, u"Servirsi dei pulsanti in calce per visualizzare il tipo di grafico desiderato "
                             u"e per mandarlo in stampa."_s},
            {u"panInfo"_s, u"Grafico statistico delle uscite mensili."_s},
        };
        for (const Text& t : texts)
            QCOMPARE(control<QLabel>(t.name)->text(), t.text);
        const Text buttons[] = {
            {u"btnApri"_s, u"Apri"_s},
            {u"btnTorta"_s, u"Visualizza grafico a torta"_s},
            {u"btnBarre"_s, u"Visualizza grafico a barre"_s},
            {u"btnStampa"_s, u"Stampa grafico"_s},
            {u"btnEsci"_s, u"Esci"_s},
        };
        for (const Text& b : buttons) {
            auto* button = control<QPushButton>(b.name);
            QCOMPARE(button->text(), b.text);
            // Every button takes Return when it has the focus.
            QVERIFY2(button->autoDefault(), qPrintable(b.name));
        }
        for (const QString& name : {u"imgGuida"_s, u"imgEsci"_s, u"cmdGuida"_s}) {
            auto* picture = control<PictureButton>(name);
            QCOMPARE(picture->focusPolicy(), Qt::NoFocus);
            QVERIFY2(!picture->pixmap().isNull(), qPrintable(name));
        }
        // The month labels stay hidden: they only carry each month's rounded total as text, which
        // apriChartsTheMonthlyTotals reads.
        const QStringList hidden = {u"lblFile"_s,     u"memGennaio"_s,  u"memFebbraio"_s, u"memMarzo"_s,
                                    u"memAprile"_s,   u"memMaggio"_s,   u"memGiugno"_s,   u"memLuglio"_s,
                                    u"memAgosto"_s,   u"memSettembre"_s, u"memOttobre"_s, u"memNovembre"_s,
                                    u"memDicembre"_s};
        for (const QString& name : hidden)
            QVERIFY2(control<QLabel>(name)->isHidden(), qPrintable(name));

        auto* chart = control<ThreeDChart>(u"ChartStats"_s);
        QCOMPARE(chart->title().text, u"Statistiche rimunerazioni mensili"_s);
        QCOMPARE(chart->title().colour, QColor(0xD0, 0x44, 0x98));
        QCOMPARE(chart->title().font.family(), u"Verdana"_s);
        QVERIFY(chart->title().font.bold());
        QCOMPARE(chart->foot().text, u"Tutti gli importi sono arrotondati all'euro"_s);
        QCOMPARE(chart->foot().colour, QColor(0x72, 0x94, 0xF9));
        QCOMPARE(chart->foot().font.family(), u"Verdana"_s);
        QVERIFY(chart->foot().font.bold());
        QCOMPARE(chart->legendTitle(), u"Compensi mensili percepiti dai lavoratori:"_s);
        QVERIFY(chart->view3D());
        // The series named Series1 is the chart's series and one of its children.
        QCOMPARE(chart->series(), series());
        QCOMPARE(series()->parent(), chart);
        // Bars until a chart button is pressed.
        QCOMPARE(series()->kind(), SeriesKind::Bar);
        QVERIFY(series()->marksVisible());
    }

    void showingStartsOnTheYearPanel()
    {
        QCOMPARE(w->txtAnno->text(), u"2024"_s); // the fixed clock's year
        QTRY_COMPARE(QApplication::focusWidget(), w->txtAnno);
        QVERIFY(control<QWidget>(u"effAnno"_s)->isVisible());
        checkOnYearPanel();
        // No chart before Apri.
        QCOMPARE(series()->count(), 0);
    }

    void yearBoxTakesDigitsAndReturnOnlyMovesToApri()
    {
        QTRY_COMPARE(QApplication::focusWidget(), w->txtAnno);
        w->txtAnno->clear();
        // Non-digits are dropped and at most four digits are kept: the input leaves 2, 0, 2, 3,
        // and the final 5 has no room, giving 2023.
        QTest::keyClicks(w->txtAnno, u"2x0.2 -35"_s);
        QCOMPARE(w->txtAnno->text(), u"2023"_s); // four characters at most

        // Return in the year box only moves the focus to Apri; it neither reads nor creates a
        // register.
        QTest::keyClick(w->txtAnno, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w->btnApri);
        QVERIFY(!control<QWidget>(u"effAnno"_s)->isVisible());
        QVERIFY(registerFiles().isEmpty()); // not pressed: nothing read or created
        checkOnYearPanel();

        // Return on Apri presses it, and the missing 2023 register is created.
        QTest::keyClick(w->btnApri, Qt::Key_Return);
        QTRY_VERIFY(w->panContainer->isVisible());
        QCOMPARE(registerFiles(), QStringList{u"2023.lav"_s});
    }

    void apriRefusesYearsThatAreNotFourDigits()
    {
        const QString before = w->lblFile->text();
        // Empty, three digits, digits with a blank, a letter, full-width digits and a sign: each
        // is refused, though some have four characters.
        const QStringList years = {u""_s, u"202"_s, u" 202"_s, u"202 "_s, u"20a4"_s, u"２０２４"_s, u"-202"_s};
        for (const QString& year : years) {
            m_set->fakes.messages.shown.clear();
            // The focus is put elsewhere first, so its return to the year box proves something.
            w->btnApri->setFocus();
            openYear(year);
            QCOMPARE(m_set->fakes.messages.shown.size(), 1);
            QCOMPARE(m_set->fakes.messages.shown[0].kind, MessageKind::Warning);
            QCOMPARE(m_set->fakes.messages.shown[0].text,
                     u"Attenzione: indicare l'anno solare utilizzando quattro cifre."_s);
            QTRY_COMPARE(QApplication::focusWidget(), w->txtAnno);
            // lblFile keeps its earlier text: a refused year opens nothing.
            QCOMPARE(w->lblFile->text(), before);
            checkOnYearPanel();
        }
        QVERIFY(registerFiles().isEmpty());
    }

    void apriChartsTheMonthlyTotals()
    {
        // January 1,90 + 16,65 + 1,95 = 20,50 and March 12,30 + 0,25 = 12,55 round up to 21 and
        // 13, April 12,49 rounds down to 12, December 2,5 rounds up to 3. The card whose date
        // lacks leading zeros counts in no month, leaving June at 0. The other year's bad amount
        // is never checked. Neither raises a message.
        QVERIFY(WriteFixtureRegister(m_set->folder.file(u"2023.lav"_s), {
            {"01/01/2023", "1,90"},
            {"02/01/2023", "16,65"},
            {"03/01/2023", "1,95"},
            {"05/03/2023", "12,30"},
            {"28/03/2023", "0,25"},
            {"10/04/2023", "12,49"},
            {"5/6/2023", "100,00"},
            {"05/06/2022", "not an amount"},
            {"24/12/2023", "2,5"},
        }));
        openYear(u"2023"_s);

        QVERIFY(m_set->fakes.messages.shown.isEmpty());
        QCOMPARE(w->lblFile->text(), m_set->folder.file(u"2023.lav"_s));
        QCOMPARE(w->lblTitolo->text(), u"Rappresentazione grafica delle rimunerazioni mensili dell'anno 2023."_s);
        QVERIFY(w->panContainer->isVisible());
        QVERIFY(!w->panAvvio->isVisible());
        QVERIFY(w->ChartStats->isVisible());

        // Each month has a fixed colour, checked to be fully opaque.
        struct Month { QString memo; double value; QString label; QColor colour; };
        const Month months[12] = {
            {u"memGennaio"_s, 21, u"Gennaio"_s, QColor(0xFF0000)},
            {u"memFebbraio"_s, 0, u"Febbraio"_s, QColor(0x0000FF)},
            {u"memMarzo"_s, 13, u"Marzo"_s, QColor(0xFFE4C4)},
            {u"memAprile"_s, 12, u"Aprile"_s, QColor(0xFF00FF)},
            {u"memMaggio"_s, 0, u"Maggio"_s, QColor(0xC0DCC0)},
            {u"memGiugno"_s, 0, u"Giugno"_s, QColor(0xFFFF00)},
            {u"memLuglio"_s, 0, u"Luglio"_s, QColor(0x00FF00)},
            {u"memAgosto"_s, 0, u"Agosto"_s, QColor(0xC0C0C0)},
            {u"memSettembre"_s, 0, u"Settembre"_s, QColor(0xF0FBFF)},
            {u"memOttobre"_s, 0, u"Ottobre"_s, QColor(0x87CEEB)},
            {u"memNovembre"_s, 0, u"Novembre"_s, QColor(0x800000)},
            {u"memDicembre"_s, 3, u"Dicembre"_s, QColor(0x008000)},
        };
        QCOMPARE(series()->count(), 12);
        for (int m = 0; m < 12; ++m) {
            const ChartPoint& point = series()->point(m);
            // The hidden month label shows the same rounded total as the chart point.
            QCOMPARE(control<QLabel>(months[m].memo)->text(), QString::number(months[m].value));
            QCOMPARE(point.value, months[m].value);
            QCOMPARE(point.label, months[m].label);
            QCOMPARE(point.colour, months[m].colour);
            QCOMPARE(point.colour.alpha(), 255);
        }
    }

    void apriOnANewYearCreatesItsRegister()
    {
        // A year with no register: Apri creates an empty file and charts twelve zero months.
        openYear(u"2030"_s);
        QVERIFY(w->panContainer->isVisible());
        QCOMPARE(QFileInfo(m_set->folder.file(u"2030.lav"_s)).size(), 0);
        QCOMPARE(series()->count(), 12);
        for (const ChartPoint& point : series()->points())
            QCOMPARE(point.value, 0.0);
    }

    // Each stop says why, a card to correct by its number and date; the
    // window stays on the year panel, a second Apri alike.
    void apriFailureSaysWhyAndStaysOnTheYearPanel()
    {
        // Builds the notice that names a card by its 1-based position in the whole register,
        // counting cards of other years, and by its date.
        const auto badAmount = [](const char* card, const char* date, const char* amount) {
            return u"Attenzione: il totale dovuto della scheda n. %1 del %2 non è un numero: \"%3\".\n\r\n\r"
                   u"Per poter calcolare i compensi è necessario correggere l'importo sulla scheda."_s.arg(
                       QString::fromLatin1(card), QString::fromLatin1(date), QString::fromLatin1(amount));
        };
        // In the second row the first card is of another year, so its x is passed over and the
        // second card is the first one named. In the third row two March amounts of 9E307 overflow
        // that month's sum.
        const struct
        {
            QString year;
            QList<FixtureCard> cards; // none: a folder stands in the register's place
            MessageKind kind;
            QString message;
        } rows[] = {
            {u"2024"_s, {{"05/03/2024", "12,30"}, {"06/03/2024", ""}}, MessageKind::Notice,
             badAmount("2", "06/03/2024", "")},
            {u"2026"_s, {{"05/02/2025", "x"}, {"05/03/2026", "12,5x"}, {"07/03/2026", "1.500,00"}},
             MessageKind::Notice, badAmount("2", "05/03/2026", "12,5x")},
            {u"2027"_s, {{"05/03/2027", "9E307"}, {"06/04/2027", "1"}, {"07/03/2027", "9E307"}},
             MessageKind::Error,
             u"Attenzione: la somma dei compensi è troppo grande per essere calcolata. "
             u"Nessun totale è stato mostrato."_s},
            {u"2025"_s, {}, MessageKind::Notice, u"Attenzione: il file di archivio non risulta accessibile."_s},
        };
        for (const auto& r : rows) {
            // An empty card list means that a folder is created under the register's name.
            if (r.cards.isEmpty())
                QVERIFY(QDir().mkdir(m_set->folder.file(r.year + u".lav"_s))); // cannot be opened as a file
            else
                QVERIFY(WriteFixtureRegister(m_set->folder.file(r.year + u".lav"_s), r.cards));
            // Apri is pressed twice for each row: the second attempt must fail the same way and
            // leave no chart behind.
            for (int again = 0; again < 2; ++again) {
                m_set->fakes.messages.shown.clear();
                openYear(r.year);
                QCOMPARE(m_set->fakes.messages.shown.size(), 1);
                QCOMPARE(int(m_set->fakes.messages.shown[0].kind), int(r.kind));
                QCOMPARE(m_set->fakes.messages.shown[0].text, r.message);
                checkOnYearPanel();
                QCOMPARE(series()->count(), 0);
                // The title takes the year even when reading fails.
                QCOMPARE(w->lblTitolo->text(),
                         u"Rappresentazione grafica delle rimunerazioni mensili dell'anno "_s + r.year + u"."_s);
            }
        }
        // The folder is still there: Apri did not replace it with a file.
        QVERIFY(QFileInfo(m_set->folder.file(u"2025.lav"_s)).isDir());
    }

    // Month totals of any size are written in plain digits: in the month
    // labels, and on the printed chart as on the screen.
    void largeTotalsInPlainDigits()
    {
        // March sums 1E15 + 1E15 = 2E15, May holds 1,5E16 and July's 12,49 rounds to 12.
        QVERIFY(WriteFixtureRegister(m_set->folder.file(u"2023.lav"_s), {
            {"05/03/2023", "1E15"},
            {"06/03/2023", "1E15"},
            {"05/05/2023", "1,5E16"},
            {"05/07/2023", "12,49"},
        }));
        openYear(u"2023"_s);
        QVERIFY(w->panContainer->isVisible());
        QCOMPARE(w->memMarzo->text(), u"2000000000000000"_s);
        QCOMPARE(w->memMaggio->text(), u"15000000000000000"_s);
        QCOMPARE(w->memLuglio->text(), u"12"_s);
        QCOMPARE(series()->point(2).value, 2e15);

        // One copy is answered in the prompt and kept by the dialog.
        m_set->fakes.printing.inputAnswer = u"1"_s;
        m_set->fakes.printing.dialogCopies = 1;
        w->btnStampa->click();
        const QString printed = PrintedText(m_set->fakes.printing.pdfPath);
        // The bars' value marks, and the legend as far as its column reaches.
        const QStringList words = printed.split(QRegularExpression(u"\\s+"_s));
        QVERIFY2(words.contains(u"2000000000000000"_s), qPrintable(printed));
        QVERIFY2(words.contains(u"15000000000000000"_s), qPrintable(printed));
        QVERIFY2(printed.contains(u"Marzo: 2000000"_s), qPrintable(printed));
        // No total is written in exponent form.
        QVERIFY2(!printed.contains(u"E15"_s) && !printed.contains(u"E16"_s), qPrintable(printed));
    }

    // Another program's save stuck on a card stops the sums, at the first card
    // or after most of the register: no chart, and the reason.
    void cardHeldByAnotherProgramSaysSoAndStaysOnTheYearPanel_data() { StuckCardRows(); }

    void cardHeldByAnotherProgramSaysSoAndStaysOnTheYearPanel()
    {
        QFETCH(int, held);
        const QString path = m_set->folder.file(u"2024.lav"_s);
        // kStuckFileCards identical March cards, so the held card can be the first or the last.
        QVERIFY(WriteFixtureRegister(path, QList<FixtureCard>(kStuckFileCards, {"05/03/2024", "12,30"})));
        // The card stays held for the whole test and is released when save goes out of scope.
        const StuckSave save(path, held, kWorkRecordSize);
        QVERIFY(save.held());
        openYear(u"2024"_s);
        // The only notice is the reading-stopped text.
        QCOMPARE(m_set->fakes.messages.notices(), QStringList{kReadingStopped});
        checkOnYearPanel();
        QCOMPARE(series()->count(), 0);
    }

    void chartKindLastsAcrossShowings()
    {
        QVERIFY(WriteFixtureRegister(m_set->folder.file(u"2023.lav"_s), {{"05/03/2023", "40,00"}}));
        QVERIFY(WriteFixtureRegister(m_set->folder.file(u"2024.lav"_s), {{"05/05/2024", "70,00"}}));
        openYear(u"2023"_s);
        const QList<ChartPoint> before = series()->points();

        // Counts series changes from here on, which shows that the second Torta press changes
        // nothing.
        QSignalSpy changes(series(), &ChartSeries::changed);
        w->btnTorta->click();
        w->btnTorta->click();
        QCOMPARE(changes.count(), 1); // the second press finds a pie already
        QCOMPARE(series()->kind(), SeriesKind::Pie);
        QVERIFY(w->ChartStats->view3D());
        QCOMPARE(series()->count(), 12);
        // Switching the kind keeps every point's value, label and colour.
        for (int m = 0; m < 12; ++m) {
            QCOMPARE(series()->point(m).value, before[m].value);
            QCOMPARE(series()->point(m).label, before[m].label);
            QCOMPARE(series()->point(m).colour, before[m].colour);
        }

        w->btnEsci->click();
        QVERIFY(!w->isVisible());
        QVERIFY(frmAvvio->isVisible());

        // Showing the window again must bring back the year panel with an empty series, while the
        // pie kind persists.
        frmAvvio->hide();
        w->show();
        checkOnYearPanel();
        QCOMPARE(series()->count(), 0);
        QCOMPARE(series()->kind(), SeriesKind::Pie);
        openYear(u"2024"_s);
        QCOMPARE(series()->kind(), SeriesKind::Pie);
        // Index 4 is May, holding 70; March at index 2 is now 0, so no value from the earlier year
        // is left.
        QCOMPARE(series()->point(4).value, 70.0);
        QCOMPARE(series()->point(2).value, 0.0);

        w->btnBarre->click();
        QCOMPARE(series()->kind(), SeriesKind::Bar);
        QCOMPARE(series()->point(4).value, 70.0);
    }

    void exitPictureReturnsToTheMainMenu()
    {
        QTest::mouseClick(w->imgEsci, Qt::LeftButton);
        QVERIFY(!w->isVisible());
        QVERIFY(frmAvvio->isVisible());
    }

    void copiesAnswerDecidesWhatTheDialogProposes()
    {
        openFixtureChart();
        m_set->fakes.printing.dialogAccepts = false; // only the proposal matters here
        struct Row { QString answer; int proposed; };
        // Only an answer made wholly of digits is taken: a leading blank, letters or a comma fall
        // back to 1, while 007 becomes 7 and 0 stays 0.
        const Row rows[] = {
            {u""_s, 1}, {u"   "_s, 1}, {u" 1"_s, 1}, {u" 5"_s, 1}, {u"abc"_s, 1},
            {u"3,0"_s, 1}, {u"007"_s, 7}, {u"2"_s, 2}, {u"0"_s, 0},
        };
        for (const Row& r : rows) {
            m_printing->proposed.clear();
            m_set->fakes.printing.inputAnswer = r.answer;
            w->btnStampa->click();
            QCOMPARE(m_printing->proposed, QList<int>{r.proposed});
        }
        // The caption, the prompt label and the default of 1 are those of the last press.
        QCOMPARE(m_printing->captions.last(), u"Numero copie da stampare"_s);
        QCOMPARE(m_set->fakes.printing.prompts.last(), u"Copie:"_s);
        QCOMPARE(m_printing->defaults.last(), u"1"_s);
        QCOMPARE(m_set->fakes.messages.shown.last().kind, MessageKind::Confirmation);
        QCOMPARE(m_set->fakes.messages.shown.last().text, u"Si vuole stampare il presente grafico statistico?"_s);
        // The dialog declined every time, so no PDF was written.
        QVERIFY(!QFileInfo::exists(m_set->fakes.printing.pdfPath));
    }

    void threeCopiesAreThreeLandscapePagesOfOneJob()
    {
        openFixtureChart();
        // A pie chart, printed in landscape.
        w->btnTorta->click();
        m_set->fakes.printing.inputAnswer = u"3"_s;
        m_set->fakes.printing.dialogCopies = 3;
        w->btnStampa->click();
        QCOMPARE(m_printing->proposed, QList<int>{3});
        const PdfInfo info = ReadPdfInfo(m_set->fakes.printing.pdfPath);
        QCOMPARE(info.pages, 3);
        QVERIFY(info.landscape);
        QCOMPARE(m_set->fakes.messages.shown.size(), 1); // the confirmation, nothing more

        // The count set in the dialog wins over the answer.
        QFile::remove(m_set->fakes.printing.pdfPath);
        m_set->fakes.printing.inputAnswer = u"5"_s;
        m_set->fakes.printing.dialogCopies = 2;
        w->btnStampa->click();
        // An answer of 5 with 2 set in the dialog gives two pages.
        QCOMPARE(ReadPdfInfo(m_set->fakes.printing.pdfPath).pages, 2);
    }

    void nothingIsPrintedWhenTheUserStops()
    {
        openFixtureChart();
        struct Row
        {
            const char* what;
            Answer confirmation;
            bool promptAccepts;
            QString answer;
            bool dialogAccepts;
            int dialogCopies;
            int prompts;
            int dialogs;
        };
        // Each row stops at a later step; prompts and dialogs count how far the printing got, and
        // the one message shown is the confirmation.
        const Row rows[] = {
            {"confirmation answered No", Answer::No, true, u"1"_s, true, 1, 0, 0},
            {"prompt cancelled", Answer::Yes, false, u"1"_s, true, 1, 1, 0},
            {"dialog cancelled", Answer::Yes, true, u"1"_s, false, 1, 1, 1},
            {"dialog set to no copies", Answer::Yes, true, u"0"_s, true, 0, 1, 1},
        };
        for (const Row& r : rows) {
            m_set->fakes.messages.shown.clear();
            m_set->fakes.messages.answers.clear();
            m_set->fakes.messages.answers.enqueue(r.confirmation);
            m_set->fakes.printing.prompts.clear();
            m_set->fakes.printing.dialogs = 0;
            m_set->fakes.printing.inputAccepts = r.promptAccepts;
            m_set->fakes.printing.inputAnswer = r.answer;
            m_set->fakes.printing.dialogAccepts = r.dialogAccepts;
            m_set->fakes.printing.dialogCopies = r.dialogCopies;
            w->btnStampa->click();
            QVERIFY2(m_set->fakes.printing.prompts.size() == r.prompts, r.what);
            QVERIFY2(m_set->fakes.printing.dialogs == r.dialogs, r.what);
            QVERIFY2(m_set->fakes.messages.shown.size() == 1, r.what);
            QVERIFY2(!QFileInfo::exists(m_set->fakes.printing.pdfPath), r.what);
        }
    }

    void printingProblemsAreReported()
    {
        openFixtureChart();

        // A count beyond a 32-bit integer prints nothing.
        m_set->fakes.printing.inputAnswer = u"99999999999"_s;
        w->btnStampa->click();
        QCOMPARE(m_set->fakes.printing.dialogs, 0);
        QCOMPARE(m_set->fakes.messages.shown.size(), 2);
        QCOMPARE(m_set->fakes.messages.shown[1].kind, MessageKind::Warning);
        QVERIFY(m_set->fakes.messages.shown[1].text.startsWith(u"Attenzione: "_s));

        // No printer on the system.
        m_set->fakes.messages.shown.clear();
        m_set->fakes.printing.inputAnswer = u"1"_s;
        // Without a printer the error comes before any dialog.
        m_set->fakes.printing.hasPrinter = false;
        w->btnStampa->click();
        QCOMPARE(m_set->fakes.printing.dialogs, 0);
        QCOMPARE(m_set->fakes.messages.shown.size(), 2);
        QCOMPARE(m_set->fakes.messages.shown[1].kind, MessageKind::Error);

        // A printer that cannot be written to.
        m_set->fakes.messages.shown.clear();
        m_set->fakes.printing.hasPrinter = true;
        // A PDF path inside a missing folder: the dialog is shown, then writing fails with an
        // error.
        m_set->fakes.printing.pdfPath = m_set->folder.file(u"no-such-folder/grafico.pdf"_s);
        w->btnStampa->click();
        QCOMPARE(m_set->fakes.printing.dialogs, 1);
        QCOMPARE(m_set->fakes.messages.shown.size(), 2);
        QCOMPARE(m_set->fakes.messages.shown[1].kind, MessageKind::Error);
        QVERIFY(!QFileInfo::exists(m_set->fakes.printing.pdfPath));
    }

    void hintsFollowTheMouse()
    {
        openYear(u"2030"_s);
        // The default offscreen screen is smaller than the panel.
        w->setWindowState(Qt::WindowNoState);
        // Large enough for the whole panel, so the mouse can reach each control.
        w->resize(1100, 760);
        QTRY_VERIFY(w->rect().contains(w->panContainer->geometry()));
        struct Step { const char* what; QWidget* over; QString bar; };
        // The hint bar's text after each move: a label leaves the previous hint in place, while
        // the chart, the background and the window clear it.
        const Step steps[] = {
            {"pie button", w->btnTorta,
             u"Visualizza le statistiche dei compensi mensili sotto forma di grafico a torta tridimensionale."_s},
            {"label keeps the hint", w->lblRigo04,
             u"Visualizza le statistiche dei compensi mensili sotto forma di grafico a torta tridimensionale."_s},
            {"bars button", w->btnBarre,
             u"Visualizza le statistiche dei compensi mensili sotto forma di grafico a barre tridimensionali."_s},
            {"chart clears", w->ChartStats, u""_s},
            {"print button", w->btnStampa, u"Stampa il grafico corrente."_s},
            {"background clears", w->shpSfondo, u""_s},
            {"exit button", w->btnEsci, u"Esci da questo ambiente di lavoro."_s},
            {"help picture", w->cmdGuida, u"Visualizza la pagina della guida sensibile al contesto."_s},
            {"window clears", w, u""_s},
        };
        for (const Step& s : steps) {
            // The window is hit near its corner and the background in the gap between the chart
            // and the buttons; every other control at its centre.
            const QPoint at = s.over == w                ? QPoint(2, 2)
                              : s.over == w->shpSfondo ? QPoint(10, 606) // between chart and buttons
                                                       : s.over->rect().center();
            QTest::mouseMove(s.over, at);
            QVERIFY2(w->panInfo->text() == s.bar,
                     qPrintable(QString::fromLatin1(s.what) + u": \""_s + w->panInfo->text() + u'"'));
        }
    }

    // Pictures of both kinds of chart; with QUIRENDOLA_SCREENSHOTS naming a
    // folder they are saved there to be looked at.
    void screenshots()
    {
        QVERIFY(WriteFixtureRegister(m_set->folder.file(u"2023.lav"_s), {
            {"10/01/2023", "1520,00"}, {"10/02/2023", "1310,50"}, {"10/03/2023", "1780,25"},
            {"10/04/2023", "1650,00"}, {"10/05/2023", "1905,75"}, {"10/06/2023", "2210,00"},
            {"10/07/2023", "2480,40"}, {"10/08/2023", "990,00"},  {"10/09/2023", "1870,00"},
            {"10/10/2023", "2050,60"}, {"10/11/2023", "1760,00"}, {"10/12/2023", "2390,00"},
        }));
        w->txtAnno->setText(u"2023"_s);
        // The year panel is grabbed before Apri.
        const QImage year = w->grab().toImage();
        w->btnApri->click();
        w->btnBarre->click();
        const QImage bars = w->panContainer->grab().toImage();
        w->btnTorta->click();
        const QImage pie = w->panContainer->grab().toImage();
        // The chart panel keeps its designed size.
        QCOMPARE(bars.size(), QSize(995, 692));
        // The bar and pie pictures must differ.
        QVERIFY(bars != pie);

        const QString folder = qEnvironmentVariable("QUIRENDOLA_SCREENSHOTS");
        if (!folder.isEmpty()) {
            QVERIFY(bars.save(folder + u"/chart-bars.png"_s));
            QVERIFY(pie.save(folder + u"/chart-pie.png"_s));
            QVERIFY(year.save(folder + u"/chart-year.png"_s));
        }
    }
};

QTEST_MAIN(tst_Statistiche)
#include "tst_Statistiche.moc"
