#include "platform/ReportPreview.h"

#include <algorithm>

#include <QAction>
#include <QIcon>
#include <QGuiApplication>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <QToolBar>
#include <QVBoxLayout>

#include "common/WindowBase.h"
#include "platform/Report.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The pictures Qt's print support carries for its own preview: always at
// hand, whatever icon theme the desktop has.
QIcon PreviewIcon(const QString& name)
{
    const QString prefix = u":/qt-project.org/dialogs/qprintpreviewdialog/images/"_s;
    QIcon icon;
    icon.addFile(prefix + name + u"-24.png"_s, QSize(24, 24));
    icon.addFile(prefix + name + u"-32.png"_s, QSize(32, 32));
    return icon;
}

} // namespace

ReportPreview::ReportPreview(Report& report, QWidget* parent)
    // A dialog, so that the desktop keeps it over its owner (X11 marks only
    // dialogs transient), with the buttons of an ordinary window.
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      m_report(report)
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

    // Icons with their names as tooltips wherever Qt's own preview has a
    // picture for the action, so that every action stays in view on a small
    // screen; full screen and closing keep their words.
    auto* tools = new QToolBar(this);
    tools->setObjectName(u"tools"_s);
    tools->setIconSize(QSize(24, 24));
    auto action = [this, tools](QAction*& member, const QString& name, const QString& text,
                                const QString& icon) {
        member = tools->addAction(text);
        member->setObjectName(name);
        member->setToolTip(text);
        if (!icon.isEmpty())
            member->setIcon(PreviewIcon(icon));
    };
    action(actStampa, u"actStampa"_s, u"Stampa"_s, u"printer"_s);
    tools->addSeparator();
    action(actZoomPiu, u"actZoomPiu"_s, u"Ingrandisci"_s, u"zoom-in"_s);
    action(actZoomMeno, u"actZoomMeno"_s, u"Riduci"_s, u"zoom-out"_s);
    action(actPagina, u"actPagina"_s, u"Pagina intera"_s, u"zoom-fit-page"_s);
    action(actLarghezza, u"actLarghezza"_s, u"Larghezza pagina"_s, u"zoom-fit-width"_s);
    action(actMiniature, u"actMiniature"_s, u"Miniature"_s, u"view-pages-overview"_s);
    tools->addSeparator();
    action(actPrima, u"actPrima"_s, u"Prima pagina"_s, u"go-first"_s);
    action(actPrecedente, u"actPrecedente"_s, u"Pagina precedente"_s, u"go-previous"_s);
    action(actSuccessiva, u"actSuccessiva"_s, u"Pagina successiva"_s, u"go-next"_s);
    action(actUltima, u"actUltima"_s, u"Ultima pagina"_s, u"go-last"_s);
    tools->addSeparator();
    action(actSchermoIntero, u"actSchermoIntero"_s, u"Schermo intero"_s, QString());
    action(actChiudi, u"actChiudi"_s, u"Chiudi"_s, QString());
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

    // Three quarters of the owner's screen, never narrower than the tools
    // need; centred on the owner when shown.
    const QWidget* owner = parent ? parent->window() : nullptr;
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->availableGeometry();
        const int width = std::min(area.width(), std::max(area.width() * 3 / 4, tools->sizeHint().width()));
        resize(width, area.height() * 9 / 10);
    }
    KeepPlaced(this, WindowPlacement::Owner);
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
