#pragma once

#include <initializer_list>
#include <utility>

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

class QLabel;
class QWidget;
class EditRules;

// The way every data-entry window behaves, applied to its fields:
// - a yellow highlight rectangle behind the field that has the focus;
// - Return moves on to a fixed successor (a push button at the end of a chain is
//   then pressed by a second Return or the space bar);
// - a field entered any way but by a mouse click (Tab, the Return chain, the
//   program's setFocus, the window's first showing) has its whole text selected,
//   so typing replaces it;
// - key filters (digits; digits and comma; no typing);
// - a length limit and the case rules on every change the user makes (typing,
//   paste, drag and drop, input method), the case rules again after every key
//   release (upper-case A-Z and trim; trim);
// - a text set by the program shows from its first character.
// - the hint bar at the foot of the window, fed by mouse moves.
// Fields are QLineEdit or QComboBox widgets; make a combo editable before
// registering it.

enum class KeyFilter { None, Digits, DigitsAndComma, NoTyping };
enum class CaseRule { None, UpperAndTrim, TrimOnly };

class FieldBehaviour : public QObject
{
    Q_OBJECT

public:
    explicit FieldBehaviour(QWidget* window);

    // Creates the field's highlight rectangle, named "eff" + the field's name
    // without its "txt", as a sibling directly behind it, 4 px larger on every
    // side, hidden until the field takes the focus.
    QWidget* addHighlight(QWidget* field);
    QWidget* highlightOf(QWidget* field) const;

    // A push button as successor is made auto-default, so that a second Return
    // presses it outside a dialog too.
    void setSuccessor(QWidget* field, QWidget* successor);
    void setKeyFilter(QWidget* field, KeyFilter filter);
    void setCaseRule(QWidget* field, CaseRule rule);
    // Limits what the user can put into the field, unlike QLineEdit::setMaxLength,
    // which would also cut text put into the field by the program.
    void setMaxTyped(QWidget* field, int maxLength);

    void setHintBar(QLabel* bar);
    void setHint(QWidget* control, const QString& hint);
    // A window's table of hints, one control each.
    void setHints(std::initializer_list<std::pair<QWidget*, QString>> hints);
    // Moving the mouse over one of these empties the hint bar.
    void addBackground(QWidget* background);

signals:
    // Focus really entered or left a field (not a message box or menu opening).
    // A field focused at the window's first showing, or by the program while
    // the window was inactive, is entered on activation, after the exit of the
    // field that had the focus. No exit is signalled for a field being destroyed.
    void fieldEntered(QWidget* field);
    void fieldExited(QWidget* field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Field
    {
        QPointer<QWidget> highlight;
        QPointer<QWidget> successor;
        KeyFilter filter = KeyFilter::None;
        CaseRule caseRule = CaseRule::None;
        int maxTyped = -1;
        // The field's line edit's validator, when it has a limit or case rule.
        EditRules* rules = nullptr;
        // Set between a user edit's textEdited and its textChanged.
        bool userEdit = false;
    };

    Field& field(QWidget* widget);
    QWidget* fieldFor(QObject* watched) const;
    bool keyPress(QWidget* widget, Field& f, class QKeyEvent* event);
    void keyRelease(QWidget* widget, const Field& f);
    void applyEditRules(QWidget* widget, Field& f);
    void textChanged(QWidget* widget);
    void placeHighlight(QWidget* widget, const Field& f) const;
    void mouseMove(QObject* watched, class QMouseEvent* event);
    bool overVisibleHighlight(const QPoint& globalPos) const;
    void focusIn(QWidget* widget, Qt::FocusReason reason);
    void focusOut(QWidget* widget, Qt::FocusReason reason);
    void focusChanged(QWidget* now);
    void enterField(QWidget* widget);
    void exitField();
    void forget(QObject* object);

    QWidget* m_window;
    QHash<QWidget*, Field> m_fields;
    QHash<QObject*, QString> m_hints;
    QHash<QObject*, bool> m_backgrounds;
    QPointer<QLabel> m_hintBar;
    // The field whose enter has run and whose exit has not yet.
    QPointer<QWidget> m_entered;
};
