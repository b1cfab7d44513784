#include "common/ListWindow.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

#include "common/ListWindowLook.h"

using namespace Qt::Literals::StringLiterals;
using namespace ListWindowLook;

ListWindow::ListWindow(QWidget* owner, const QString& name, const QString& title, const QString& printTitle)
    : FreshWindow(owner), m_printTitle(printTitle)
{
    setObjectName(name);
    setWindowTitle(title);
    FixWindowSize(this, kWindowWidth, kWindowHeight);
}

void ListWindow::adoptList(ResultList* list)
{
    m_list = list;
    AdoptListControls(*m_list);
    connect(btnChiudi, &QPushButton::clicked, this, &ListWindow::btnChiudiClick);
    connect(btnTrova, &QPushButton::clicked, this, &ListWindow::btnTrovaClick);
    connect(btnStampa, &QPushButton::clicked, this, &ListWindow::btnStampaClick);
    m_list->trovaKeyDown = [this](QKeyEvent* e) { return txtTrovaKeyDown(e); };
    m_list->doubleClicked = [this] { lstRecordsDblClick(); };
}

void ListWindow::clearFind() { m_list->clearFind(); }

void ListWindow::FormClose() { m_list->clear(); }

void ListWindow::paintEvent(QPaintEvent*) { paintBackground(this); }

void ListWindow::btnChiudiClick() { closeWindow(); }

void ListWindow::btnTrovaClick() { m_list->findNext(); }

bool ListWindow::txtTrovaKeyDown(QKeyEvent* event) { return m_list->returnMovesToTrova(event); }

void ListWindow::btnStampaClick() { m_list->print(m_printTitle); }

ListPageWindow::ListPageWindow(QWidget* owner, const QString& name, const QString& title, const QString& picture,
                               QString& lastFindKey, const QString& printTitle)
    : ListWindow(owner, name, title, printTitle)
{
    panContainer = makePage(this, u"panContainer"_s);
    makePicture(panContainer, u"imgContainer"_s, picture, 24, 12);
    auto* list = new ResultList(panContainer, lastFindKey);
    list->placeControls(QRect(86, 16, 723, 454));

    btnChiudi = new QPushButton(u"Chiudi"_s, panContainer);
    btnChiudi->setObjectName(u"btnChiudi"_s);
    btnChiudi->setGeometry(699, 484, 110, 30);
    btnChiudi->setAutoDefault(true);

    adoptList(list);
    // The list and the line below it use the whole width of the page.
    lstRecords->setGeometry(24, lstRecords->y(), 785, lstRecords->height());
    lblRigo03->setGeometry(24, lblRigo03->y(), 600, lblRigo03->height());
}

void ListPageWindow::FormShow()
{
    clearFind();
    ListScan found = listedLines();
    // A failure stops the list silently with the lines read so far, and
    // without the finishing touches of a complete list.
    if (found.opened)
        m_list->fill(std::move(found.lines), !found.failed);
    if (!found.failed)
        txtTrova->setFocus(Qt::OtherFocusReason);
}
