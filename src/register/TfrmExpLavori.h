#pragma once

#include "common/ExportWindow.h"

// The register of the year open on the work card in a grid, exported on
// request to "Lavori.xls" in the program folder (one file for every year).
// Opened afresh by the work card's export button.
class TfrmExpLavori : public SpreadsheetExportWindow
{
    Q_OBJECT

public:
    explicit TfrmExpLavori(QWidget* owner = nullptr);

    void cmdGuidaClick() override;

protected:
    QString sourcePath() const override;
};

extern TfrmExpLavori* frmExpLavori;
