#include "common/ListWindow.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

#include "common/ListWindowLook.h"
#include "common/Messages.h"
#include "common/Services.h"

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

bool ListWindow::listFound(ListScan found)
{
    bool whole = !found.failed;
    if (found.opened)
        whole = m_list->fill(std::move(found.lines), whole) && whole;
    return whole;
}

void ListWindow::sayReadingStopped() { ShowNotice(this, msgArchivioNonAccessibile); }

void ListWindow::lstRecordsDblClick()
{
    // Told before the window goes: the card may still show what it showed, or
    // an earlier record with the picked line, and must not pass for the one
    // picked.
    if (!pickSelectedLine())
        sayReadingStopped();
    closeWindow();
}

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
    // A list that stopped short shows what was read, and says it is not all.
    if (!listFound(listedLines())) {
        sayReadingStopped();
        return;
    }
    txtTrova->setFocus(Qt::OtherFocusReason);
}
