#pragma once

#include <QDialog>
#include <QPrinter>

class QAction;
class QPrintPreviewWidget;
class Report;

// The print preview of a prepared report: the pages as the printer gets them,
// painted by the report itself. It offers printing, zoom, full screen, page
// thumbnails, page navigation and closing, and nothing that changes the pages
// (no orientation or page set-up).
class ReportPreview final : public QDialog
{
    Q_OBJECT

public:
    explicit ReportPreview(Report& report, QWidget* parent = nullptr);
    ~ReportPreview() override;

    // True once a painting of the pages for the preview failed.
    bool paintFailed() const { return m_failed; }
    int pageCount() const;

    QPrintPreviewWidget* preview() const { return m_preview; }

    QAction* actStampa = nullptr;
    QAction* actZoomPiu = nullptr;
    QAction* actZoomMeno = nullptr;
    QAction* actPagina = nullptr;      // whole page in view
    QAction* actLarghezza = nullptr;   // page width in view
    QAction* actSchermoIntero = nullptr;
    QAction* actMiniature = nullptr;   // every page side by side, small
    QAction* actPrima = nullptr;
    QAction* actPrecedente = nullptr;
    QAction* actSuccessiva = nullptr;
    QAction* actUltima = nullptr;
    QAction* actChiudi = nullptr;

private:
    void paintPages(QPrinter* printer);
    void printReport();
    void goToPage(int page);

    Report& m_report;
    QPrinter m_printer{QPrinter::HighResolution};
    QPrintPreviewWidget* m_preview = nullptr;
    bool m_failed = false;
};
