#include "common/FieldBehaviour.h"

#include <algorithm>

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QValidator>

#include "common/TextCase.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Plain yellow with an outline fading from yellow to white.
class HighlightRect final : public QWidget
{
public:
    explicit HighlightRect(QWidget* parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
        QLinearGradient outline(r.topLeft(), r.bottomLeft());
        outline.setColorAt(0, QColor(0xFF, 0xFF, 0x00));
        outline.setColorAt(1, QColor(0xFF, 0xFF, 0xFF));
        p.setPen(QPen(QBrush(outline), 2));
        p.setBrush(QColor(0xFF, 0xFF, 0x00));
        p.drawRect(r);
    }
};

QLineEdit* editOf(QWidget* field)
{
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        return edit;
    if (auto* combo = qobject_cast<QComboBox*>(field))
        return combo->lineEdit();
    return nullptr;
}

// A field being destroyed has already lost its own class: its last focus-out
// must not reach the window's exit handlers.
bool isLiveField(QObject* field)
{
    return qobject_cast<QLineEdit*>(field) || qobject_cast<QComboBox*>(field);
}

// The combo box whose line edit this is, if any.
QComboBox* comboOfEdit(QObject* object)
{
    auto* edit = qobject_cast<QLineEdit*>(object);
    if (!edit)
        return nullptr;
    auto* combo = qobject_cast<QComboBox*>(edit->parentWidget());
    return combo && combo->lineEdit() == edit ? combo : nullptr;
}

// The whole text selected with the caret at its start, so that a long text
// still shows from its first character.
void selectWhole(QLineEdit* edit)
{
    const int length = int(edit->text().size());
    if (length > 0)
        edit->setSelection(length, -length);
}

bool isEditingKey(int key)
{
    return key == Qt::Key_Backspace || key == Qt::Key_Delete || key == Qt::Key_Left
        || key == Qt::Key_Right;
}

// Focus moved because a message box, a menu or another window came up (or went
// away again): that is not the user leaving or entering the field.
bool isIncidental(Qt::FocusReason reason)
{
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

} // namespace

// Every change the user makes to a line edit (typing, paste by keys or menu,
// drag and drop, an input method's commit) passes through its validator before
// it is shown. So does a text set by the program, but Qt has emptied the undo
// history by then, which tells the two apart: the program's text is left whole
// and as it is. A user's change gets the case rule; when it would make the text
// longer than the limit (or than a longer text the program put there), only
// what fits of what was put in is kept, as an edit with a maximum length does.
class EditRules final : public QValidator
{
public:
    explicit EditRules(QLineEdit* edit) : QValidator(edit), m_edit(edit), m_before(edit->text())
    {
        connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { m_before = text; });
    }

    void setRules(int maxTyped, CaseRule caseRule)
    {
        m_maxTyped = maxTyped;
        m_caseRule = caseRule;
    }

    State validate(QString& input, int& pos) const override
    {
        if (!m_edit->isUndoAvailable())
            return Acceptable;
        // Where what the user put in ends.
        qsizetype end = pos;
        if (m_caseRule != CaseRule::None) {
            qsizetype lead = 0;
            while (lead < input.size() && input.at(lead).unicode() <= 32)
                ++lead;
            QString ruled = TrimControls(input);
            if (m_caseRule == CaseRule::UpperAndTrim)
                ruled = UpperAZ(ruled);
            end = std::clamp<qsizetype>(pos - lead, 0, ruled.size());
            // The caret as the key-release rule keeps it.
            pos = int(std::min<qsizetype>(pos, ruled.size()));
            input = ruled;
        }
        if (m_maxTyped >= 0) {
            const qsizetype over = input.size() - std::max<qsizetype>(m_maxTyped, m_before.size());
            if (over > 0) {
                const qsizetype from = std::max<qsizetype>(0, end - over);
                input.remove(from, over);
                pos = int(from);
            }
        }
        return Acceptable;
    }

