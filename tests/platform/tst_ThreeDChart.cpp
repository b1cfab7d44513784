#include <cmath>
#include <limits>

#include <QImage>
#include <QPrinter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/ChartSeries.h"
#include "platform/ThreeDChart.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// How many pixels of the image are not plain white.
int InkedPixels(const QImage& image)
{
    int inked = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                ++inked;
        }
    }
    return inked;
}

} // namespace

class tst_ThreeDChart : public QObject
{
    Q_OBJECT

private slots:
    void changingKindKeepsThePoints()
    {
        ChartSeries series;
        series.add(12, u"Gennaio"_s, QColor(0xFF0000));
        series.add(0, u"Febbraio"_s, QColor(0x0000FF));
        QSignalSpy changes(&series, &ChartSeries::changed);

        series.changeKind(SeriesKind::Pie);
        series.changeKind(SeriesKind::Pie);
        QCOMPARE(changes.count(), 1);
        series.changeKind(SeriesKind::Bar);
        QCOMPARE(changes.count(), 2);
        QCOMPARE(series.count(), 2);
        QCOMPARE(series.point(0).value, 12.0);
        QCOMPARE(series.point(1).label, u"Febbraio"_s);
        QCOMPARE(series.point(1).colour, QColor(0x0000FF));

        series.changeKind(SeriesKind::Pie);
        series.clear();
        QCOMPARE(series.kind(), SeriesKind::Pie); // emptying never resets the kind
    }

    // Data the program never writes itself must still draw: no division by a
    // zero total or a zero range, no drawing outside the chart.
    void awkwardDataStillDraws_data()
    {
        QTest::addColumn<QList<double>>("values");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("all zero") << QList<double>(12, 0.0);
        QTest::newRow("one month") << QList<double>{0, 0, 0, 250, 0, 0, 0, 0, 0, 0, 0, 0};
        QTest::newRow("negative") << QList<double>{-40, 10, -5, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        QTest::newRow("all negative") << QList<double>(12, -3.0);
        QTest::newRow("huge") << QList<double>{1e300, 1e-3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7e299};
        QTest::newRow("both ends of the range") << QList<double>{1.7e308, -1.7e308, 1.7e308, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        QTest::newRow("not a number") << QList<double>{nan, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        QTest::newRow("single point") << QList<double>{8};
    }

    void awkwardDataStillDraws()
    {
        QFETCH(QList<double>, values);
        ThreeDChart chart;
        chart.resize(600, 400);
        ChartSeries series;
        chart.setSeries(&series);
        for (int i = 0; i < values.size(); ++i)
            series.add(values[i], u"Mese %1"_s.arg(i + 1), QColor::fromHsv(i * 30, 200, 220));
        for (bool depth : {true, false}) {
            chart.setView3D(depth);
            for (SeriesKind kind : {SeriesKind::Bar, SeriesKind::Pie}) {
                series.changeKind(kind);
                const QImage image = chart.toImage(QSize(600, 400));
                QVERIFY(InkedPixels(image) > 1000);
            }
        }
    }

    void sameChartAtAnySize()
    {
        // Drawn twice as large, the picture is the same picture scaled: the
        // share of ink stays about the same.
        ThreeDChart chart;
        chart.resize(480, 300);
        ChartSeries series;
        chart.setSeries(&series);
        chart.setTitle({u"Titolo"_s, QFont(u"Verdana"_s), Qt::black});
        for (int i = 0; i < 12; ++i)
            series.add(100 + i * 10, u"M%1"_s.arg(i), QColor::fromHsv(i * 30, 255, 200));
        const double small = InkedPixels(chart.toImage(QSize(480, 300))) / (480.0 * 300);
        const double large = InkedPixels(chart.toImage(QSize(960, 600))) / (960.0 * 600);
        QVERIFY2(std::abs(small - large) < 0.05, qPrintable(u"%1 vs %2"_s.arg(small).arg(large)));
    }

    void singleMonthPieHasNoSeamAndItsMarkOnTop_data()
    {
        QTest::addColumn<int>("month");
        QTest::newRow("January") << 0;
        QTest::newRow("March") << 2;
        QTest::newRow("December") << 11;
    }

    void singleMonthPieHasNoSeamAndItsMarkOnTop()
    {
        QFETCH(int, month);
        ThreeDChart chart;
        chart.resize(800, 500);
        chart.setTitle({u"Statistiche rimunerazioni mensili"_s, QFont(u"Verdana"_s), Qt::black});
        chart.setLegendTitle(u"Compensi mensili percepiti dai lavoratori:"_s);
        ChartSeries series;
        chart.setSeries(&series);
        const QColor colour(0xFF, 0xE4, 0xC4);
        for (int i = 0; i < 12; ++i)
            series.add(i == month ? 1234 : 0, u"Mese %1"_s.arg(i + 1), i == month ? colour : QColor(Qt::red));
        series.changeKind(SeriesKind::Pie);
        const QImage image = chart.toImage(QSize(800, 500));

        // The disc's centre lies on the middle column. Away from it, a column
        // shows the disc from its top to its front edge; the columns around
        // the middle must show the month's colour over that whole span too,
        // with no line from the centre to the rim.
        int first = -1;
        int last = -1;
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixel(380, y) == colour.rgb()) {
                if (first < 0)
                    first = y;
                last = y;
            }
        }
        QVERIFY(last - first > 150);
        for (int x = 397; x <= 402; ++x) {
            for (int y = first + 2; y <= last - 2; ++y)
                QVERIFY2(image.pixel(x, y) == colour.rgb(), qPrintable(u"seam at %1,%2"_s.arg(x).arg(y)));
        }

        // The value's mark sits above the disc, not under its rim by the legend.
        int markPixels = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) == qRgb(0xFF, 0xFF, 0xE1)) {
                    ++markPixels;
                    QVERIFY2(y < image.height() / 4, qPrintable(u"mark at %1,%2"_s.arg(x).arg(y)));
                }
            }
        }
        QVERIFY(markPixels > 100);
    }

    void noCopiesPrintsNothing()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(u"chart.pdf"_s);
        ThreeDChart chart;
        ChartSeries series;
        chart.setSeries(&series);
        series.add(1, u"Gennaio"_s, Qt::red);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        for (int copies : {0, -2})
            QVERIFY(chart.print(&printer, copies));
        QVERIFY(!QFile::exists(pdf));
    }
};

QTEST_MAIN(tst_ThreeDChart)
#include "tst_ThreeDChart.moc"
