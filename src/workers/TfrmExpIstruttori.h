#pragma once

#include "common/ExportWindow.h"

// The worker archive in a grid, exported on request to
// "Anagrafica_Lavoratori.xls" in the program folder. Opened afresh by the
// worker card's export button.
class TfrmExpIstruttori : public SpreadsheetExportWindow
{
    Q_OBJECT

public:
    explicit TfrmExpIstruttori(QWidget* owner = nullptr);

    void cmdGuidaClick() override;

protected:
    QString sourcePath() const override;
};

extern TfrmExpIstruttori* frmExpIstruttori;