private:
    QLineEdit* m_edit;
    // The text before the change being validated.
    QString m_before;
    int m_maxTyped = -1;
    CaseRule m_caseRule = CaseRule::None;
};

FieldBehaviour::FieldBehaviour(QWidget* window) : QObject(window), m_window(window)
{
    // A field focused while its window was inactive (the first showing, or a
    // handler setting the focus behind a message box) only hears about it
    // through an activation; and focus may come back to a push button, which
    // sends nothing to the field that had it.
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        connect(app, &QApplication::focusChanged, this,
                [this](QWidget*, QWidget* now) { focusChanged(now); });
}

FieldBehaviour::Field& FieldBehaviour::field(QWidget* widget)
{
    auto it = m_fields.find(widget);
    if (it == m_fields.end()) {
        it = m_fields.insert(widget, Field{});
        widget->installEventFilter(this);
        if (QLineEdit* edit = editOf(widget); edit && edit != widget)
            edit->installEventFilter(this);
        connect(widget, &QObject::destroyed, this, [this, widget] { m_fields.remove(widget); });
        if (QLineEdit* edit = editOf(widget)) {
            // textEdited comes just before textChanged for a user's change only.
            connect(edit, &QLineEdit::textEdited, this, [this, widget] {
                if (const auto f = m_fields.find(widget); f != m_fields.end())
                    f->userEdit = true;
            });
            connect(edit, &QLineEdit::textChanged, this, [this, widget] { textChanged(widget); });
        }
    }
    return it.value();
}

QWidget* FieldBehaviour::fieldFor(QObject* watched) const
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return nullptr;
    if (m_fields.contains(widget))
        return widget;
    // The line edit inside an editable combo box belongs to the combo.
    if (QComboBox* combo = comboOfEdit(widget); combo && m_fields.contains(combo))
        return combo;
    return nullptr;
}

QWidget* FieldBehaviour::addHighlight(QWidget* widget)
{
    if (!widget->parentWidget())
        return nullptr;
    Field& f = field(widget);
    if (!f.highlight) {
        auto* rect = new HighlightRect(widget->parentWidget());
        QString role = widget->objectName();
        if (role.startsWith(u"txt"_s))
            role = role.mid(3);
        rect->setObjectName(u"eff"_s + role);
        f.highlight = rect;
        placeHighlight(widget, f);
        rect->setVisible(m_entered == widget);
    }
    return f.highlight;
}

QWidget* FieldBehaviour::highlightOf(QWidget* widget) const
{
    const auto it = m_fields.constFind(widget);
    return it == m_fields.constEnd() ? nullptr : it->highlight.data();
}

void FieldBehaviour::setSuccessor(QWidget* widget, QWidget* successor)
{
    field(widget).successor = successor;
    // Outside a dialog a focused push button ignores Return unless it is
    // auto-default; the chain relies on a second Return pressing it.
    if (auto* button = qobject_cast<QPushButton*>(successor))
        button->setAutoDefault(true);
}

void FieldBehaviour::setKeyFilter(QWidget* widget, KeyFilter filter)
{
    field(widget).filter = filter;
    // An input method would let composed characters slip past the filter.
    if (filter != KeyFilter::None) {
        widget->setAttribute(Qt::WA_InputMethodEnabled, false);
        if (QLineEdit* edit = editOf(widget))
            edit->setAttribute(Qt::WA_InputMethodEnabled, false);
    }
}

void FieldBehaviour::setCaseRule(QWidget* widget, CaseRule rule)
{
    Field& f = field(widget);
    f.caseRule = rule;
    applyEditRules(widget, f);
}

void FieldBehaviour::setMaxTyped(QWidget* widget, int maxLength)
{
    Field& f = field(widget);
    f.maxTyped = maxLength;
    applyEditRules(widget, f);
}

