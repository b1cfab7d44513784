#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iostream>
#include <string>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QHeaderView>
#include <QTableView>
#include <QTemporaryDir>

#include "common/ExportGrid.h"
#include "common/RecordLayout.h"
#include "common/ResultList.h"
#include "pay/MonthlySums.h"
#include "pay/PaySummary.h"
#include "register/RegisterExport.h"
#include "register/WorkRecord.h"
#include "register/WorkSearch.h"
#include "support/FileBytes.h"
#include "support/RegisterBytes.h"
#include "support/ShortWrite.h"
#include "support/SparseArchive.h"
#include "workers/WorkerExport.h"
#include "workers/WorkerLists.h"
#include "workers/WorkerRecord.h"

using namespace Qt::Literals::StringLiterals;

// Every window that reads a whole file, over a sparse file of one real record
// and millions of empty ones, in a child process whose memory is limited to far
// less than the file: room sized from the record count cannot be had there, and
// the window must end with what it read instead of ending the program.

#if defined(__SANITIZE_ADDRESS__)
#define QUIRENDOLA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUIRENDOLA_ASAN 1
#endif
#endif

#ifdef QUIRENDOLA_ASAN
// AddressSanitizer reserves terabytes of address space at start, so no limit
// on it can be set; it caps each allocation instead. A malloc beyond the cap
// returns null, which Qt's containers turn into std::bad_alloc as the C
// library's would. (An operator new beyond it ends the process.)
extern "C" const char* __asan_default_options()
{
    return "allocator_may_return_null=1:max_allocation_size_mb=64";
}
#endif

namespace {

// Large enough that a list slot, a grid row or a view row per record is more
// than the child may take, small enough to be read through in a second or two.
constexpr qint64 kNominalBytes = qint64(16) << 30;
// What the child may take beyond what it holds when it starts.
[[maybe_unused]] constexpr rlim_t kMemoryRoom = 64 << 20;

// tmpfs reads a hole without taking memory for it, and many times faster than
// a disk file system, which fills the page cache with zeros.
QString SparseFolderBase()
{
    const QString shm = u"/dev/shm"_s;
    return QFileInfo(shm).isDir() && QFileInfo(shm).isWritable() ? shm + u"/huge-XXXXXX"_s : QString();
}

[[maybe_unused]] rlim_t AddressSpaceInUse()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmSize:", 0) == 0)
            return rlim_t(std::stoull(line.substr(7))) * 1024;
    }
    return 0;
}

// In a child: leaves it kMemoryRoom of address space beyond what it holds.
// AddressSanitizer reserves far more address space than it uses and cannot
// run under such a limit; there every allocation is capped instead.
bool LimitAddressSpace()
{
#ifndef QUIRENDOLA_ASAN
    rlimit limit = {};
    getrlimit(RLIMIT_AS, &limit);
    limit.rlim_cur = AddressSpaceInUse() + kMemoryRoom;
    return setrlimit(RLIMIT_AS, &limit) == 0;
#else
    return true;
#endif
}

// RunInChild, with an application on the offscreen platform in the child, as
// the windows need one.
int RunInChildApplication(const std::function<int()>& body)
{
    return RunInChild([&] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        int argc = 1;
        char program[] = "test_HugeFiles";
        char* argv[] = {program, nullptr};
        QApplication application(argc, argv);
        return body();
    });
}

struct HugeCase
{
    const char* name;
    bool workerArchive; // else a year's register
    // Runs the window's reading and tells whether it ended as expected.
    std::function<bool(const QString& path, qint64 records)> run;
};

bool OneLine(const ListScan& scan, const char* what)
{
    if (!scan.failed && scan.lines.size() == 1)
        return true;
    std::cerr << what << ": failed " << scan.failed << ", lines " << scan.lines.size() << '\n';
    return false;
}

// A grid over more records than a sheet holds: it took the first of them, no
// more than a sheet holds, each on its row, and it knows what it left out.
bool GridStoppedShort(const ExportGrid& grid, qint64 records, const QString& firstName)
{
    const int taken = grid.cardsTaken();
    if (grid.archiveCards() == records && grid.missesCards() && taken > 0 && taken <= ExportGrid::MostCards
        && grid.rowCount() >= taken && grid.rowCount() <= ExportGrid::MostCards && grid.cell(0, 0) == u"1"_s
        && grid.cell(0, 1) == firstName && grid.cell(taken - 1, 0) == QString::number(taken)
        && grid.cell(taken - 1, 1).isEmpty())
        return true;
    std::cerr << "grid: " << grid.rowCount() << " rows, " << taken << " cards taken of " << grid.archiveCards()
              << " (the file holds " << records << ")\n";
    return false;
}

