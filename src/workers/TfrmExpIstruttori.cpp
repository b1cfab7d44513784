/*
 * Exports the worker archive. SpreadsheetExportWindow is given the worker sheet and the title, and
 * reads the records from sourcePath, which is the worker archive file. The help button opens the
 * worker export topic.
 */
#include "workers/TfrmExpIstruttori.h"

#include "shell/TfrmGuida.h"
#include "workers/WorkerExport.h"
#include "workers/WorkerRecord.h"

using namespace Qt::Literals::StringLiterals;

TfrmExpIstruttori* frmExpIstruttori = nullptr;

TfrmExpIstruttori::TfrmExpIstruttori(QWidget* owner)
    : SpreadsheetExportWindow(owner, WorkerExportSheet(), u" Esporta archivio lavoratori in Microsoft Excel"_s)
{
    // The object name is set after the base constructor, which is not given it.
    setObjectName(u"frmExpIstruttori"_s);
}

QString TfrmExpIstruttori::sourcePath() const { return WorkerArchiveFileName(); }

void TfrmExpIstruttori::cmdGuidaClick() { ShowHelp(this, HelpTopic::WorkerExport); }
