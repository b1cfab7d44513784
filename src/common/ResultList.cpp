#include "common/ResultList.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyledItemDelegate>

#include "common/ListLines.h"
#include "common/ListReport.h"
#include "common/Services.h"
#include "platform/Report.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kItemWidth = 1600;
const QColor kCrimson(0xDC, 0x14, 0x3C);

// Every row as wide as the longest line can be, wider than the list, so that
// no line is ever clipped and the list scrolls sideways instead.
class WideItems final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setWidth(kItemWidth);
        return size;
    }
};

QFont ItemFont()
{
    QFont font(u"Courier New"_s);
    font.setPointSize(12);
    // The columns of the lines only line up in a fixed-pitch face, whatever
    // stands in for Courier New.
    font.setFixedPitch(true);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

QLabel* MakeLabel(QWidget* page, const QString& name, const QString& text)
{
    auto* label = new QLabel(text, page);
    label->setObjectName(name);
    return label;
}

QPushButton* MakeButton(QWidget* page, const QString& name, const QString& text)
{
    auto* button = new QPushButton(text, page);
    button->setObjectName(name);
    // A focused button is pressed by Return in any window.
    button->setAutoDefault(true);
    return button;
}

} // namespace

ResultList::ResultList(QWidget* page, QString& lastFindKey, PickHint hint)
    : QObject(page), m_page(page), m_lastFindKey(&lastFindKey)
{
    lblRigo01 = MakeLabel(page, u"lblRigo01"_s, txtRigo01);
    lblRigo02 = MakeLabel(page, u"lblRigo02"_s, txtRigo02);
    if (hint == PickHint::Shown) {
        lblRigo03 = MakeLabel(page, u"lblRigo03"_s, txtRigo03);
        QPalette palette = lblRigo03->palette();
        palette.setColor(QPalette::WindowText, kCrimson);
        lblRigo03->setPalette(palette);
    }

    txtTrova = new QLineEdit(page);
    txtTrova->setObjectName(u"txtTrova"_s);
    txtTrova->installEventFilter(this);
    btnTrova = MakeButton(page, u"btnTrova"_s, u"Trova"_s);
    btnStampa = MakeButton(page, u"btnStampa"_s, u"Stampa"_s);

    lstRecords = new QListWidget(page);
    lstRecords->setObjectName(u"lstRecords"_s);
    lstRecords->setSelectionMode(QAbstractItemView::SingleSelection);
    lstRecords->setUniformItemSizes(true);
    lstRecords->setTextElideMode(Qt::ElideNone);
    lstRecords->setWordWrap(false);
    lstRecords->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    lstRecords->viewport()->installEventFilter(this);

    QAbstractItemModel* model = lstRecords->model();
    connect(model, &QAbstractItemModel::rowsInserted, this, &ResultList::linesChanged);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &ResultList::linesChanged);
    connect(model, &QAbstractItemModel::rowsMoved, this, &ResultList::linesChanged);
    connect(model, &QAbstractItemModel::modelReset, this, &ResultList::linesChanged);
    connect(model, &QAbstractItemModel::layoutChanged, this, &ResultList::linesChanged);
    connect(model, &QAbstractItemModel::dataChanged, this, &ResultList::linesChanged);

    frxReport = CreateListReport(page);
}

void ResultList::linesChanged()
{
    // Someone changed the items behind fill()'s back: read them again when asked.
    if (!m_filling)
        m_linesKnown = false;
}

void ResultList::fill(QStringList lines, bool complete)
{
    SortListLines(lines);
    m_filling = true;
    lstRecords->setUpdatesEnabled(false);
    lstRecords->clear();
    const QFont font = ItemFont();
    const QBrush black(Qt::black);
    // The list is never sorted by the view: the lines go in already in order,
    // each styled before it joins the list, which then takes it as a plain append.
    for (const QString& line : std::as_const(lines)) {
        auto* item = new QListWidgetItem(line);
        item->setFont(font);
        item->setForeground(black);
        lstRecords->addItem(item);
    }
    if (complete) {
        if (!dynamic_cast<WideItems*>(lstRecords->itemDelegate()))
            lstRecords->setItemDelegate(new WideItems(lstRecords));
        lstRecords->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        lstRecords->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    lstRecords->setUpdatesEnabled(true);
    m_lines = std::move(lines);
    m_linesKnown = true;
    m_filling = false;
}

void ResultList::clear()
{
    m_filling = true;
    lstRecords->clear();
    m_lines.clear();
    m_linesKnown = true;
    m_filling = false;
}

const QStringList& ResultList::lines() const
{
    if (!m_linesKnown) {
        m_lines.clear();
        m_lines.reserve(lstRecords->count());
        for (int i = 0; i < lstRecords->count(); ++i)
            m_lines.append(lstRecords->item(i)->text());
        m_linesKnown = true;
    }
    return m_lines;
}

int ResultList::selectedRow() const
{
    // The selection, not the current row: the view makes a row current on
    // focus-in without selecting it.
    const QList<QListWidgetItem*> selected = lstRecords->selectedItems();
    return selected.isEmpty() ? -1 : lstRecords->row(selected.first());
}

std::optional<QString> ResultList::selectedLine() const
{
    const QList<QListWidgetItem*> selected = lstRecords->selectedItems();
    if (selected.isEmpty())
        return std::nullopt;
    return selected.first()->text();
}

void ResultList::findNext()
{
    const FindResult result =
        FindNext(lines(), selectedRow(), txtTrova->text(), *m_lastFindKey);
    if (result.emptyList) {
        ShowNotice(m_page->window(), msgListaNonApplicabile);
        return;
    }
    lstRecords->setCurrentRow(result.selected, QItemSelectionModel::ClearAndSelect);
    if (result.matched)
        lstRecords->scrollToItem(lstRecords->item(result.selected));
}

bool ResultList::returnMovesToTrova(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    btnTrova->setFocus();
    return true;
}

bool ResultList::print(const QString& title, const QStringList& extraLines)
{
    QStringList all = lines();
    all += extraLines;
    return PrintListReport(m_page->window(), *frxReport, title, all);
}

void ResultList::placeControls(const QRect& area)
{
    const int x = area.left();
    const int w = area.width();
    int y = area.top();
    lblRigo01->setGeometry(x, y, w, 18);
    y += 20;
    lblRigo02->setGeometry(x, y, w, 18);
    y += 26;
    txtTrova->setGeometry(x, y, w - 110, 26);
    btnTrova->setGeometry(x + w - 100, y, 100, 26);
    y += 34;
    const int bottomRow = 34;
    lstRecords->setGeometry(x, y, w, area.bottom() + 1 - y - bottomRow);
    const int by = area.bottom() + 1 - 26;
    if (lblRigo03)
        lblRigo03->setGeometry(x, by, w - 170, 26);
    btnStampa->setGeometry(x + w - 160, by, 160, 26);
}

bool ResultList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtTrova && event->type() == QEvent::KeyPress && trovaKeyDown)
        return trovaKeyDown(static_cast<QKeyEvent*>(event));
    if (watched == lstRecords->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        // On the viewport, so that a double click on empty space counts too: the
        // handler then finds nothing selected.
        if (doubleClicked) {
            doubleClicked();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
