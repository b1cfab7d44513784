#include "common/FieldBehaviour.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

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

bool isEditingKey(int key)
{
    return key == Qt::Key_Backspace || key == Qt::Key_Delete || key == Qt::Key_Left
        || key == Qt::Key_Right;
}

// Focus moved because a message box, a menu or another window came up: that is
// not the user leaving the field.
bool isIncidentalFocusChange(const QFocusEvent* event)
{
    return event->reason() == Qt::ActiveWindowFocusReason
        || event->reason() == Qt::PopupFocusReason;
}

} // namespace

FieldBehaviour::FieldBehaviour(QWidget* window) : QObject(window), m_window(window) {}

FieldBehaviour::Field& FieldBehaviour::field(QWidget* widget)
{
    auto it = m_fields.find(widget);
    if (it == m_fields.end()) {
        it = m_fields.insert(widget, Field{});
        widget->installEventFilter(this);
        if (QLineEdit* edit = editOf(widget); edit && edit != widget)
            edit->installEventFilter(this);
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
    if (auto* combo = qobject_cast<QComboBox*>(widget->parentWidget());
        combo && m_fields.contains(combo))
        return combo;
    return nullptr;
}

QWidget* FieldBehaviour::addHighlight(QWidget* widget)
{
    Field& f = field(widget);
    if (!f.highlight) {
        auto* rect = new HighlightRect(widget->parentWidget());
        QString role = widget->objectName();
        if (role.startsWith(u"txt"_s))
            role = role.mid(3);
        rect->setObjectName(u"eff"_s + role);
        rect->hide();
        f.highlight = rect;
        placeHighlight(widget, f);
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

void FieldBehaviour::setCaseRule(QWidget* widget, CaseRule rule) { field(widget).caseRule = rule; }

void FieldBehaviour::setMaxTyped(QWidget* widget, int maxLength) { field(widget).maxTyped = maxLength; }

void FieldBehaviour::setHintBar(QLabel* bar) { m_hintBar = bar; }

void FieldBehaviour::setHint(QWidget* control, const QString& hint)
{
    if (!m_hints.contains(control))
        control->installEventFilter(this);
    control->setMouseTracking(true);
    m_hints.insert(control, hint);
}

void FieldBehaviour::addBackground(QWidget* background)
{
    if (!m_backgrounds.contains(background))
        background->installEventFilter(this);
    background->setMouseTracking(true);
    m_backgrounds.insert(background, true);
}

void FieldBehaviour::placeHighlight(QWidget* widget, const Field& f) const
{
    if (!f.highlight)
        return;
    f.highlight->setGeometry(widget->geometry().adjusted(-4, -4, 4, 4));
    f.highlight->stackUnder(widget);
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
    const int caret = edit->cursorPosition();
    edit->setText(ruled);
    edit->deselect();
    edit->setCursorPosition(std::min<int>(caret, ruled.size()));
}

bool FieldBehaviour::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
        if (m_hintBar) {
            if (const auto it = m_hints.constFind(watched); it != m_hints.constEnd()) {
                m_hintBar->setText(it.value());
            } else if (m_backgrounds.contains(watched)) {
                // Moves over a label or a field without a hint arrive here by
                // propagation: they leave the hint bar as it is.
                auto* background = static_cast<QWidget*>(watched);
                const auto* move = static_cast<QMouseEvent*>(event);
                QWidget* under = background->childAt(move->position().toPoint());
                if (!under || m_backgrounds.contains(under))
                    m_hintBar->setText(QString());
            }
        }
        return false;
    default:
        break;
    }

    QWidget* widget = fieldFor(watched);
    if (!widget)
        return false;
    Field& f = m_fields[widget];
    switch (event->type()) {
    case QEvent::FocusIn:
        if (watched == widget && !isIncidentalFocusChange(static_cast<QFocusEvent*>(event))) {
            if (f.highlight)
                f.highlight->show();
            emit fieldEntered(widget);
        }
        break;
    case QEvent::FocusOut:
        if (watched == widget && !isIncidentalFocusChange(static_cast<QFocusEvent*>(event))) {
            if (f.highlight)
                f.highlight->hide();
            emit fieldExited(widget);
        }
        break;
    case QEvent::KeyPress:
        if (watched == widget)
            return keyPress(widget, f, static_cast<QKeyEvent*>(event));
        break;
    case QEvent::KeyRelease:
        if (watched == widget)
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
