#include "register/TfrmExpLavori.h"

#include "register/RegisterExport.h"
#include "register/TfrmLavori.h"
#include "shell/TfrmGuida.h"

using namespace Qt::Literals::StringLiterals;

TfrmExpLavori* frmExpLavori = nullptr;

TfrmExpLavori::TfrmExpLavori(QWidget* owner)
    : SpreadsheetExportWindow(owner, RegisterExportSheet(), u" Esporta registro lavori in Microsoft Excel"_s)
{
    setObjectName(u"frmExpLavori"_s);
}

// The register the work card has open, as the year window named it.
QString TfrmExpLavori::sourcePath() const { return frmLavori ? frmLavori->RegisterPath() : QString(); }

void TfrmExpLavori::cmdGuidaClick() { ShowHelp(this, HelpTopic::RegisterExport); }
