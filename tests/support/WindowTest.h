#pragma once

#include <functional>

#include <QApplication>
#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QStringList>
#include <QTest>
#include <QTimer>

// Small steps that window tests take again and again.

// Shows the window and waits until it is the active one. Offscreen, nothing
// is activated by itself, and keys and focus need an active window.
inline bool ShowActive(QWidget* window)
{
    window->show();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

// A list's lines as its model holds them: how many, one of them, the texts
// top to bottom, and the selected ones.
inline int ListCount(const QAbstractItemView* list) { return list->model()->rowCount(); }

inline QModelIndex ListRow(const QAbstractItemView* list, int row) { return list->model()->index(row, 0); }

inline QStringList ListTexts(const QAbstractItemView* list)
{
    QStringList texts;
    for (int i = 0; i < ListCount(list); ++i)
        texts << ListRow(list, i).data().toString();
    return texts;
}

inline QModelIndexList ListSelection(const QAbstractItemView* list)
{
    return list->selectionModel()->selectedIndexes();
}

// Runs `action` on the modal window of type T that `open` holds up, once it
// is active, and closes it if the action left it open; whatever else comes up
// modally is closed unseen. Tells whether a T came up.
template <typename T>
bool WhileModal(QObject* context, const std::function<void()>& open, const std::function<void(T*)>& action)
{
    bool seen = false;
    QTimer::singleShot(0, context, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* window = qobject_cast<T*>(modal);
        if (!window) {
            if (modal)
                modal->close();
            return;
        }
        seen = true;
        QApplication::setActiveWindow(window);
        if (QTest::qWaitForWindowActive(window))
            action(window);
        if (window->isVisible())
            window->closeWindow();
    });
    open();
    return seen;
}
