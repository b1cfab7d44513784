// The register export over a year of 1,000 and 10,000 cards: the window
// opening its grid (reading the register into it), and the export file
// written from the grid, set against writing the very same bytes to a file
// with one call. Both steps should grow in proportion to the cards.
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
#include "support/BenchApplication.h"
#include "support/BenchRegister.h"
#include "support/BenchTiming.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The exports go into a folder of their own.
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

// The work card naming the register, as the year window leaves it.
TfrmLavori& Card()
{
    static TfrmLavori* card = [] {
        frmLavori = new TfrmLavori;
        return frmLavori;
    }();
    return *card;
}

// The window opened from the work card: created, shown (which fills the
// grid from the register) and laid out, then closed.
void BM_OpenExportWindow(benchmark::State& state)
{
    const int count = int(state.range(0));
    Card().lblFile->setText(RegisterOf(count).path);
    const double best = BestSeconds(state, [count] {
        TfrmExpLavori window;
        window.show();
        QCoreApplication::processEvents();
        if (window.grdRecords->model()->rowCount() != count)
            std::abort();
        window.closeWindow();
    });
    state.counters["best_ms"] = best * 1e3;
    state.counters["us_per_card"] = best * 1e6 / count;
}
BENCHMARK(BM_OpenExportWindow)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Writing the export file of a filled grid, set against the same bytes
// written with one call: through QSaveFile as the export writes (whose commit
// syncs the file to disk), and to a plain QFile (no sync). Also the document
// built into memory alone.
void BM_WriteExport(benchmark::State& state)
{
    const int count = int(state.range(0));
    BenchFolder folder;
    setProgramFolder(&folder);
    ExportGrid grid(RegisterExportSheet());
    FillExportGrid(grid, RegisterOf(count).path);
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
    double once = 1e9;
    double savedOnce = 1e9;
    for (int i = 0; i < 20; ++i) {
        once = std::min(once, Seconds(writeOnce));
        savedOnce = std::min(savedOnce, Seconds(saveOnce));
    }

    const double best = BestSeconds(state, [&] {
        WriteSpreadsheetExport(sheet.fileName, sheet.sheetName, columns, grid);
    });
    double toBuffer = 1e9;
    for (int i = 0; i < 20; ++i)
        toBuffer = std::min(toBuffer, Seconds([&] {
            QBuffer b;
            b.open(QIODevice::WriteOnly);
            WriteSpreadsheetExport(b, sheet.sheetName, columns, grid);
        }));
    setProgramFolder(nullptr);
    state.counters["to_memory_ms"] = toBuffer * 1e3;
    state.counters["best_ms"] = best * 1e3;
    state.counters["one_write_ms"] = once * 1e3;
    state.counters["x_one_write"] = best / once;
    state.counters["one_saved_write_ms"] = savedOnce * 1e3;
    state.counters["x_one_saved_write"] = best / savedOnce;
    state.counters["MB"] = double(bytes.size()) / 1e6;
}
BENCHMARK(BM_WriteExport)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksInApplication(argc, argv);
}
