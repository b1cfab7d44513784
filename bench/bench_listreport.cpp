/*
 * Times the list report on register-shaped lines: each benchmark builds and sorts its lines once,
 * outside the clock, creates one report, then refills it every round, either printing it into a
 * PDF file or only filling it, and reports the page count of the last round as a counter.
 */
#include <benchmark/benchmark.h>

#include <QPrinter>
#include <QTemporaryDir>

#include "common/ListLines.h"
#include "common/ListReport.h"
#include "common/ListReportModel.h"
#include "platform/Report.h"
#include "support/BenchApplication.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Lines shaped like the work register's: activity, date, worker, tax code,
// telephone, amount, in their columns.
QStringList RegisterLikeLines(int count)
{
    QStringList lines;
    lines.reserve(count);
    for (int i = 0; i < count; ++i) {
        // The activity's lot number cycles every 997 cards; the date takes day 1 + i % 28 and
        // month 1 + i % 12, zero-padded, so i = 30 gives "03/07/2024".
        lines << PadColumn(u"Manutenzione area verde lotto %1"_s.arg(i % 997), 44)
                     + u" Data: "_s + PadColumn(u"%1/%2/2024"_s.arg(1 + i % 28, 2, 10, QChar(u'0'))
                                                    .arg(1 + i % 12, 2, 10, QChar(u'0')), 10)
                     + u"  "_s + PadColumn(u"Rossi Mario %1"_s.arg(i), 28)
                     + u"  C.F. "_s + PadColumn(u"RSSMRA80A01H501U"_s, 16)
                     + u"  Tel. "_s + PadColumn(u"333 1234567"_s, 14)
                     + u"  Tot. \u20AC "_s + u"%1,50"_s.arg(i % 500);
    }
    // Sorted once here, so the timed loops see the same ordered lines every round.
    SortListLines(lines);
    return lines;
}

// The whole print of a 10,000-line list: fill the layout, lay out the pages
// and paint them into a PDF file.
void BM_ListReportToPdf(benchmark::State& state)
{
    const QStringList lines = RegisterLikeLines(int(state.range(0)));
    QTemporaryDir dir;
    QObject owner;
    Report* report = CreateListReport(&owner);
    int pages = 0;
    for (auto _ : state) {
        // The printer is rebuilt inside the timed loop with the same file name, so each round
        // writes the PDF afresh and its setup is counted.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(u"riepilogo.pdf"_s));
        FillListReport(*report, MakeListReport(u"Riepilogo prestazioni lavorative"_s, lines));
        // A failed print marks the benchmark as errored rather than reporting a time.
        if (!report->print(&printer))
            state.SkipWithError("printing into the PDF failed");
        pages = report->pageCount();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_ListReportToPdf)->Arg(10000)->Unit(benchmark::kMillisecond);

// Laying out the pages alone, without painting.
void BM_ListReportPrepare(benchmark::State& state)
{
    const QStringList lines = RegisterLikeLines(int(state.range(0)));
    QObject owner;
    Report* report = CreateListReport(&owner);
    for (auto _ : state)
        FillListReport(*report, MakeListReport(u"Riepilogo"_s, lines));
    state.counters["pages"] = report->pageCount();
}
BENCHMARK(BM_ListReportPrepare)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksInApplication(argc, argv);
}