const HugeCase kCases[] = {
    {"WorkerSearch", true,
     [](const QString& path, qint64) {
         WorkerCriteria criteria;
         criteria[0] = u"Rossi"_s; // the surname
         return OneLine(SearchWorkerArchive(path, criteria), "worker search");
     }},
    {"ContractsDue", true,
     [](const QString& path, qint64) { return OneLine(ContractsDueLines(path, QDate(2024, 12, 20)), "contracts due"); }},
    {"WorkerExport", true,
     [](const QString& path, qint64 records) {
         ExportGrid grid(WorkerExportSheet());
         FillExportGrid(grid, path);
         return GridStoppedShort(grid, records, u"Rossi Anna"_s);
     }},
    {"WorkSearch", false,
     [](const QString& path, qint64) {
         WorkCriteria criteria;
         criteria[4] = u"Rossi"_s; // the surname
         return OneLine(SearchWorkRegister(path, criteria), "work search");
     }},
    {"IncompleteWork", false,
     [](const QString& path, qint64) { return OneLine(IncompleteWorkLines(path), "incomplete list"); }},
    {"RegisterExport", false,
     [](const QString& path, qint64 records) {
         ExportGrid grid(RegisterExportSheet());
         FillExportGrid(grid, path);
         return grid.cell(0, 3) == u"Rossi Mario"_s && GridStoppedShort(grid, records, u"05/03/2024"_s);
     }},
    {"PaySummary", false,
     [](const QString& path, qint64) {
         const PaySummary summary =
             BuildPaySummary({u"RSSMRA80A01H501U"_s, path, u"01/01/2024"_s, u"31/12/2024"_s});
         if (summary.complete && summary.lines.size() == 1 && summary.total == u"80,00"_s)
             return true;
         std::cerr << "pay summary: complete " << summary.complete << ", lines " << summary.lines.size() << '\n';
         return false;
     }},
    {"MonthlySums", false,
     [](const QString& path, qint64) {
         const MonthlyPay pay = SumMonthlyPay(path, u"2024"_s);
         return pay.complete && pay.values[2] == 80.0;
     }},
};

class HugeFile : public testing::TestWithParam<HugeCase>
{
};

void PrintTo(const HugeCase& c, std::ostream* os) { *os << c.name; }

} // namespace

TEST_P(HugeFile, WindowEndsWithWhatItReadAndTheFileStaysAsItWas)
{
    const HugeCase& c = GetParam();
    const QString base = SparseFolderBase();
    QTemporaryDir folder = base.isEmpty() ? QTemporaryDir() : QTemporaryDir(base);
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(c.workerArchive ? u"Tarvolenzi.pro"_s : u"2024.lav"_s);

    QByteArray first;
    if (c.workerArchive) {
        Record worker(WorkerRecordLayout());
        worker.setField(WorkerField::Cognome, u"Rossi"_s);
        worker.setField(WorkerField::Nome, u"Anna"_s);
        worker.setField(WorkerField::Scadenza, u"31/12/2024"_s);
        worker.setField(WorkerField::Preavviso, u"30"_s);
        first = worker.bytes();
    } else {
        WorkCard card = SampleCard();
        card.incompleto = "S\xEC";
        first = WorkCardRecord(card);
    }
    ASSERT_TRUE(WriteFileBytes(path, first));
    ASSERT_EQ(truncate(path.toLocal8Bit().constData(), kNominalBytes), 0);
    struct stat before = {};
    ASSERT_EQ(stat(path.toLocal8Bit().constData(), &before), 0);
    if (qint64(before.st_blocks) * 512 >= kNominalBytes)
        GTEST_SKIP() << "the file system of " << path.toStdString() << " keeps no sparse files";
    const qint64 records = kNominalBytes / first.size();

    const int rc = RunInChild([&] {
        if (!LimitAddressSpace())
            return 2;
        // What escapes would end the program: here it ends the child alone.
        try {
            return c.run(path, records) ? 0 : 1;
        } catch (...) {
            return 3;
        }
    });
    // 3: something escaped (std::bad_alloc, for one); -1: the child died.
    EXPECT_EQ(rc, 0);

    struct stat after = {};
    ASSERT_EQ(stat(path.toLocal8Bit().constData(), &after), 0);
    EXPECT_EQ(after.st_size, before.st_size);
    EXPECT_EQ(after.st_blocks, before.st_blocks); // no hole was written into
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(first.size()), first);
}

INSTANTIATE_TEST_SUITE_P(Windows, HugeFile, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<HugeCase>& info) { return std::string(info.param.name); });

// The export grids over an archive of a terabyte, ten real cards at its start
// and ten at its end, with a table view attached as in the export window, in a
// child whose address space is limited to far less. The view keeps something
// for every row it is told of, and memory running out in there cannot be
// caught: the grid must stop at what it can hold before the view hears of the
// rows, and know what it left out.

