#include "common/ExportWindow.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QTableView>

#include "common/CardLook.h"
#include "common/CoreServices.h"
#include "common/FieldBehaviour.h"
#include "common/PictureButton.h"
#include "common/Services.h"

using namespace Qt::Literals::StringLiterals;

// The export, help and exit pictures are the work card's own, which this
// window shares with it.
static void initExportPictures() { Q_INIT_RESOURCE(register); }

// The grid of an export window. A cell still being typed into when the export
// button is pressed (a picture, which takes no focus) belongs to the grid the
// user sees, so it is committed first.
class ExportGridView final : public QTableView
{
public:
    using QTableView::QTableView;

    void commitOpenEditor()
    {
        if (state() != QAbstractItemView::EditingState)
            return;
        if (QWidget* editor = indexWidget(currentIndex())) {
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }
};

namespace {

constexpr int kWidth = 862;
constexpr int kHeight = 560;
constexpr int kTopHeight = 56;
constexpr int kFootHeight = 26;
constexpr int kRowHeight = 21;

const QColor kLightGrey(0xD3, 0xD3, 0xD3);
const QColor kBlue(0x1E, 0x50, 0x96);

const QString kDesignHint = u"Esportazione archivio in Microsoft Excel."_s;
const QString kHintEsporta = u"Esporta l'archivio in formato Microsoft Excel."_s;
const QString kHintGuida = u"Visualizza la pagina della guida sensibile al contesto."_s;
const QString kHintEsci = u"Esci da questo ambiente di lavoro."_s;

PictureButton* makePicture(QWidget* parent, const QString& name, const QString& picture)
{
    const QPixmap pixmap(u":/register/"_s + picture + u".png"_s);
    auto* button = new PictureButton(pixmap, parent);
    button->setObjectName(name);
    button->setFixedSize(40, 40);
    button->setAlignment(Qt::AlignCenter);
    return button;
}

} // namespace

SpreadsheetExportWindow::SpreadsheetExportWindow(QWidget* owner, const ExportSheet& sheet, const QString& caption)
    : FreshWindow(owner)
{
    initExportPictures();
    setWindowTitle(caption);
    FixWindowSize(this, kWidth, kHeight);

    shpSfondo = MakeNamedFrame(this, u"shpSfondo"_s, u"background-color: #f2f2f2; border-bottom: 1px solid #a9a9a9;"_s);
    shpSfondo->setGeometry(0, 0, kWidth, kTopHeight);

    cmdEsporta = makePicture(shpSfondo, u"cmdEsporta"_s, u"esporta"_s);
    cmdEsporta->move(12, 8);
    cmdGuida = makePicture(shpSfondo, u"cmdGuida"_s, u"guida"_s);
    cmdGuida->move(kWidth - 100, 8);
    cmdEsci = makePicture(shpSfondo, u"cmdEsci"_s, u"esci"_s);
    cmdEsci->move(kWidth - 52, 8);

    m_grid = new ExportGrid(sheet, this);
    m_view = new ExportGridView(this);
    grdRecords = m_view;
    grdRecords->setObjectName(u"grdRecords"_s);
    grdRecords->setGeometry(8, kTopHeight + 8, kWidth - 16, kHeight - kTopHeight - kFootHeight - 16);
    grdRecords->setModel(m_grid);
    grdRecords->setAlternatingRowColors(true);
    grdRecords->setSelectionMode(QAbstractItemView::SingleSelection);
    grdRecords->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                | QAbstractItemView::AnyKeyPressed);
    grdRecords->verticalHeader()->hide();
    grdRecords->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdRecords->verticalHeader()->setDefaultSectionSize(kRowHeight);
    grdRecords->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grdRecords->horizontalHeader()->setHighlightSections(false);
    grdRecords->setWordWrap(false);
    for (int i = 0; i < sheet.columns.size(); ++i)
        grdRecords->setColumnWidth(i, sheet.columns.at(i).gridWidth);

    shpInfo = MakeNamedFrame(this, u"shpInfo"_s, u"background-color: "_s + kBlue.name() + u";"_s);
    shpInfo->setGeometry(0, kHeight - kFootHeight, kWidth, kFootHeight);
    panInfo = new QLabel(kDesignHint, shpInfo);
    panInfo->setObjectName(u"panInfo"_s);
    panInfo->setTextFormat(Qt::PlainText);
    panInfo->setGeometry(10, 0, kWidth - 20, kFootHeight);
    panInfo->setStyleSheet(u"QLabel { color: #ffffff; }"_s);

    m_behaviour = new FieldBehaviour(this);
    m_behaviour->setHintBar(panInfo);
    m_behaviour->setHint(cmdEsporta, kHintEsporta);
    m_behaviour->setHint(cmdGuida, kHintGuida);
    m_behaviour->setHint(cmdEsci, kHintEsci);
    for (QWidget* background : {static_cast<QWidget*>(this), static_cast<QWidget*>(grdRecords),
                                grdRecords->viewport(), static_cast<QWidget*>(shpInfo),
                                static_cast<QWidget*>(shpSfondo)})
        m_behaviour->addBackground(background);

    connect(cmdEsporta, &PictureButton::clicked, this, &SpreadsheetExportWindow::cmdEsportaClick);
    connect(cmdGuida, &PictureButton::clicked, this, [this] { cmdGuidaClick(); });
    connect(cmdEsci, &PictureButton::clicked, this, &SpreadsheetExportWindow::cmdEsciClick);
}

void SpreadsheetExportWindow::FormShow()
{
    FillExportGrid(*m_grid, sourcePath());
    // The grid shows what it took all the same; the user learns at once that
    // it is not the whole archive, and that it cannot be exported.
    sayIfNotExportable();
}

bool SpreadsheetExportWindow::sayIfNotExportable()
{
    const QString refusal = ExportRefusal(*m_grid);
    if (!refusal.isEmpty())
        ShowNotice(this, refusal);
    return refusal.isEmpty();
}

void SpreadsheetExportWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), kLightGrey);
}

void SpreadsheetExportWindow::cmdEsportaClick()
{
    // A file without some of the archive's cards would pass for all of it. The
    // user is told before being asked anything: a yes to exporting would only
    // lead to the same refusal.
    if (!sayIfNotExportable())
        return;
    if (!AskConfirmation(this, msgEsportaConferma))
        return;
    m_view->commitOpenEditor();
    const ExportSheet& sheet = m_grid->sheet();
    try {
        WriteSpreadsheetExport(sheet.fileName, sheet.sheetName, ExportedColumns(sheet), *m_grid);
    } catch (const SpreadsheetExportError&) {
        ShowNotice(this, msgEsportaErrore);
        return;
    }
    // The bare path: the opener hands it over as one argument, no shell quoting.
    if (AskConfirmation(this, msgEsportaRiuscita))
        services().opener->open(ProgramPath(sheet.fileName));
}

void SpreadsheetExportWindow::cmdEsciClick() { closeWindow(); }
