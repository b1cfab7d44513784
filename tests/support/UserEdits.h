#pragma once

#include <memory>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>

// The line edit the user types into: the field itself, or an editable combo's
// own edit, whose inline completion is turned off so that it cannot add text.
inline QLineEdit* EditOfField(QWidget* field)
{
    if (auto* combo = qobject_cast<QComboBox*>(field)) {
        combo->setCompleter(nullptr);
        return combo->lineEdit();
    }
    return qobject_cast<QLineEdit*>(field);
}

// The ways a user puts text into a field other than typing it key by key.
enum class EditWay {
    KeyPaste,    // Ctrl+V
    MenuPaste,   // "Paste" of the field's context menu
    Drop,        // dragged from elsewhere and dropped at the caret
    InputMethod, // an input method's commit
};

inline const char* EditWayName(EditWay way)
{
    switch (way) {
    case EditWay::KeyPaste:
        return "Ctrl+V";
    case EditWay::MenuPaste:
        return "menu paste";
    case EditWay::Drop:
        return "drop";
    case EditWay::InputMethod:
        return "input method";
    }
    return "";
}

// Puts `text` into `edit` at its caret the given way. False when the way is
// not open (the context menu has no enabled paste).
inline bool PutText(QLineEdit* edit, EditWay way, const QString& text)
{
    switch (way) {
    case EditWay::KeyPaste:
        QApplication::clipboard()->setText(text);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        return true;
    case EditWay::MenuPaste: {
        QApplication::clipboard()->setText(text);
        std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
        // The entry that names the paste shortcut after its text.
        const QString shortcut = u'\t' + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
        for (QAction* action : menu->actions()) {
            if (action->text().endsWith(shortcut) && action->isEnabled()) {
                action->trigger();
                return true;
            }
        }
        return false;
    }
    case EditWay::Drop: {
        QMimeData data;
        data.setText(text);
        const QPoint caret = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        // Qt delivers a drop only to a widget the drag has entered.
        QDragEnterEvent enter(caret, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &enter);
        QDropEvent drop(QPointF(caret), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &drop);
        return drop.isAccepted();
    }
    case EditWay::InputMethod: {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(edit, &commit);
        return true;
    }
    }
    return false;
}
