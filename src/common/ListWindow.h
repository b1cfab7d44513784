#pragma once

#include <QString>

#include "common/ListScan.h"
#include "common/ResultList.h"
#include "common/WindowBase.h"

class QFrame;
class QKeyEvent;
class QPushButton;

// What every window made of the shared result list has in common: the list's
// controls adopted into the design's members, find-next, print, Chiudi and
// the find-next key emptied on each showing. Each window adds what a
// double-clicked line does.
class ListWindow : public FreshWindow, public ListControls
{
    Q_OBJECT

public:
    QFrame* panContainer = nullptr;
    QPushButton* btnChiudi = nullptr;

    virtual void lstRecordsDblClick() = 0;
    void btnChiudiClick();
    void btnTrovaClick();
    void btnStampaClick();

protected:
    // `printTitle` heads the printed list.
    ListWindow(QWidget* owner, const QString& name, const QString& title, const QString& printTitle);

    // Takes `list` (already on its page) and btnChiudi as the window's own and
    // wires them to the handlers.
    void adoptList(ResultList* list);

    // Empties the find-next key and field, as every showing does.
    void clearFind();

    void paintEvent(QPaintEvent* event) override;
    void FormClose() override;

    ResultList* m_list = nullptr;

private:
    bool txtTrovaKeyDown(QKeyEvent* event);

    QString m_printTitle;
};

// A list window of a single page, its list built afresh on every showing.
class ListPageWindow : public ListWindow
{
    Q_OBJECT

protected:
    // `picture` decorates the page; `lastFindKey` is the window's find-next
    // key shared by all its openings.
    ListPageWindow(QWidget* owner, const QString& name, const QString& title, const QString& picture,
                   QString& lastFindKey, const QString& printTitle);

    // The lines to list, read as the window is shown.
    virtual ListScan listedLines() = 0;

    void FormShow() override;
};
