#include "common/ResultList.h"

#include <new>
#include <utility>
#include <vector>

#include <QAbstractListModel>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QThreadPool>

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

// Lines taken out of the list. Freeing a million of them one by one takes a
// noticeable moment, so past a few thousand, and when nothing else holds them,
// a worker thread does it and the window goes on (or away) at once.
void LetGo(QStringList lines)
{
    constexpr qsizetype kInBackground = 20000;
    if (lines.size() < kInBackground || !lines.isDetached())
        return;
    auto* doomed = new QStringList(std::move(lines));
    QThreadPool::globalInstance()->start([doomed] { delete doomed; });
}

} // namespace

// The lines as the list view sees them: one row per line in list order, each
// with the item look. The lines stay as they came, in the order they were
// found; rows reach them through the sorted order, four bytes a line, so no
// line is moved or copied to fill the list.
class ListLinesModel final : public QAbstractListModel
{
public:
    explicit ListLinesModel(QObject* parent)
        : QAbstractListModel(parent), m_font(ItemFont()), m_black(Qt::black)
    {
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_order.size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || std::size_t(index.row()) >= m_order.size())
            return {};
        switch (role) {
        case Qt::DisplayRole:
            return line(index.row());
        case Qt::FontRole:
            return m_font;
        case Qt::ForegroundRole:
            return m_black;
        default:
            return {};
        }
    }

    const QString& line(int row) const { return m_found.at(m_order[std::size_t(row)]); }

    // The lines in list order, put together the first time they are asked for.
    const QStringList& lines() const
    {
        if (m_sorted.size() != qsizetype(m_order.size())) {
            m_sorted.reserve(qsizetype(m_order.size()));
            for (const quint32 at : m_order)
                m_sorted.append(m_found.at(at));
        }
        return m_sorted;
    }

    // Puts in the new lines, sorted, and hands back the old ones.
    QStringList replaceLines(QStringList found)
    {
        std::vector<quint32> order = ListLineOrder(found);
        beginResetModel();
        m_found.swap(found);
        m_order.swap(order);
        LetGo(std::exchange(m_sorted, QStringList()));
        endResetModel();
        return found;
    }

private:
    QStringList m_found;
    std::vector<quint32> m_order;
    mutable QStringList m_sorted;
    QFont m_font;
    QBrush m_black;
};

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

    m_model = new ListLinesModel(this);
    lstRecords = new QListView(page);
    lstRecords->setObjectName(u"lstRecords"_s);
    lstRecords->setModel(m_model);
    lstRecords->setSelectionMode(QAbstractItemView::SingleSelection);
    lstRecords->setUniformItemSizes(true);
    lstRecords->setTextElideMode(Qt::ElideNone);
    lstRecords->setWordWrap(false);
    lstRecords->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    lstRecords->viewport()->installEventFilter(this);

    frxReport = CreateListReport(page);
}

bool ResultList::fill(QStringList lines, bool complete)
{
    try {
        LetGo(m_model->replaceLines(std::move(lines)));
    } catch (const std::bad_alloc&) {
        // No room left even for the order of lines already read: the list
        // keeps what it showed, as after a failed read, and the program lives.
        return false;
    }
    if (complete) {
        if (!dynamic_cast<WideItems*>(lstRecords->itemDelegate()))
            lstRecords->setItemDelegate(new WideItems(lstRecords));
        lstRecords->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        lstRecords->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    return true;
}

void ResultList::clear() { LetGo(m_model->replaceLines({})); }

const QStringList& ResultList::lines() const { return m_model->lines(); }

int ResultList::count() const { return m_model->rowCount(); }

int ResultList::selectedRow() const
{
    // The selection, not the current row: the view makes a row current on
    // focus-in without selecting it.
    const QModelIndexList selected = lstRecords->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

std::optional<QString> ResultList::selectedLine() const
{
    const int row = selectedRow();
    if (row < 0)
        return std::nullopt;
    return m_model->line(row);
}

void ResultList::findNext()
{
    const FindResult result =
        FindNext(lines(), selectedRow(), txtTrova->text(), *m_lastFindKey);
    if (result.emptyList) {
        ShowNotice(m_page->window(), msgListaNonApplicabile);
        return;
    }
    const QModelIndex selected = m_model->index(result.selected);
    lstRecords->selectionModel()->setCurrentIndex(selected, QItemSelectionModel::ClearAndSelect);
    if (result.matched)
        lstRecords->scrollTo(selected);
}

void ResultList::clearFind()
{
    m_lastFindKey->clear();
    txtTrova->clear();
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
