#include "workers/TfrmExpIstruttori.h"

#include "workers/WorkerExport.h"
#include "workers/WorkerRecord.h"

using namespace Qt::Literals::StringLiterals;

TfrmExpIstruttori* frmExpIstruttori = nullptr;

TfrmExpIstruttori::TfrmExpIstruttori(QWidget* owner)
    : SpreadsheetExportWindow(owner, WorkerExportSheet(), u" Esporta archivio lavoratori in Microsoft Excel"_s)
{
    setObjectName(u"frmExpIstruttori"_s);
}

QString TfrmExpIstruttori::sourcePath() const { return WorkerArchiveFileName(); }

// The help window is not part of the program yet.
void TfrmExpIstruttori::cmdGuidaClick() {}
