#include "support/BenchList.h"

#include <cstdlib>

#include <QAbstractItemModel>
#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRect>
#include <QWidget>

#include "common/ListScan.h"
#include "common/ResultList.h"

using namespace Qt::Literals::StringLiterals;

ListPage::ListPage() : m_page(std::make_unique<QWidget>())
{
    m_page->resize(800, 500);
    m_list = new ResultList(m_page.get(), m_lastFindKey);
    m_list->placeControls(QRect(0, 0, 800, 500));
}

ListPage::~ListPage() = default;

qsizetype ListPage::show(const std::function<ListScan()>& scan, qsizetype atLeast, qsizetype atMost,
                         ListedLines* counted)
{
    ListScan found = scan();
    if (found.failed || found.lines.size() < atLeast || found.lines.size() > atMost)
        std::abort();
    // The lines are counted before fill(), which takes them by move.
    if (counted)
        *counted = Counted(found.lines);
    m_list->fill(std::move(found.lines));
    m_page->show();
    QApplication::processEvents();
    // The row count is read before clear() empties the model.
    const qsizetype rows = m_list->lstRecords->model()->rowCount();
    m_list->clear();
    m_page->hide();
    return rows;
}

void ShowMainWindowStandIn()
{
    // The window is built only on the first call and is never deleted; later calls just show it
    // and paint it again.
    static QWidget* window = [] {
        auto* w = new QWidget;
        w->resize(640, 480);
        new QLabel(u"Archivio lavoratori"_s, w);
        (new QPushButton(u"Esci"_s, w))->move(10, 40);
        return w;
    }();
    window->show();
    QApplication::processEvents();
}
