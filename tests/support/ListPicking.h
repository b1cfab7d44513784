#pragma once

#include <QAbstractItemView>
#include <QRegularExpression>
#include <QTest>
#include <QWidget>

#include "common/ResultList.h"

// A list window's shared list, reached through its own operations and the
// plain item-view interface, whatever kind of view shows the lines.

inline ResultList* ListOf(QWidget* window) { return window->findChild<ResultList*>(); }

inline QAbstractItemView* ViewOf(QWidget* window)
{
    return window->findChild<QAbstractItemView*>(QStringLiteral("lstRecords"));
}

// Double-clicks a line as the user does: the first click selects it.
inline void DoubleClickLine(QWidget* window, int row)
{
    QAbstractItemView* view = ViewOf(window);
    const QPoint at = view->visualRect(view->model()->index(row, 0)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
}

// Double-clicks below the last line, where there is no line to select.
inline void DoubleClickEmptySpace(QWidget* window)
{
    QAbstractItemView* view = ViewOf(window);
    const QPoint at(20, view->viewport()->height() - 5);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
}

// A list line as PdfText gives it back: blank runs collapsed, no trailing blank.
inline QString AsPdfLine(QString line)
{
    line.replace(QRegularExpression(QStringLiteral(" +")), QStringLiteral(" "));
    return line.trimmed();
}
