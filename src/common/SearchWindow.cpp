#include "common/SearchWindow.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "common/FieldBehaviour.h"
#include "common/ListWindowLook.h"
#include "common/Messages.h"
#include "common/Services.h"

using namespace ListWindowLook;

SearchWindow::SearchWindow(QWidget* owner, const QString& name, const QString& title,
                           std::span<const Criterion> criteria, const QString& picture, QString& lastFindKey,
                           const QString& printTitle)
    : FreshWindow(owner), m_lastFindKey(&lastFindKey), m_printTitle(printTitle)
{
    setObjectName(name);
    setWindowTitle(title);
    FixWindowSize(this, kWindowWidth, kWindowHeight);

    m_fields = new FieldBehaviour(this);
    m_pages = MakeSearchPages(this, *m_fields, criteria, picture, lastFindKey);
    panAvvio = m_pages.panAvvio;
    btnCerca = m_pages.btnCerca;
    btnAnnulla = m_pages.btnAnnulla;
    lblConta = m_pages.lblConta;
    lblAttendere = m_pages.lblAttendere;
    lblMemory = m_pages.lblMemory;
    panContainer = m_pages.panContainer;
    lblTrovate = m_pages.lblTrovate;
    btnChiudi = m_pages.btnChiudi;
    m_list = m_pages.list;
    AdoptListControls(*m_list);

    btnCerca->installEventFilter(this);
    connect(btnCerca, &QPushButton::clicked, this, [this] { btnCercaClick(); });
    connect(btnAnnulla, &QPushButton::clicked, this, &SearchWindow::btnAnnullaClick);
    connect(btnChiudi, &QPushButton::clicked, this, &SearchWindow::btnChiudiClick);
    connect(btnTrova, &QPushButton::clicked, this, &SearchWindow::btnTrovaClick);
    connect(btnStampa, &QPushButton::clicked, this, &SearchWindow::btnStampaClick);
    m_list->trovaKeyDown = [this](QKeyEvent* e) { return txtTrovaKeyDown(e); };
    m_list->doubleClicked = [this] { lstRecordsDblClick(); };
}

void SearchWindow::FormShow()
{
    m_lastFindKey->clear();
    txtTrova->clear();
    m_pages.criteria.first()->setFocus(Qt::OtherFocusReason);
}

void SearchWindow::FormClose()
{
    m_list->clear();
    lblAttendere->hide();
}

void SearchWindow::paintEvent(QPaintEvent*) { paintBackground(this); }

bool SearchWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == btnCerca && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        btnCercaMouseDown();
    return FreshWindow::eventFilter(watched, event);
}

void SearchWindow::btnCercaMouseDown() { lblAttendere->show(); }

void SearchWindow::startSearch(int filledCriteria)
{
    lblConta->setText(QString::number(filledCriteria));
    lblAttendere->show();
    lblAttendere->repaint();
}

void SearchWindow::finishSearch(ListScan found)
{
    if (found.failed) {
        if (found.opened)
            m_list->fill(std::move(found.lines), false);
        ShowNotice(this, ArchiveErrorText);
        return;
    }
    m_pages.showResults(std::move(found.lines));
}

void SearchWindow::btnAnnullaClick() { closeWindow(); }

void SearchWindow::btnChiudiClick() { closeWindow(); }

void SearchWindow::btnTrovaClick() { m_list->findNext(); }

bool SearchWindow::txtTrovaKeyDown(QKeyEvent* event) { return m_list->returnMovesToTrova(event); }

void SearchWindow::btnStampaClick() { m_list->print(m_printTitle); }
