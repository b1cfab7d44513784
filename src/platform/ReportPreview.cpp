#include "platform/ReportPreview.h"

#include <QAction>
#include <QGuiApplication>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <QToolBar>
#include <QVBoxLayout>

#include "platform/Report.h"

using namespace Qt::Literals::StringLiterals;

ReportPreview::ReportPreview(Report& report, QWidget* parent)
    : QDialog(parent, Qt::Window), m_report(report)
{
    setObjectName(u"ReportPreview"_s);
    setWindowTitle(u" Anteprima - "_s + report.reportName());
    setModal(true);

    // The preview never reaches a printer: the page set-up is all it needs.
    m_printer.setOutputFormat(QPrinter::PdfFormat);
    m_report.applyPageSetup(&m_printer);

    m_preview = new QPrintPreviewWidget(&m_printer, this);
    m_preview->setObjectName(u"preview"_s);
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, &ReportPreview::paintPages);

    auto* tools = new QToolBar(this);
    tools->setObjectName(u"tools"_s);
    auto action = [this, tools](QAction*& member, const QString& name, const QString& text) {
        member = tools->addAction(text);
        member->setObjectName(name);
        member->setToolTip(text);
    };
    action(actStampa, u"actStampa"_s, u"Stampa"_s);
    tools->addSeparator();
    action(actZoomPiu, u"actZoomPiu"_s, u"Ingrandisci"_s);
    action(actZoomMeno, u"actZoomMeno"_s, u"Riduci"_s);
    action(actPagina, u"actPagina"_s, u"Pagina intera"_s);
    action(actLarghezza, u"actLarghezza"_s, u"Larghezza pagina"_s);
    action(actSchermoIntero, u"actSchermoIntero"_s, u"Schermo intero"_s);
    action(actMiniature, u"actMiniature"_s, u"Miniature"_s);
    tools->addSeparator();
    action(actPrima, u"actPrima"_s, u"Prima pagina"_s);
    action(actPrecedente, u"actPrecedente"_s, u"Pagina precedente"_s);
    action(actSuccessiva, u"actSuccessiva"_s, u"Pagina successiva"_s);
    action(actUltima, u"actUltima"_s, u"Ultima pagina"_s);
    tools->addSeparator();
    action(actChiudi, u"actChiudi"_s, u"Chiudi"_s);
    actSchermoIntero->setCheckable(true);
    actMiniature->setCheckable(true);

    connect(actStampa, &QAction::triggered, this, &ReportPreview::printReport);
    connect(actZoomPiu, &QAction::triggered, this, [this] { m_preview->zoomIn(); });
    connect(actZoomMeno, &QAction::triggered, this, [this] { m_preview->zoomOut(); });
    connect(actPagina, &QAction::triggered, m_preview, &QPrintPreviewWidget::fitInView);
    connect(actLarghezza, &QAction::triggered, m_preview, &QPrintPreviewWidget::fitToWidth);
    connect(actSchermoIntero, &QAction::toggled, this, [this](bool on) {
        if (on)
            showFullScreen();
        else
            showNormal();
    });
    connect(actMiniature, &QAction::toggled, this, [this](bool on) {
        m_preview->setViewMode(on ? QPrintPreviewWidget::AllPagesView
                                  : QPrintPreviewWidget::SinglePageView);
    });
    connect(actPrima, &QAction::triggered, this, [this] { goToPage(1); });
    connect(actPrecedente, &QAction::triggered, this,
            [this] { goToPage(m_preview->currentPage() - 1); });
    connect(actSuccessiva, &QAction::triggered, this,
            [this] { goToPage(m_preview->currentPage() + 1); });
    connect(actUltima, &QAction::triggered, this, [this] { goToPage(m_preview->pageCount()); });
    connect(actChiudi, &QAction::triggered, this, &QDialog::accept);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(tools);
    column->addWidget(m_preview, 1);

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        resize(area.width() * 3 / 4, area.height() * 9 / 10);
    }
    // Pages are painted now, not at the first showing, so a failure is known
    // however the window is used.
    m_preview->updatePreview();
}

ReportPreview::~ReportPreview() = default;

int ReportPreview::pageCount() const { return m_preview->pageCount(); }

void ReportPreview::paintPages(QPrinter* printer)
{
    if (!m_report.paint(printer))
        m_failed = true;
}

void ReportPreview::printReport() { PrintWithDialog(this, m_report); }

void ReportPreview::goToPage(int page)
{
    if (page >= 1 && page <= m_preview->pageCount())
        m_preview->setCurrentPage(page);
}
