#pragma once

#include <QString>

#include "common/ListScan.h"
#include "common/ResultList.h"
#include "common/WindowBase.h"

class QFrame;
class QKeyEvent;
class QPushButton;

// What every window made of the shared result list has in common: the list's
// controls adopted into the design's members, find-next, print, Chiudi, the
// find-next key emptied on each showing, and the notice when reading stopped
// before the end of the file. Each window adds what a double-clicked line
// loads.
class ListWindow : public FreshWindow, public ListControls
{
    Q_OBJECT

public:
    QFrame* panContainer = nullptr;
    QPushButton* btnChiudi = nullptr;

    // A double click, on a line or on empty space: the window's pick, then
    // the window closes.
    void lstRecordsDblClick();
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

    // Loads what the selected line, if any, stands for, reading the file
    // through. False when reading stopped before the file's end; what was
    // loaded before that stays.
    virtual bool pickSelectedLine() = 0;

    // Puts what a scan found into the list: every line, or after a failure
    // the lines read before it, without the finishing touches of a complete
    // list. False when the list is not the whole file's: the scan stopped
    // short, or memory ran out putting the lines in.
    bool listFound(ListScan found);

    // Tells the user that reading stopped before the end of the file, so that
    // what the window shows, or what a pick loaded, is not taken for all of it.
    void sayReadingStopped();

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
