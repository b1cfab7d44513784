// The two spreadsheet exports, of a year's register and of the worker archive,
// over 1,000 and 10,000 cards: the window opening its grid (reading the file
// into it), each opening set against a plain read of the same file made right
// before it; and the export file written from the grid, set against writing
// the very same bytes to a file with one call. Both steps should grow in
// proportion to the cards.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QSaveFile>
#include <QTableView>
#include <QTemporaryDir>

#include "common/CoreServices.h"
#include "common/ExportGrid.h"
#include "common/RecordLayout.h"
#include "register/RegisterExport.h"
#include "register/TfrmExpLavori.h"
#include "register/TfrmLavori.h"
#include "register/WorkRecord.h"
#include "workers/TfrmExpIstruttori.h"
#include "workers/WorkerExport.h"
#include "workers/WorkerRecord.h"
#include "support/BenchApplication.h"
#include "support/BenchRegister.h"
#include "support/BenchTiming.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// A program folder of its own: where the exports go, and where the worker
// export reads its archive from.
class BenchFolder final : public ProgramFolder
{
public:
    QString path() const override { return m_dir.path() + u'/'; }

private:
    QTemporaryDir m_dir;
};

const TempRegister& RegisterOf(int count)
{
    static std::map<int, std::unique_ptr<TempRegister>> registers;
    auto& reg = registers[count];
    if (!reg) {
        reg = NewRegister(count, [](int i, Record& card) {
            card.setField(WorkField::Cognome, u"D'Amico"_s);
            card.setField(WorkField::Nome, u"Niccolò "_s + QString::number(i % 97));
            card.setField(WorkField::CodFisc, u"DMCNCC80A01D704X"_s);
            card.setField(WorkField::Recapito, u"+39 333 1234567"_s);
            card.setField(WorkField::Mansione, u"Tecnico"_s);
            card.setField(WorkField::Categoria, u"Operai"_s);
            card.setField(WorkField::Data, u"%1/03/2024"_s.arg(i % 28 + 1, 2, 10, QChar(u'0')));
            card.setField(WorkField::Luogo, u"Sede di Forlì"_s);
            card.setField(WorkField::Attivita, u"Manutenzione quadri <BT> & cablaggi n. "_s + QString::number(i));
            card.setField(WorkField::OraInizio, u"08:30"_s);
            card.setField(WorkField::OraFine, u"17:45"_s);
            card.setField(WorkField::TotOre, u"9,25"_s);
            card.setField(WorkField::CompensoOra, u"12,50"_s);
            card.setField(WorkField::TotDovuto, u"115,63"_s);
            card.setField(WorkField::NomeProg, u"Rete Nord"_s);
            card.setField(WorkField::CodiceProg, u"PRJ-"_s + QString::number(i % 50));
            card.setField(WorkField::Postazione, u"Banco 4"_s);
            card.setField(WorkField::Materiali, u"Cavi, morsetti & fascette"_s);
            card.setField(WorkField::Note, u"Nota più lunga del solito, con € e accenti. "_s.repeated(i % 5));
            card.setField(WorkField::Incompleto, i % 7 ? IncompletoNo : IncompletoSi);
        });
    }
    return *reg;
}

// A worker archive of `count` workers, in a program folder of its own, where
// the worker export reads it from.
const BenchFolder& WorkerFolderOf(int count)
{
    static std::map<int, std::unique_ptr<BenchFolder>> folders;
    auto& folder = folders[count];
    if (!folder) {
        folder = std::make_unique<BenchFolder>();
        WriteRecords(folder->path() + u"Tarvolenzi.pro"_s, WorkerRecordLayout(), count, SampleWorker);
    }
    return *folder;
}

// The work card naming the register, as the year window leaves it.
TfrmLavori& Card()
{
    static TfrmLavori* card = [] {
        frmLavori = new TfrmLavori;
        return frmLavori;
    }();
    return *card;
}

