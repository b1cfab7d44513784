/*
 * Builds the shared criteria and results pages on the window, copies their widgets into the
 * window's public members, and wires Cerca and Annulla. A left mouse press on Cerca is caught by
 * an event filter to show the wait notice before the click arrives. startSearch and finishSearch
 * bracket a scan run by the derived window, and only a scan that lists its lines brings up the
 * results page.
 */
#include "common/SearchWindow.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "common/FieldBehaviour.h"
#include "common/Messages.h"
#include "common/Services.h"

SearchWindow::SearchWindow(QWidget* owner, const QString& name, const QString& title,
                           std::span<const Criterion> criteria, const QString& picture, QString& lastFindKey,
                           const QString& printTitle)
    : ListWindow(owner, name, title, printTitle)
{
    // Owned by the window, as its child.
    auto* fields = new FieldBehaviour(this);
    m_pages = MakeSearchPages(this, *fields, criteria, picture, lastFindKey);
    panAvvio = m_pages.panAvvio;
    btnCerca = m_pages.btnCerca;
    btnAnnulla = m_pages.btnAnnulla;
    lblConta = m_pages.lblConta;
    lblAttendere = m_pages.lblAttendere;
    lblMemory = m_pages.lblMemory;
    panContainer = m_pages.panContainer;
    lblTrovate = m_pages.lblTrovate;
    btnChiudi = m_pages.btnChiudi;
    adoptList(m_pages.list);

    // The filter catches the press, which comes before the click; keyboard activation of Cerca
    // never comes through here.
    btnCerca->installEventFilter(this);
    connect(btnCerca, &QPushButton::clicked, this, [this] { btnCercaClick(); });
    connect(btnAnnulla, &QPushButton::clicked, this, &SearchWindow::btnAnnullaClick);
}

void SearchWindow::FormShow()
{
    clearFind();
    // The criteria list must not be empty, since first() is taken without a check.
    m_pages.criteria.first()->setFocus(Qt::OtherFocusReason);
}

void SearchWindow::FormClose()
{
    ListWindow::FormClose();
    lblAttendere->hide();
}

bool SearchWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == btnCerca && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        btnCercaMouseDown();
    // The press is never consumed, so the button still receives its press and its click.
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
    // On failure the results page stays hidden and the criteria page stays up.
    if (!listFound(std::move(found))) {
        ShowNotice(this, ArchiveErrorText);
        return;
    }
    m_pages.showResults();
}

void SearchWindow::btnAnnullaClick() { closeWindow(); }

