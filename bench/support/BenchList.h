#pragma once

#include <functional>
#include <limits>
#include <memory>

#include <QtGlobal>

#include "support/BenchRegister.h"

struct ListScan;
class QWidget;
class ResultList;

// The list part of a list window laid out on a page of the window's size,
// created once as the program creates its windows when it starts, and shown
// for each list as the window is opened.
class ListPage
{
public:
    ListPage();
    ~ListPage();

    // What the list window does with its scan, from opening the file to the
    // list on screen: the scan run, its lines sorted once into the list box,
    // the page shown and painted; then the list emptied and the page hidden
    // as the window does on closing. Hands back the rows shown. Ends the
    // program when the scan failed or listed a number of lines outside
    // [atLeast, atMost]: a figure over half a list means nothing. With
    // `counted`, the lines and their characters are counted before they go
    // into the list (which allocates nothing).
    qsizetype show(const std::function<ListScan()>& scan, qsizetype atLeast = 1,
                   qsizetype atMost = std::numeric_limits<qsizetype>::max(), ListedLines* counted = nullptr);

private:
    std::unique_ptr<QWidget> m_page;
    ResultList* m_list;
    QString m_lastFindKey;
};

// Shows a window with a few controls and paints it, as the program's main
// menu is on screen before any list window can be opened: what any window
// loads the first time it is painted (the style, the window font) is then
// loaded, as it is in the program, while nothing of a list is.
void ShowMainWindowStandIn();
