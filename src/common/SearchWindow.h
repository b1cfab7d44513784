#pragma once

#include <span>

#include <QString>

#include "common/ListWindow.h"
#include "common/SearchPages.h"

class QFrame;
class QLabel;
class QPushButton;

// What both search windows share: the criteria and results pages adopted into
// the design's members, the wait notice shown on a press of Cerca, Annulla,
// and what a finished scan does. Each window adds its own criteria, its own
// search and its own pick.
class SearchWindow : public ListWindow
{
    Q_OBJECT

public:
    // Criteria page.
    QFrame* panAvvio = nullptr;
    QPushButton* btnAnnulla = nullptr;
    QPushButton* btnCerca = nullptr;
    QLabel* lblConta = nullptr;     // how many criteria the last search used
    QLabel* lblAttendere = nullptr; // wait notice
    QLabel* lblMemory = nullptr;    // caller word

    // Results page (with panContainer and btnChiudi).
    QLabel* lblTrovate = nullptr;

    virtual void btnCercaClick() = 0;
    void btnAnnullaClick();

protected:
    // `lastFindKey` is the window's find-next key shared by all its openings;
    // `printTitle` heads the printed list.
    SearchWindow(QWidget* owner, const QString& name, const QString& title, std::span<const Criterion> criteria,
                 const QString& picture, QString& lastFindKey, const QString& printTitle);

    // The criteria edits, in tab order.
    const QList<QLineEdit*>& criteriaEdits() const { return m_pages.criteria; }

    // Before a scan: the count of filled criteria, and the wait notice shown
    // and painted at once (Cerca pressed from the keyboard had no mouse press
    // to show it, and the scan holds the event loop).
    void startSearch(int filledCriteria);

    // After it: the results page, or when reading or listing stopped short
    // the notice, with the lines read before it kept in the hidden list and
    // the criteria page left up for another try.
    void finishSearch(ListScan found);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void FormShow() override;
    void FormClose() override;

private:
    void btnCercaMouseDown();

    SearchPages m_pages;
};