// The window opened from its card: created, shown (which fills the grid from
// the file) and laid out, then closed.
template <typename Window>
void OpenExportWindow(benchmark::State& state, const QString& source)
{
    const int count = int(state.range(0));
    PlainRead(source); // warm the cache like the passes after it
    TimeBesidePlainRead(state, source, [count] {
        Window window;
        window.show();
        QCoreApplication::processEvents();
        if (window.grdRecords->model()->rowCount() != count)
            std::abort();
        window.closeWindow();
    });
    state.counters["us_per_card"] = state.counters["ms"] * 1e3 / count;
}

void BM_OpenExportWindow(benchmark::State& state)
{
    const QString& path = RegisterOf(int(state.range(0))).path;
    Card().lblFile->setText(path);
    OpenExportWindow<TfrmExpLavori>(state, path);
}
BENCHMARK(BM_OpenExportWindow)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_OpenWorkerExportWindow(benchmark::State& state)
{
    const BenchFolder& folder = WorkerFolderOf(int(state.range(0)));
    setProgramFolder(&folder);
    OpenExportWindow<TfrmExpIstruttori>(state, WorkerArchiveFileName());
    setProgramFolder(nullptr);
}
BENCHMARK(BM_OpenWorkerExportWindow)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Writing the export file of a filled grid, set round by round against the
// same bytes written with one call right before: to a plain QFile (no sync),
// and through QSaveFile as the export writes (whose commit syncs the file to
// disk). Also the document built into memory alone, the best of 20.
void WriteExport(benchmark::State& state, const ExportSheet& exported, const QString& source)
{
    BenchFolder folder;
    setProgramFolder(&folder);
    ExportGrid grid(exported);
    FillExportGrid(grid, source);
    const ExportSheet& sheet = grid.sheet();
    const QList<ExportColumn> columns = ExportedColumns(sheet);

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    WriteSpreadsheetExport(buffer, sheet.sheetName, columns, grid);
    const QByteArray bytes = buffer.data();
    const QString plainPath = folder.path() + u"plain.xls"_s;
    const auto writeOnce = [&] {
        QFile file(plainPath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            std::abort();
        file.close();
    };
    // The same one write through the replace-whole path the export takes.
    const QString savedPath = folder.path() + u"saved.xls"_s;
    const auto saveOnce = [&] {
        QSaveFile file(savedPath);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()
            || !file.commit())
            std::abort();
    };
    writeOnce();
    saveOnce();
    // Round by round: the one write, the one saved write, then the export.
    Rounds besideWrite;
    Rounds besideSave;
    for (auto _ : state) {
        state.PauseTiming();
        const double once = Seconds(writeOnce);
        const double savedOnce = Seconds(saveOnce);
        state.ResumeTiming();
        const double pass = Seconds([&] { WriteSpreadsheetExport(sheet.fileName, sheet.sheetName, columns, grid); });
        besideWrite.add(once, pass);
        besideSave.add(savedOnce, pass);
    }
    double toBuffer = 1e9;
    for (int i = 0; i < 20; ++i)
        toBuffer = std::min(toBuffer, Seconds([&] {
            QBuffer b;
            b.open(QIODevice::WriteOnly);
            WriteSpreadsheetExport(b, sheet.sheetName, columns, grid);
        }));
    setProgramFolder(nullptr);
    besideWrite.report(state, "one_write");
    besideSave.report(state, "one_saved_write");
    state.counters["to_memory_best_ms"] = toBuffer * 1e3;
    state.counters["MB"] = double(bytes.size()) / 1e6;
}

void BM_WriteExport(benchmark::State& state)
{
    WriteExport(state, RegisterExportSheet(), RegisterOf(int(state.range(0))).path);
}
BENCHMARK(BM_WriteExport)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_WriteWorkerExport(benchmark::State& state)
{
    WriteExport(state, WorkerExportSheet(), WorkerFolderOf(int(state.range(0))).path() + u"Tarvolenzi.pro"_s);
}
BENCHMARK(BM_WriteWorkerExport)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksInApplication(argc, argv);
}