namespace {

struct ExportViewCase
{
    const char* name;
    bool workerArchive; // else a year's register
};

class HugeExportView : public testing::TestWithParam<ExportViewCase>
{
};

void PrintTo(const ExportViewCase& c, std::ostream* os) { *os << c.name; }

constexpr qint64 kTerabyte = qint64(1) << 40;

// Card `n` of the fixture: its full name tells it from the others.
QByteArray NumberedCard(bool workerArchive, int n)
{
    if (workerArchive) {
        Record worker(WorkerRecordLayout());
        worker.setField(WorkerField::Cognome, u"Rossi"_s);
        worker.setField(WorkerField::Nome, u"Anna "_s + QString::number(n));
        return worker.bytes();
    }
    WorkCard card = SampleCard();
    card.nome = "Mario " + QByteArray::number(n);
    return WorkCardRecord(card);
}

} // namespace

TEST_P(HugeExportView, GridStopsWithinTheLimitAndKnowsWhatItLeftOut)
{
    const ExportViewCase& c = GetParam();
    const ExportSheet& sheet = c.workerArchive ? WorkerExportSheet() : RegisterExportSheet();
    const int fullNameColumn = c.workerArchive ? 1 : 3;
    const QString nameStem = c.workerArchive ? u"Rossi Anna "_s : u"Rossi Mario "_s;
    QByteArray first;
    QByteArray last;
    for (int n = 1; n <= 10; ++n) {
        first += NumberedCard(c.workerArchive, n);
        last += NumberedCard(c.workerArchive, n + 10);
    }
    const int recordSize = sheet.layout->size();
    const qint64 records = kTerabyte / recordSize;
    const SparseArchive archive(c.workerArchive ? u"Tarvolenzi.pro"_s : u"2024.lav"_s, recordSize, records, first,
                                last);
    if (!archive.isValid())
        GTEST_SKIP() << "no tmpfs at /dev/shm to keep a sparse archive on";

    const int rc = RunInChildApplication([&] {
        ExportGrid grid(sheet);
        QTableView view;
        view.setModel(&grid);
        view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        view.resize(846, 462);
        view.show();
        QApplication::processEvents();
        if (!LimitAddressSpace())
            return 2;
        try {
            FillExportGrid(grid, archive.path());
            // Laid out and painted down to the last row.
            view.scrollToBottom();
            QApplication::processEvents();
        } catch (...) {
            return 3;
        }
        if (!GridStoppedShort(grid, records, c.workerArchive ? u"Rossi Anna 1"_s : u"05/03/2024"_s)
            || view.verticalHeader()->count() != grid.rowCount())
            return 1;
        for (int row = 0; row < 10; ++row) {
            if (grid.cell(row, fullNameColumn) != nameStem + QString::number(row + 1)) {
                std::cerr << "row " << row << ": " << grid.cell(row, fullNameColumn).toStdString() << '\n';
                return 1;
            }
        }
        return 0;
    });
    // 3: something escaped (std::bad_alloc, for one); -1: the child died.
    EXPECT_EQ(rc, 0);
}

INSTANTIATE_TEST_SUITE_P(Exports, HugeExportView,
                         testing::Values(ExportViewCase{"Workers", true}, ExportViewCase{"Register", false}),
                         [](const testing::TestParamInfo<ExportViewCase>& info) {
                             return std::string(info.param.name);
                         });

// A result list given more lines than the memory left can sort: it keeps the
// lines it showed and says the new ones did not go in, so that its window can
// tell a list that stopped short from a whole one.
TEST(HugeList, FillThatRunsOutOfMemorySaysSoAndKeepsTheLinesItShowed)
{
#ifdef QUIRENDOLA_ASAN
    GTEST_SKIP() << "under AddressSanitizer memory running out in operator new ends the process";
#else
    const int rc = RunInChildApplication([] {
        QWidget page;
        QString lastFindKey;
        ResultList list(&page, lastFindKey);
        if (!list.fill({u"uno"_s, u"due"_s}))
            return 1;
        // Shared copies of one line take a slot each and nothing more; their
        // order takes more than the room left.
        const QStringList many(qsizetype(6'000'000), u"Rossi Mario"_s);
        if (!LimitAddressSpace())
            return 2;
        try {
            if (list.fill(many))
                return 1;
        } catch (...) {
            return 3;
        }
        return list.lines() == QStringList{u"due"_s, u"uno"_s} ? 0 : 1;
    });
    // 3: something escaped (std::bad_alloc, for one); -1: the child died.
    EXPECT_EQ(rc, 0);
#endif
}
