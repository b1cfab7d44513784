#pragma once

#include "common/ExportGrid.h"
#include "common/WindowBase.h"

class ExportGridView;
class FieldBehaviour;
class PictureButton;
class QFrame;
class QLabel;
class QTableView;

// The window both spreadsheet exports share: a records file shown in an
// editable grid when the window is shown, and on request the grid as it is
// then, edits included, written to the export file in the program folder and
// offered for opening. The archive itself is only read. An archive with more
// cards than the grid could take, or one not read to its end or not opened at
// all, is shown as far as it went, with a warning, and is not exported: the
// file would pass for the whole archive.
class SpreadsheetExportWindow : public FreshWindow
{
    Q_OBJECT

public:
    QFrame* shpSfondo = nullptr;
    QTableView* grdRecords = nullptr;
    PictureButton* cmdEsporta = nullptr;
    PictureButton* cmdGuida = nullptr;
    PictureButton* cmdEsci = nullptr;
    QFrame* shpInfo = nullptr;
    QLabel* panInfo = nullptr;

    // The cells of grdRecords.
    ExportGrid* grid() const { return m_grid; }

    void cmdEsportaClick();
    virtual void cmdGuidaClick() = 0;
    void cmdEsciClick();

protected:
    SpreadsheetExportWindow(QWidget* owner, const ExportSheet& sheet, const QString& caption);

    // The records file the grid is filled from.
    virtual QString sourcePath() const = 0;

    void FormShow() override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Whether the grid holds the whole archive; when not, the user is told why.
    bool sayIfNotExportable();

    ExportGrid* m_grid = nullptr;
    ExportGridView* m_view = nullptr;
    FieldBehaviour* m_behaviour = nullptr;
};