void FieldBehaviour::applyEditRules(QWidget* widget, Field& f)
{
    QLineEdit* edit = editOf(widget);
    if (!edit)
        return;
    if (!f.rules) {
        // Owned by the line edit, which goes with the field.
        f.rules = new EditRules(edit);
        edit->setValidator(f.rules);
    }
    f.rules->setRules(f.maxTyped, f.caseRule);
}

void FieldBehaviour::textChanged(QWidget* widget)
{
    const auto f = m_fields.find(widget);
    if (f == m_fields.end())
        return;
    if (f->userEdit) {
        f->userEdit = false;
        return;
    }
    // setText leaves the caret at the end, and a narrow field would show only
    // the end of a loaded text.
    if (QLineEdit* edit = editOf(widget))
        edit->setCursorPosition(0);
}

void FieldBehaviour::setHintBar(QLabel* bar) { m_hintBar = bar; }

void FieldBehaviour::setHint(QWidget* control, const QString& hint)
{
    if (!m_hints.contains(control)) {
        control->installEventFilter(this);
        // Over an editable combo the moves go to its line edit.
        if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit())
            combo->lineEdit()->installEventFilter(this);
        connect(control, &QObject::destroyed, this, &FieldBehaviour::forget);
    }
    control->setMouseTracking(true);
    m_hints.insert(control, hint);
}

void FieldBehaviour::setHints(std::initializer_list<std::pair<QWidget*, QString>> hints)
{
    for (const auto& [control, hint] : hints)
        setHint(control, hint);
}

void FieldBehaviour::addBackground(QWidget* background)
{
    if (!m_backgrounds.contains(background)) {
        background->installEventFilter(this);
        connect(background, &QObject::destroyed, this, &FieldBehaviour::forget);
    }
    background->setMouseTracking(true);
    m_backgrounds.insert(background, true);
}

void FieldBehaviour::forget(QObject* object)
{
    m_hints.remove(object);
    m_backgrounds.remove(object);
}

void FieldBehaviour::placeHighlight(QWidget* widget, const Field& f) const
{
    if (!f.highlight)
        return;
    f.highlight->setGeometry(widget->geometry().adjusted(-4, -4, 4, 4));
    f.highlight->stackUnder(widget);
}

void FieldBehaviour::enterField(QWidget* widget)
{
    m_entered = widget;
    if (QWidget* highlight = highlightOf(widget))
        highlight->show();
    emit fieldEntered(widget);
}

void FieldBehaviour::exitField()
{
    QWidget* widget = m_entered;
    m_entered = nullptr;
    if (!widget)
        return;
    if (QWidget* highlight = highlightOf(widget))
        highlight->hide();
    if (isLiveField(widget))
        emit fieldExited(widget);
}

void FieldBehaviour::focusIn(QWidget* widget, Qt::FocusReason reason)
{
    // Coming back from a message box or a menu to the field that had the focus
    // changes nothing; arriving anywhere else is a real move, whatever the reason.
    if (m_entered == widget)
        return;
    exitField();
    enterField(widget);
    // Entered by Tab, the Return chain or the program, the field offers its
    // text for replacing; a click places the caret where it points. Qt itself
    // selects on Tab only.
    if (reason != Qt::MouseFocusReason && m_entered == widget)
        if (QLineEdit* edit = editOf(widget))
            selectWhole(edit);
}

void FieldBehaviour::focusOut(QWidget* widget, Qt::FocusReason reason)
{
    if (isIncidental(reason) || m_entered != widget)
        return;
    exitField();
}

void FieldBehaviour::focusChanged(QWidget* now)
{
    if (!now || !m_entered || now->window() != m_window->window())
        return;
    QWidget* owner = fieldFor(now);
    if (owner == m_entered)
        return;
    exitField();
    if (owner)
        enterField(owner);
}

bool FieldBehaviour::keyPress(QWidget* widget, Field& f, QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
        return false; // the window moves along its tab order
    if (f.filter == KeyFilter::NoTyping)
        return true;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (f.successor)
            f.successor->setFocus(Qt::OtherFocusReason);
        return true; // never to the window's default button
    }
    if (f.filter != KeyFilter::None && !isEditingKey(key)) {
        const QString text = event->text();
        const bool modifier = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        const QChar c = text.size() == 1 ? text.at(0) : QChar();
        const bool digit = c >= u'0' && c <= u'9';
        const bool comma = c == u',' && f.filter == KeyFilter::DigitsAndComma;
        if (modifier || !(digit || comma))
            return true;
    }
    if (f.maxTyped >= 0 && !event->text().isEmpty() && event->text().at(0).isPrint()) {
        if (QLineEdit* edit = editOf(widget)) {
            const qsizetype kept = edit->text().size() - edit->selectedText().size();
            if (kept + event->text().size() > f.maxTyped)
                return true;
        }
    }
    return false;
}

void FieldBehaviour::keyRelease(QWidget* widget, const Field& f)
{
    if (f.caseRule == CaseRule::None)
        return;
    QLineEdit* edit = editOf(widget);
    if (!edit)
        return;
    const QString text = edit->text();
    QString ruled = TrimControls(text);
    if (f.caseRule == CaseRule::UpperAndTrim)
        ruled = UpperAZ(ruled);
    if (ruled == text)
        return;
    // A field just entered with its whole text selected keeps it so, to be
    // replaced by what is typed; otherwise the caret stays where it was.
    const bool whole = edit->selectionLength() == text.size();
    const int caret = edit->cursorPosition();
    edit->setText(ruled);
    if (whole) {
        selectWhole(edit);
        return;
    }
    edit->deselect();
    edit->setCursorPosition(std::min<int>(caret, ruled.size()));
}

bool FieldBehaviour::overVisibleHighlight(const QPoint& globalPos) const
{
    for (const Field& f : m_fields) {
        if (f.highlight && f.highlight->isVisible()
            && f.highlight->rect().contains(f.highlight->mapFromGlobal(globalPos)))
            return true;
    }
    return false;
}

void FieldBehaviour::mouseMove(QObject* watched, QMouseEvent* event)
{
    if (!m_hintBar)
        return;
    auto hint = m_hints.constFind(watched);
    if (hint == m_hints.constEnd())
        if (QComboBox* combo = comboOfEdit(watched))
            hint = m_hints.constFind(combo);
    if (hint != m_hints.constEnd()) {
        m_hintBar->setText(hint.value());
        return;
    }
    if (!m_backgrounds.contains(watched))
        return;
    // Moves over a label, a field without a hint or a highlight rectangle
    // arrive here by propagation (or pass straight through): they leave the
    // hint bar as it is.
    auto* background = static_cast<QWidget*>(watched);
    QWidget* under = background->childAt(event->position().toPoint());
    if ((!under || m_backgrounds.contains(under))
        && !overVisibleHighlight(event->globalPosition().toPoint()))
        m_hintBar->setText(QString());
}

bool FieldBehaviour::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove) {
        mouseMove(watched, static_cast<QMouseEvent*>(event));
        return false;
    }

    QWidget* widget = fieldFor(watched);
    if (!widget)
        return false;
    Field& f = m_fields[widget];
    switch (event->type()) {
    case QEvent::FocusIn:
        if (watched == widget)
            focusIn(widget, static_cast<QFocusEvent*>(event)->reason());
        break;
    case QEvent::FocusOut:
        if (watched == widget)
            focusOut(widget, static_cast<QFocusEvent*>(event)->reason());
        break;
    // A combo box hands its keys to its line edit directly, so each key comes
    // here once, through the combo or (sent to the line edit itself) through it.
    case QEvent::KeyPress:
        return keyPress(widget, f, static_cast<QKeyEvent*>(event));
    case QEvent::KeyRelease:
        keyRelease(widget, f);
        break;
    case QEvent::Wheel:
        return f.filter == KeyFilter::NoTyping;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::ZOrderChange:
        if (watched == widget)
            placeHighlight(widget, f);
        break;
    default:
        break;
    }
    return false;
}
