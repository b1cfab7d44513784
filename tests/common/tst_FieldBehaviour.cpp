/*
 * Drives a small data-entry window through real key, mouse, paste, drop and input-method events to
 * pin what FieldBehaviour adds to Qt widgets: key filters, case rules, a typed-length limit,
 * whole-text selection on entry, Return chains, highlight frames that follow the focus and hints
 * in a bar. Each test gets a new TestWindow from init, shown and made active, with every rule
 * registered in its constructor. Each key's press and release go separately to whatever has the
 * focus at that moment. The checks read text, caret, selection, focus, the eff-named frames and
 * the fieldEntered and fieldExited signals.
 */
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include "common/FieldBehaviour.h"
#include "common/WindowBase.h"
#include "support/UserEdits.h"
#include "support/WindowTest.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Text the hint bar shows until a hint replaces it.
const QString designText = u"Benvenuto nella scheda."_s;
const QString hintSalva = u"Salva la scheda corrente."_s;
const QString hintEsci = u"Chiude la finestra."_s;
const QString hintCitta = u"Città di residenza."_s;

// A small data-entry window with one field of each kind. Tab order is the
// creation order: txtNumero, txtImporto, txtCognome, txtNote, txtTipo,
// txtCitta, cmdSalva.
struct TestWindow
{
    // Parent of every widget here. The destructor deletes it, and with it, through Qt's parent
    // ownership, every child including FieldBehaviour.
    QWidget* window = nullptr;
    FieldBehaviour* fields = nullptr;
    QFrame* pnlSfondo = nullptr;
    QLabel* lblCognome = nullptr;
    QLineEdit* txtNumero = nullptr;   // digits only
    QLineEdit* txtImporto = nullptr;  // digits and comma
    QLineEdit* txtCognome = nullptr;  // upper case and trim
    QLineEdit* txtNote = nullptr;     // trim only, at most 6 typed
    QComboBox* txtTipo = nullptr;     // no typing
    QComboBox* txtCitta = nullptr;    // editable, upper case, has a hint
    QPushButton* cmdSalva = nullptr;
    QToolButton* cmdEsci = nullptr;   // a picture button
    QLabel* panInfo = nullptr;
    // Counts the clicks of cmdSalva, which shows whether a Return that only moves the focus there
    // also pressed it.
    int salvaClicks = 0;

    TestWindow()
    {
        window = new QWidget;
        window->setObjectName(u"frmProva"_s);
        window->resize(420, 300);
        pnlSfondo = new QFrame(window);
        pnlSfondo->setObjectName(u"pnlSfondo"_s);
        pnlSfondo->setGeometry(0, 0, 420, 240);

        lblCognome = new QLabel(u"Cognome"_s, pnlSfondo);
        lblCognome->setObjectName(u"lblCognome"_s);
        lblCognome->setGeometry(300, 70, 80, 20);

        txtNumero = edit(u"txtNumero"_s, QRect(75, 30, 178, 22));
        txtImporto = edit(u"txtImporto"_s, QRect(75, 70, 178, 24));
        txtCognome = edit(u"txtCognome"_s, QRect(75, 110, 178, 22));
        txtNote = edit(u"txtNote"_s, QRect(75, 150, 178, 22));
        txtTipo = combo(u"txtTipo"_s, QRect(75, 190, 120, 22));
        txtTipo->addItems({u"Fisso"_s, u"Variabile"_s});
        txtTipo->setCurrentIndex(0);
        txtCitta = combo(u"txtCitta"_s, QRect(220, 190, 120, 22));
        txtCitta->addItems({u"Roma"_s, u"Milano"_s});
        // No item is chosen, so the edit text starts empty. InsertAtBottom means a Return left to
        // the combo would append the typed text, which comboSeesEachKeyOnce checks does not
        // happen.
        txtCitta->setCurrentIndex(-1);
        txtCitta->setInsertPolicy(QComboBox::InsertAtBottom);

        cmdSalva = new QPushButton(u"Salva"_s, pnlSfondo);
        cmdSalva->setObjectName(u"cmdSalva"_s);
        cmdSalva->setGeometry(300, 30, 80, 24);
        QObject::connect(cmdSalva, &QPushButton::clicked, [this] { ++salvaClicks; });
        cmdEsci = new QToolButton(pnlSfondo);
        cmdEsci->setObjectName(u"cmdEsci"_s);
        cmdEsci->setGeometry(300, 130, 32, 32);
        // Takes no focus, so clicking it leaves the focus and the highlight where they were.
        cmdEsci->setFocusPolicy(Qt::NoFocus);

        panInfo = new QLabel(designText, window);
        panInfo->setObjectName(u"panInfo"_s);
        panInfo->setGeometry(0, 270, 420, 30);

        // Built after every widget exists, since each call below names a widget already made.
        fields = new FieldBehaviour(window);
        // Every field but the buttons gets a highlight, which the tests find as an eff-named
        // sibling in pnlSfondo.
        for (QWidget* f : std::initializer_list<QWidget*>{txtNumero, txtImporto, txtCognome, txtNote, txtTipo, txtCitta})
            fields->addHighlight(f);
        fields->setKeyFilter(txtNumero, KeyFilter::Digits);
        fields->setKeyFilter(txtImporto, KeyFilter::DigitsAndComma);
        fields->setKeyFilter(txtTipo, KeyFilter::NoTyping);
        fields->setCaseRule(txtCognome, CaseRule::UpperAndTrim);
        fields->setCaseRule(txtNote, CaseRule::TrimOnly);
        fields->setCaseRule(txtCitta, CaseRule::UpperAndTrim);
        fields->setMaxTyped(txtNote, 6);
        // A closed chain over the four edits, and one ending on a push button.
        fields->setSuccessor(txtNumero, txtImporto);
        fields->setSuccessor(txtImporto, txtCognome);
        fields->setSuccessor(txtCognome, txtNote);
        fields->setSuccessor(txtNote, txtNumero);
        fields->setSuccessor(txtCitta, cmdSalva);

        fields->setHintBar(panInfo);
        fields->setHint(cmdSalva, hintSalva);
        fields->setHint(cmdEsci, hintEsci);
        fields->setHint(txtCitta, hintCitta);
        // Both backgrounds clear the hint bar when the mouse is over them, unlike labels, fields
        // and highlights, as the hints test shows.
        fields->addBackground(window);
        fields->addBackground(pnlSfondo);
    }

    ~TestWindow() { delete window; }

    QLineEdit* edit(const QString& name, const QRect& geometry)
    {
        // Every field sits on pnlSfondo, so its highlight is a child of pnlSfondo too.
        auto* e = new QLineEdit(pnlSfondo);
        e->setObjectName(name);
        e->setGeometry(geometry);
        return e;
    }

    QComboBox* combo(const QString& name, const QRect& geometry)
    {
        auto* c = new QComboBox(pnlSfondo);
        c->setObjectName(name);
        // Both combos are editable so that each has a line edit to filter and to rule; txtTipo
        // forbids typing through its key filter instead.
        c->setEditable(true);
        c->setGeometry(geometry);
        return c;
    }

    QStringList visibleHighlights() const
    {
        QStringList names;
        // Names come in child order, so a check against a one-item list also proves that no other
        // frame is visible.
        for (QWidget* child : pnlSfondo->findChildren<QWidget*>()) {
            if (child->objectName().startsWith(u"eff"_s) && child->isVisible())
                names << child->objectName();
        }
        return names;
    }
};

// A key as the user types it: the press goes to the focused widget, the
// release to whatever has the focus after the press.
void type(Qt::Key key, const QString& text = {}, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    // focusWidget is asked again for the release, so when the press moves the focus, as Return
    // does along a chain, the release reaches the new field.
    QTest::sendKeyEvent(QTest::Press, QApplication::focusWidget(), key, text, mods);
    QTest::sendKeyEvent(QTest::Release, QApplication::focusWidget(), key, text, mods);
}

void typeText(const QString& text)
{
    // Digits get their own key code, e.g. '7' becomes Qt::Key_7, so the digit filters see a real
    // digit key; every other character goes as Key_unknown with its text.
    for (const QChar c : text)
        type(c.isDigit() ? Qt::Key(Qt::Key_0 + c.digitValue()) : Qt::Key_unknown, QString(c));
}

} // namespace

class tst_FieldBehaviour : public QObject
{
    Q_OBJECT

private:
    // Rebuilt for every test, so rules and highlight state never carry over between tests.
    std::unique_ptr<TestWindow> m_w;

private slots:
    // Lets QSignalSpy store the QWidget* arguments of fieldEntered and fieldExited as QVariants.
    void initTestCase() { qRegisterMetaType<QWidget*>(); }

    void init()
    {
        m_w = std::make_unique<TestWindow>();
        // The window must be active before any key is sent, since QApplication::focusWidget only
        // names a widget of the active window.
        QVERIFY(ShowActive(m_w->window));
    }

    void cleanup() { m_w.reset(); }

    void keyFilters_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("caretAfter");

        const int none = Qt::NoModifier;
        // Digits lets digits through, keypad ones too, and also Backspace, Delete, Left and Right.
        // It swallows letters, punctuation, blanks, Home, End, Up and Ctrl+V, and in those rows
        // text and caret stay as they were.
        QTest::newRow("digit") << u"txtNumero"_s << u"12"_s << 2 << int(Qt::Key_5) << u"5"_s << none << u"125"_s << 3;
        QTest::newRow("keypad digit") << u"txtNumero"_s << u"12"_s << 2 << int(Qt::Key_5) << u"5"_s << int(Qt::KeypadModifier) << u"125"_s << 3;
        QTest::newRow("letter") << u"txtNumero"_s << u"12"_s << 2 << int(Qt::Key_X) << u"x"_s << none << u"12"_s << 2;
        QTest::newRow("point") << u"txtNumero"_s << u"12"_s << 2 << int(Qt::Key_Period) << u"."_s << none << u"12"_s << 2;
        QTest::newRow("minus") << u"txtNumero"_s << u"12"_s << 2 << int(Qt::Key_Minus) << u"-"_s << none << u"12"_s << 2;
        QTest::newRow("blank") << u"txtNumero"_s << u"12"_s << 1 << int(Qt::Key_Space) << u" "_s << none << u"12"_s << 1;
        QTest::newRow("comma") << u"txtNumero"_s << u"12"_s << 2 << int(Qt::Key_Comma) << u","_s << none << u"12"_s << 2;
        QTest::newRow("backspace") << u"txtNumero"_s << u"123"_s << 2 << int(Qt::Key_Backspace) << QString() << none << u"13"_s << 1;
        QTest::newRow("delete") << u"txtNumero"_s << u"123"_s << 0 << int(Qt::Key_Delete) << QString() << none << u"23"_s << 0;
        QTest::newRow("left") << u"txtNumero"_s << u"123"_s << 2 << int(Qt::Key_Left) << QString() << none << u"123"_s << 1;
        QTest::newRow("right") << u"txtNumero"_s << u"123"_s << 0 << int(Qt::Key_Right) << QString() << none << u"123"_s << 1;
        QTest::newRow("home") << u"txtNumero"_s << u"123"_s << 2 << int(Qt::Key_Home) << QString() << none << u"123"_s << 2;
        QTest::newRow("end") << u"txtNumero"_s << u"123"_s << 0 << int(Qt::Key_End) << QString() << none << u"123"_s << 0;
        QTest::newRow("up") << u"txtNumero"_s << u"123"_s << 1 << int(Qt::Key_Up) << QString() << none << u"123"_s << 1;
        QTest::newRow("ctrl+v") << u"txtNumero"_s << u"12"_s << 2 << int(Qt::Key_V) << u"\x16"_s << int(Qt::ControlModifier) << u"12"_s << 2;
        // DigitsAndComma adds only the comma to the digits; the point and letters are still
        // swallowed.
        QTest::newRow("comma field: comma") << u"txtImporto"_s << u"12"_s << 2 << int(Qt::Key_Comma) << u","_s << none << u"12,"_s << 3;
        QTest::newRow("comma field: point") << u"txtImporto"_s << u"12"_s << 2 << int(Qt::Key_Period) << u"."_s << none << u"12"_s << 2;
        QTest::newRow("comma field: digit") << u"txtImporto"_s << u"1,"_s << 2 << int(Qt::Key_7) << u"7"_s << none << u"1,7"_s << 3;
        QTest::newRow("comma field: letter") << u"txtImporto"_s << u"1,"_s << 2 << int(Qt::Key_E) << u"e"_s << none << u"1,"_s << 2;
        // NoTyping swallows every key listed, Down and Return included, so neither the text nor
        // the chosen item changes.
        QTest::newRow("no typing: digit") << u"txtTipo"_s << u"Fisso"_s << 5 << int(Qt::Key_5) << u"5"_s << none << u"Fisso"_s << 5;
        QTest::newRow("no typing: backspace") << u"txtTipo"_s << u"Fisso"_s << 5 << int(Qt::Key_Backspace) << QString() << none << u"Fisso"_s << 5;
        QTest::newRow("no typing: down") << u"txtTipo"_s << u"Fisso"_s << 5 << int(Qt::Key_Down) << QString() << none << u"Fisso"_s << 5;
        QTest::newRow("no typing: return") << u"txtTipo"_s << u"Fisso"_s << 5 << int(Qt::Key_Return) << u"\r"_s << none << u"Fisso"_s << 5;
    }

    void keyFilters()
    {
        QFETCH(QString, field);
        QFETCH(QString, before);
        QFETCH(int, caret);
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(int, modifiers);
        QFETCH(QString, after);
        QFETCH(int, caretAfter);

        auto* widget = m_w->window->findChild<QWidget*>(field);
        QVERIFY(widget);
        QLineEdit* edit = qobject_cast<QLineEdit*>(widget);
        // For a combo the text and caret live in its line edit, while the focus is set on the
        // combo itself.
        if (auto* combo = qobject_cast<QComboBox*>(widget))
            edit = combo->lineEdit();
        // Read before the key so that any change to txtTipo's chosen item is caught, whatever
        // field the row uses.
        const int index = m_w->txtTipo->currentIndex();
        widget->setFocus();
        edit->setText(before);
        edit->setCursorPosition(caret);

        type(Qt::Key(key), text, Qt::KeyboardModifiers(modifiers));

        QCOMPARE(edit->text(), after);
        QCOMPARE(edit->cursorPosition(), caretAfter);
        // A filtered key must neither move the focus nor leave the field.
        QCOMPARE(QApplication::focusWidget(), widget);
        QCOMPARE(m_w->txtTipo->currentIndex(), index);
    }

    void filteredFieldsLetTabThrough()
    {
        // Tab and Shift+Tab pass every filter and follow the creation order, even out of the
        // no-typing combo.
        m_w->txtNumero->setFocus();
        type(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), m_w->txtImporto);
        type(Qt::Key_Backtab, {}, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), m_w->txtNumero);
        m_w->txtTipo->setFocus();
        type(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), m_w->txtCitta);
    }

    void noTypingComboIgnoresTheWheel()
    {
        const QPoint centre = m_w->txtTipo->rect().center();
        // One notch down (-120) over a plain combo would select the next item.
        QWheelEvent wheel(centre, m_w->txtTipo->mapToGlobal(centre), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(m_w->txtTipo, &wheel);
        QCOMPARE(m_w->txtTipo->currentIndex(), 0);
    }

    void textNotTypedIsNotFiltered()
    {
        // Filters act only on keys: insert() and paste() put any character into a Digits field.
        m_w->txtNumero->setFocus();
        m_w->txtNumero->setText(u"ab.-"_s);
        m_w->txtNumero->end(false);
        m_w->txtNumero->insert(u"x y"_s);
        QCOMPARE(m_w->txtNumero->text(), u"ab.-x y"_s);

        // What the context menu's paste does.
        QApplication::clipboard()->setText(u"q,1"_s);
        m_w->txtNumero->paste();
        QCOMPARE(m_w->txtNumero->text(), u"ab.-x yq,1"_s);

        // Text set by the program may be longer than what can be typed.
        m_w->txtNote->setText(u"abcdefghij"_s);
        QCOMPARE(m_w->txtNote->text(), u"abcdefghij"_s);

        // In an upper-case field pasted letters change at once, and a text the
        // program set changes with them.
        m_w->txtCognome->setFocus();
        m_w->txtCognome->setText(u"ros"_s);
        m_w->txtCognome->setCursorPosition(3);
        m_w->txtCognome->paste();
        // Pasted letters are upper-cased at once, together with the "ros" set before; the inner
        // comma is kept.
        QCOMPARE(m_w->txtCognome->text(), u"ROSQ,1"_s);
        // The arrow's release runs the rule again and changes nothing, the text being upper case
        // already.
        type(Qt::Key_Left);
        QCOMPARE(m_w->txtCognome->text(), u"ROSQ,1"_s);
    }

    void typedLengthLimit()
    {
        m_w->txtNote->setFocus();
        // Eight keys but six characters: the last two presses are dropped.
        typeText(u"abcdefgh"_s);
        QCOMPARE(m_w->txtNote->text(), u"abcdef"_s);
        // Replacing a selection is still possible at the limit.
        m_w->txtNote->setSelection(0, 2);
        typeText(u"xy"_s);
        QCOMPARE(m_w->txtNote->text(), u"xycdef"_s);
    }

    // The limit and the case rule hold for text put in any way but typing;
    // the key filters still do not (a pasted letter stays in a digits field).
    void limitAndCaseRuleOnEveryEdit_data()
    {
        QTest::addColumn<int>("way");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("put");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("caretAfter");

        // Adds each row once for every edit way, with the way's name in the data tag.
        for (EditWay way : {EditWay::KeyPaste, EditWay::MenuPaste, EditWay::Drop, EditWay::InputMethod}) {
            const int w = int(way);
            // Returns the new row so that each call can stream the remaining columns onto it.
            const auto row = [&](const char* what) -> QTestData& {
                return QTest::addRow("%s: %s", EditWayName(way), what) << w;
            };
            // Only what fits is kept, inserted at the caret, and the caret ends after it: "via"
            // leaves room for 3 of "lunga", and "abcd" for 2 of "XYZ".
            row("over the limit at the end") << u"txtNote"_s << u"via"_s << 3 << u"lunga"_s << u"vialun"_s << 6;
            row("over the limit inside") << u"txtNote"_s << u"abcd"_s << 2 << u"XYZ"_s << u"abXYcd"_s << 4;
            row("full field") << u"txtNote"_s << u"abcdef"_s << 6 << u"g"_s << u"abcdef"_s << 6;
            // Trimming comes first, so "  roma  " fits as "roma".
            row("trimmed before the limit") << u"txtNote"_s << QString() << 0 << u"  roma  "_s << u"roma"_s << 4;
            row("upper case") << u"txtCognome"_s << u"ROSSI"_s << 5 << u" de luca"_s << u"ROSSI DE LUCA"_s << 13;
            row("combo upper case") << u"txtCitta"_s << QString() << 0 << u"bari "_s << u"BARI"_s << 4;
            // (Ctrl+V is swallowed there by the filter, as any control key.)
            if (way != EditWay::KeyPaste)
                row("digits field unfiltered") << u"txtImporto"_s << u"12"_s << 2 << u"a,5"_s << u"12a,5"_s << 5;
        }
    }

    void limitAndCaseRuleOnEveryEdit()
    {
        QFETCH(int, way);
        QFETCH(QString, field);
        QFETCH(QString, before);
        QFETCH(int, caret);
        QFETCH(QString, put);
        QFETCH(QString, after);
        QFETCH(int, caretAfter);

        auto* widget = m_w->window->findChild<QWidget*>(field);
        QVERIFY(widget);
        QLineEdit* edit = EditOfField(widget);
        widget->setFocus();
        edit->setText(before);
        edit->setCursorPosition(caret);

        QVERIFY(PutText(edit, EditWay(way), put));

        QCOMPARE(edit->text(), after);
        QCOMPARE(edit->cursorPosition(), caretAfter);
    }

    void programTextIsNeverCut()
    {
        // A loaded text longer than the limit shows whole, and the user may
        // shorten it but not lengthen it.
        m_w->txtNote->setFocus();
        m_w->txtNote->setText(u"abcdefghij"_s);
        QCOMPARE(m_w->txtNote->text(), u"abcdefghij"_s);
        // The caret goes to the end, so the paste would lengthen the text.
        m_w->txtNote->end(false);
        // At ten characters against a limit of six no room is left, so the paste adds nothing.
        QVERIFY(PutText(m_w->txtNote, EditWay::MenuPaste, u"kl"_s));
        QCOMPARE(m_w->txtNote->text(), u"abcdefghij"_s);
        // Shortening is allowed, but nine characters are still over six, so the input method adds
        // nothing either.
        type(Qt::Key_Backspace);
        QCOMPARE(m_w->txtNote->text(), u"abcdefghi"_s);
        QVERIFY(PutText(m_w->txtNote, EditWay::InputMethod, u"xyz"_s));
        QCOMPARE(m_w->txtNote->text(), u"abcdefghi"_s);

        // The program's text keeps its case and blanks until the user edits it.
        m_w->txtCognome->setText(u" de rossi "_s);
        QCOMPARE(m_w->txtCognome->text(), u" de rossi "_s);
    }

    void programTextShowsFromItsStart()
    {
        const QString longText = u"Contratto a tempo determinato"_s;
        for (QLineEdit* edit : {m_w->txtNote, m_w->txtCognome, m_w->txtCitta->lineEdit()}) {
            edit->setText(longText);
            // A plain QLineEdit puts the caret at the end after setText; here it must be at 0, so
            // a long text shows its start.
            QCOMPARE(edit->cursorPosition(), 0);
        }
        // The same holds for the combo's edit text and for picking an item.
        m_w->txtCitta->setEditText(u"Reggio Emilia"_s);
        QCOMPARE(m_w->txtCitta->lineEdit()->cursorPosition(), 0);
        m_w->txtCitta->setCurrentIndex(1);
        QCOMPARE(m_w->txtCitta->lineEdit()->cursorPosition(), 0);

        // What the user types or pastes leaves the caret after it.
        m_w->txtCognome->setFocus();
        m_w->txtCognome->clear();
        typeText(u"ab"_s);
        // Typed or pasted text leaves the caret after itself: 2 after "ab", and 4 after pasting
        // "cd", which the rule upper-cases.
        QCOMPARE(m_w->txtCognome->cursorPosition(), 2);
        QVERIFY(PutText(m_w->txtCognome, EditWay::MenuPaste, u"cd"_s));
        QCOMPARE(m_w->txtCognome->text(), u"ABCD"_s);
        QCOMPARE(m_w->txtCognome->cursorPosition(), 4);
    }

    // Entered any way but by a mouse click, a field has its whole text
    // selected, so what is typed replaces it.
    void enteringSelectsTheWholeText_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("selected");
        QTest::newRow("Return") << u"return"_s << true;
        QTest::newRow("Tab") << u"tab"_s << true;
        QTest::newRow("program") << u"program"_s << true;
        QTest::newRow("program behind a message box") << u"behind a box"_s << true;
        QTest::newRow("first showing") << u"showing"_s << true;
        QTest::newRow("mouse click") << u"click"_s << false;
        // Coming back to the window where the field already had the focus is no new entry, so the
        // caret left at 1 stays, with no selection.
        QTest::newRow("back from a message box") << u"back"_s << false;
    }

    void enteringSelectsTheWholeText()
    {
        QFETCH(QString, how);
        QFETCH(bool, selected);
        // txtImporto is the target in every row; the focus starts on txtNumero, whose successor
        // and Tab neighbour it is.
        QLineEdit* target = m_w->txtImporto;
        target->setText(u"0,00"_s);
        m_w->txtNumero->setFocus();

        QWidget box;
        box.resize(100, 60);
        if (how == u"return"_s) {
            type(Qt::Key_Return, u"\r"_s);
        } else if (how == u"tab"_s) {
            type(Qt::Key_Tab);
        } else if (how == u"program"_s) {
            // The program sets the focus with OtherFocusReason while the window is active.
            target->setFocus(Qt::OtherFocusReason);
        } else if (how == u"behind a box"_s) {
            // Here the focus is set while another window is active, and it takes effect when the
            // test window is activated again.
            QVERIFY(ShowActive(&box));
            target->setFocus(Qt::OtherFocusReason);
            QVERIFY(ShowActive(m_w->window));
        } else if (how == u"showing"_s) {
            // The focus set while the window is hidden takes effect when the window is shown.
            m_w->window->hide();
            target->setFocus();
            QVERIFY(ShowActive(m_w->window));
        } else if (how == u"click"_s) {
            // A click near the right end puts the caret there and must not select.
            QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(target->width() - 4, target->height() / 2));
        } else if (how == u"back"_s) {
            target->setFocus(Qt::OtherFocusReason);
            // Moving the caret drops the selection, and reactivating the window must not select
            // again.
            target->setCursorPosition(1);
            QVERIFY(ShowActive(&box));
            QVERIFY(ShowActive(m_w->window));
        }
        // QTRY_COMPARE waits, since activation and focus events may arrive after the calls above.
        QTRY_COMPARE(QApplication::focusWidget(), target);
        QCOMPARE(target->selectedText() == target->text(), selected);
        if (selected) {
            // The view stays at the start of the text.
            QCOMPARE(target->cursorPosition(), 0);
            // "1500" replaces the selected "0,00" whole.
            typeText(u"1500"_s);
            QCOMPARE(target->text(), u"1500"_s);
        }
    }

    void enteredComboAndCaseRuleKeepTheSelection()
    {
        // A combo's text is selected in its line edit; the release of the
        // Return that entered an upper-case field rules its text and keeps it
        // selected for replacing.
        m_w->txtCitta->setCompleter(nullptr);
        m_w->txtCitta->setEditText(u"Roma"_s);
        m_w->txtTipo->setFocus();
        type(Qt::Key_Tab);
        // The release of Tab lands in txtCitta and upper-cases "Roma", and the whole text stays
        // selected.
        QCOMPARE(m_w->txtCitta->lineEdit()->selectedText(), u"ROMA"_s);

        m_w->txtCognome->setText(u"verdi"_s);
        m_w->txtImporto->setFocus();
        type(Qt::Key_Return, u"\r"_s);
        QCOMPARE(QApplication::focusWidget(), m_w->txtCognome);
        QCOMPARE(m_w->txtCognome->text(), u"VERDI"_s);
        QCOMPARE(m_w->txtCognome->selectedText(), u"VERDI"_s);
        // Typing one letter replaces the selected "VERDI".
        typeText(u"b"_s);
        QCOMPARE(m_w->txtCognome->text(), u"B"_s);
    }

    void caseRules_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("caretAfter");

        // UpperAndTrim upper-cases a typed letter at the caret.
        QTest::newRow("a becomes A") << u"txtCognome"_s << u"ROSS"_s << 4 << int(Qt::Key_A) << u"a"_s << u"ROSSA"_s << 5;
        // An accented letter is left in lower case in this row.
        QTest::newRow("accented letter stays") << u"txtCognome"_s << u"PERN"_s << 4 << int(Qt::Key_unknown) << u"è"_s << u"PERNè"_s << 5;
        // A blank at either end is trimmed away, while one inside stays. At the start the caret
        // ends at 1 although the blank is gone.
        QTest::newRow("blank at the end") << u"txtCognome"_s << u"ROSSI"_s << 5 << int(Qt::Key_Space) << u" "_s << u"ROSSI"_s << 5;
        QTest::newRow("blank at the start") << u"txtCognome"_s << u"ROSSI"_s << 0 << int(Qt::Key_Space) << u" "_s << u"ROSSI"_s << 1;
        QTest::newRow("blank inside") << u"txtCognome"_s << u"DEROSSI"_s << 2 << int(Qt::Key_Space) << u" "_s << u"DE ROSSI"_s << 3;
        QTest::newRow("letter in the middle") << u"txtCognome"_s << u"RSSI"_s << 1 << int(Qt::Key_O) << u"o"_s << u"ROSSI"_s << 2;
        // A key without text still runs the rule on its release: Right moves the caret to 2, and
        // the set text "de rossi" becomes "DE ROSSI".
        QTest::newRow("arrow release") << u"txtCognome"_s << u"de rossi"_s << 1 << int(Qt::Key_Right) << QString() << u"DE ROSSI"_s << 2;
        QTest::newRow("trim only keeps case") << u"txtNote"_s << u"via"_s << 3 << int(Qt::Key_A) << u"a"_s << u"viaa"_s << 4;
        QTest::newRow("trim only, blank at the end") << u"txtNote"_s << u"via"_s << 3 << int(Qt::Key_Space) << u" "_s << u"via"_s << 3;
        // TrimOnly keeps the case but drops the tab and the control character at the ends; Left
        // from caret 2 leaves it at 1 in the trimmed "via".
        QTest::newRow("trim only, control characters") << u"txtNote"_s << u"\tvia\x01"_s << 2 << int(Qt::Key_Left) << QString() << u"via"_s << 1;
        QTest::newRow("combo: a becomes A") << u"txtCitta"_s << u"ROM"_s << 3 << int(Qt::Key_A) << u"a"_s << u"ROMA"_s << 4;
        QTest::newRow("combo: blank at the end") << u"txtCitta"_s << u"ROMA"_s << 4 << int(Qt::Key_Space) << u" "_s << u"ROMA"_s << 4;
    }

    void caseRules()
    {
        QFETCH(QString, field);
        QFETCH(QString, before);
        QFETCH(int, caret);
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(QString, after);
        QFETCH(int, caretAfter);

        auto* widget = m_w->window->findChild<QWidget*>(field);
        QVERIFY(widget);
        QLineEdit* edit = EditOfField(widget);
        widget->setFocus();
        edit->setText(before);
        edit->setCursorPosition(caret);

        type(Qt::Key(key), text);

        QCOMPARE(edit->text(), after);
        QCOMPARE(edit->cursorPosition(), caretAfter);
    }

    void caseRuleClearsTheSelection()
    {
        m_w->txtCognome->setFocus();
        m_w->txtCognome->setText(u"bianchi"_s);
        m_w->txtCognome->setSelection(0, 3);
        // A Shift release alone runs the rule. When the text changes, the selection is dropped and
        // the caret stays at the selection's end, 3.
        QTest::sendKeyEvent(QTest::Release, m_w->txtCognome, Qt::Key_Shift, QString(), Qt::NoModifier);
        QCOMPARE(m_w->txtCognome->text(), u"BIANCHI"_s);
        QVERIFY(!m_w->txtCognome->hasSelectedText());
        QCOMPARE(m_w->txtCognome->cursorPosition(), 3);

        // Text already in canonical form is left alone, selection included.
        m_w->txtCognome->setSelection(1, 2);
        QTest::sendKeyEvent(QTest::Release, m_w->txtCognome, Qt::Key_Shift, QString(), Qt::NoModifier);
        QCOMPARE(m_w->txtCognome->selectedText(), u"IA"_s);
    }

    void comboSeesEachKeyOnce()
    {
        // Keys reach the combo's line edit through the combo (as typed) or
        // straight at the line edit; both ways they are filtered.
        auto* tipo = m_w->txtTipo->lineEdit();
        m_w->txtTipo->setFocus();
        // One X goes to the combo and one straight to its line edit. A key handled twice or let
        // through would change "Fisso".
        QTest::keyClick(m_w->txtTipo, Qt::Key_X);
        QTest::keyClick(tipo, Qt::Key_X);
        QTest::keyClick(tipo, Qt::Key_Backspace);
        QCOMPARE(tipo->text(), u"Fisso"_s);

        auto* citta = m_w->txtCitta->lineEdit();
        m_w->txtCitta->setCompleter(nullptr);
        m_w->txtCitta->setFocus();
        // Two letters go through the combo and "c " straight to the line edit, which must give
        // "ABC", with no doubled letters and the trailing blank trimmed.
        QTest::keyClicks(m_w->txtCitta, u"ab"_s);
        QTest::keyClicks(citta, u"c "_s);
        QCOMPARE(citta->text(), u"ABC"_s);
        QCOMPARE(m_w->txtCitta->currentText(), u"ABC"_s);

        // Return moves on without adding the text to the list.
        type(Qt::Key_Return, u"\r"_s);
        QCOMPARE(QApplication::focusWidget(), m_w->cmdSalva);
        // Still two items: under InsertAtBottom, a Return the combo handled itself would have
        // added "ABC".
        QCOMPARE(m_w->txtCitta->count(), 2);
        QCOMPARE(m_w->salvaClicks, 0);
    }

    void returnChain()
    {
        // txtNumero already holds the focus from the first showing, so setting it again adds no
        // entry to the spy.
        QSignalSpy entered(m_w->fields, &FieldBehaviour::fieldEntered);
        m_w->txtNumero->setFocus();
        m_w->txtCognome->setText(u"verdi"_s);
        m_w->txtNumero->setText(u"42"_s);

        type(Qt::Key_Return, u"\r"_s);
        QCOMPARE(QApplication::focusWidget(), m_w->txtImporto);
        QCOMPARE(m_w->visibleHighlights(), QStringList{u"effImporto"_s});
        // Return moves on without changing the text it leaves.
        QCOMPARE(m_w->txtNumero->text(), u"42"_s);

        // The keypad's Enter is Return too; its release lands in the next field
        // and runs that field's case rule.
        type(Qt::Key_Enter, u"\r"_s, Qt::KeypadModifier);
        QCOMPARE(QApplication::focusWidget(), m_w->txtCognome);
        QCOMPARE(m_w->txtCognome->text(), u"VERDI"_s);

        type(Qt::Key_Return, u"\r"_s);
        QCOMPARE(QApplication::focusWidget(), m_w->txtNote);
        // The chain is closed: the last field leads back to the first.
        type(Qt::Key_Return, u"\r"_s);
        QCOMPARE(QApplication::focusWidget(), m_w->txtNumero);
        QCOMPARE(m_w->visibleHighlights(), QStringList{u"effNumero"_s});
        // Four moves: to Importo, Cognome, Note and back to Numero.
        QCOMPARE(entered.size(), 4);
        // Return in a field never clicks cmdSalva, though it is an auto-default button of the
        // window.
        QCOMPARE(m_w->salvaClicks, 0);
    }

    void returnChainEndingOnAButton()
    {
        // Return on an auto-default push button clicks it, so the first Return here must only move
        // the focus there.
        QVERIFY(m_w->cmdSalva->autoDefault());
        m_w->txtCitta->setFocus();
        type(Qt::Key_Return, u"\r"_s);
        QCOMPARE(QApplication::focusWidget(), m_w->cmdSalva);
        QCOMPARE(m_w->salvaClicks, 0);
        // A push button has no highlight, and txtCitta's own is hidden once the focus leaves it.
        QVERIFY(m_w->visibleHighlights().isEmpty());

        type(Qt::Key_Return, u"\r"_s);
        // Once on the button, Return, Space and keypad Enter each click it.
        QCOMPARE(m_w->salvaClicks, 1);
        type(Qt::Key_Space, u" "_s);
        QCOMPARE(m_w->salvaClicks, 2);
        type(Qt::Key_Enter, u"\r"_s, Qt::KeypadModifier);
        QCOMPARE(m_w->salvaClicks, 3);
    }

    void returnNeverReachesTheDialog_data()
    {
        QTest::addColumn<bool>("fresh");
        QTest::newRow("dialog") << false;
        QTest::newRow("fresh window") << true;
    }

    void returnNeverReachesTheDialog()
    {
        QFETCH(bool, fresh);
        // A plain QDialog answers an unhandled Return by clicking its default button; the same
        // check runs with FreshWindow.
        std::unique_ptr<QDialog> dialog(fresh ? new FreshWindow(nullptr) : new QDialog);
        dialog->resize(300, 200);
        auto* txtPrimo = new QLineEdit(dialog.get());
        txtPrimo->setGeometry(10, 10, 100, 22);
        auto* txtSecondo = new QLineEdit(dialog.get());
        txtSecondo->setGeometry(10, 50, 100, 22);
        auto* cmdOK = new QPushButton(u"OK"_s, dialog.get());
        cmdOK->setGeometry(10, 90, 80, 24);
        cmdOK->setDefault(true);
        auto* cmdAvanti = new QPushButton(u"Avanti"_s, dialog.get());
        cmdAvanti->setGeometry(100, 90, 80, 24);
        int okClicks = 0;
        int avantiClicks = 0;
        connect(cmdOK, &QPushButton::clicked, [&] { ++okClicks; });
        connect(cmdAvanti, &QPushButton::clicked, [&] { ++avantiClicks; });
        QSignalSpy finished(dialog.get(), &QDialog::finished);

        auto* fields = new FieldBehaviour(dialog.get());
        fields->setSuccessor(txtPrimo, cmdAvanti);
        // Gets only a case rule and no successor.
        fields->setCaseRule(txtSecondo, CaseRule::TrimOnly); // a field without successor
        QVERIFY(ShowActive(dialog.get()));

        txtSecondo->setFocus();
        type(Qt::Key_Return, u"\r"_s);
        type(Qt::Key_Enter, u"\r"_s, Qt::KeypadModifier);
        // Return and keypad Enter in a field without a successor are swallowed: the focus stays
        // and no button is clicked.
        QCOMPARE(QApplication::focusWidget(), txtSecondo);

        txtPrimo->setFocus();
        type(Qt::Key_Return, u"\r"_s);
        // The chain moves to cmdAvanti without clicking it, and the next Return clicks it.
        QCOMPARE(QApplication::focusWidget(), cmdAvanti);
        QCOMPARE(avantiClicks, 0);
        type(Qt::Key_Return, u"\r"_s);
        QCOMPARE(avantiClicks, 1);

        QCOMPARE(okClicks, 0);
        QVERIFY(dialog->isVisible());
        // cmdOK is never clicked and the dialog never finishes, whichever window class is used.
        QCOMPARE(finished.size(), 0);
    }

    void highlightFollowsTheFocus()
    {
        // The first field takes the focus when the window is first shown.
        QCOMPARE(QApplication::focusWidget(), m_w->txtNumero);
        QCOMPARE(m_w->visibleHighlights(), QStringList{u"effNumero"_s});

        // The spies start after the first showing, so the entry into txtNumero is not in them.
        QSignalSpy entered(m_w->fields, &FieldBehaviour::fieldEntered);
        QSignalSpy exited(m_w->fields, &FieldBehaviour::fieldExited);
        type(Qt::Key_Tab);
        QCOMPARE(m_w->visibleHighlights(), QStringList{u"effImporto"_s});

        // A handler setting the focus.
        m_w->txtCognome->setFocus();
        QCOMPARE(m_w->visibleHighlights(), QStringList{u"effCognome"_s});
        m_w->txtCitta->setFocus();
        QCOMPARE(m_w->visibleHighlights(), QStringList{u"effCitta"_s});

        // Clicking a push button takes the focus and the highlight away; a
        // picture button takes neither.
        QTest::mouseClick(m_w->cmdEsci, Qt::LeftButton);
        // The picture button takes no focus, so txtCitta keeps its highlight.
        QCOMPARE(m_w->visibleHighlights(), QStringList{u"effCitta"_s});
        QTest::mouseClick(m_w->cmdSalva, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), m_w->cmdSalva);
        QVERIFY(m_w->visibleHighlights().isEmpty());
        QTest::mouseClick(m_w->txtNote, Qt::LeftButton);
        QCOMPARE(m_w->visibleHighlights(), QStringList{u"effNote"_s});

        auto names = [](const QSignalSpy& spy) {
            QStringList out;
            for (const QList<QVariant>& args : spy)
                out << args.at(0).value<QWidget*>()->objectName();
            return out;
        };
        // The push button is no field, so leaving txtCitta for it adds an exit but no entry;
        // clicking txtNote then adds only the entry.
        QCOMPARE(names(entered), (QStringList{u"txtImporto"_s, u"txtCognome"_s, u"txtCitta"_s, u"txtNote"_s}));
        QCOMPARE(names(exited), (QStringList{u"txtNumero"_s, u"txtImporto"_s, u"txtCognome"_s, u"txtCitta"_s}));
    }

    void exitHidesTheHighlightBeforeTheHandlerRuns()
    {
        m_w->txtImporto->setFocus();
        // Starts true, so the check also fails if fieldExited never arrives.
        bool visibleDuringExit = true;
        const auto watch = connect(m_w->fields, &FieldBehaviour::fieldExited, [&](QWidget* field) {
            // highlightOf gives a field's frame, which must be hidden by the time the signal is
            // emitted.
            visibleDuringExit = m_w->fields->highlightOf(field)->isVisible();
        });
        m_w->txtNote->setFocus();
        disconnect(watch);
        QVERIFY(!visibleDuringExit);
    }

    void messageBoxAndMenuRunNoEnterOrExit()
    {
        m_w->txtImporto->setFocus();
        QSignalSpy entered(m_w->fields, &FieldBehaviour::fieldEntered);
        QSignalSpy exited(m_w->fields, &FieldBehaviour::fieldExited);

        // A message box comes up and goes away again.
        QWidget box;
        box.resize(100, 60);
        QVERIFY(ShowActive(&box));
        // The field loses the focus while another window is active, yet it keeps its highlight and
        // signals no exit.
        QVERIFY(!m_w->txtImporto->hasFocus());
        QCOMPARE(m_w->visibleHighlights(), QStringList{u"effImporto"_s});
        QVERIFY(ShowActive(m_w->window));
        QCOMPARE(QApplication::focusWidget(), m_w->txtImporto);

        // A context menu opens over the field and closes.
        QMenu menu(m_w->window);
        menu.addAction(u"Incolla"_s);
        menu.popup(m_w->txtImporto->mapToGlobal(QPoint(5, 5)));
        // QTRY waits for the menu to show, and below for the focus to come back once it closes.
        QTRY_VERIFY(menu.isVisible());
        menu.close();
        QTRY_COMPARE(QApplication::focusWidget(), m_w->txtImporto);

        // Neither the box nor the menu counts as leaving or entering the field.
        QCOMPARE(entered.size(), 0);
        QCOMPARE(exited.size(), 0);
        QCOMPARE(m_w->visibleHighlights(), QStringList{u"effImporto"_s});
    }

    void focusSetBehindAMessageBox_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QStringList>("highlights");
        QTest::addColumn<int>("enters");
        QTest::newRow("another field") << u"txtCognome"_s << QStringList{u"effCognome"_s} << 1;
        QTest::newRow("a push button") << u"cmdSalva"_s << QStringList{} << 0;
    }

    void focusSetBehindAMessageBox()
    {
        // A handler shows a box and puts the focus elsewhere before the window
        // is active again.
        QFETCH(QString, target);
        QFETCH(QStringList, highlights);
        QFETCH(int, enters);

        m_w->txtImporto->setFocus();
        QSignalSpy entered(m_w->fields, &FieldBehaviour::fieldEntered);
        QSignalSpy exited(m_w->fields, &FieldBehaviour::fieldExited);
        QWidget box;
        box.resize(100, 60);
        QVERIFY(ShowActive(&box));
        // The focus changes while the box is active and is applied when the window is activated
        // again.
        m_w->window->findChild<QWidget*>(target)->setFocus();
        QVERIFY(ShowActive(m_w->window));

        QCOMPARE(QApplication::focusWidget()->objectName(), target);
        QCOMPARE(m_w->visibleHighlights(), highlights);
        // Exactly one exit, for txtImporto, whatever the target; an entry comes only when the
        // target is a field.
        QCOMPARE(exited.size(), 1);
        QCOMPARE(exited.at(0).at(0).value<QWidget*>(), m_w->txtImporto);
        QCOMPARE(entered.size(), enters);
    }

    void destroyingAFocusedFieldRunsNoExit()
    {
        m_w->txtNote->setFocus();
        int deadExits = 0;
        const auto watch = connect(m_w->fields, &FieldBehaviour::fieldExited, [&](QWidget* field) {
            // While a widget is destroyed its own class part is already gone, so an exit handed
            // the dying field would fail both casts; no such exit may arrive.
            if (!qobject_cast<QLineEdit*>(field) && !qobject_cast<QComboBox*>(field))
                ++deadExits;
        });
        delete m_w->txtNote;
        // Cleared so that nothing later in the test uses the deleted widget.
        m_w->txtNote = nullptr;
        disconnect(watch);
        QCOMPARE(deadExits, 0);
        QVERIFY(m_w->visibleHighlights().size() <= 1);
    }

    void highlightGeometry_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("highlight");
        QTest::addColumn<QRect>("bounds");
        // The frame is the field grown by 4 pixels on each side: 75, 30, 178 × 22 gives 71, 26,
        // 186 × 30.
        QTest::newRow("22 high") << u"txtNumero"_s << u"effNumero"_s << QRect(71, 26, 186, 30);
        QTest::newRow("24 high") << u"txtImporto"_s << u"effImporto"_s << QRect(71, 66, 186, 32);
        QTest::newRow("combo") << u"txtCitta"_s << u"effCitta"_s << QRect(216, 186, 128, 30);
    }

    void highlightGeometry()
    {
        QFETCH(QString, field);
        QFETCH(QString, highlight);
        QFETCH(QRect, bounds);

        auto* f = m_w->window->findChild<QWidget*>(field);
        QWidget* h = m_w->fields->highlightOf(f);
        QVERIFY(h);
        QCOMPARE(h->objectName(), highlight);
        // A sibling of its field that lets clicks pass through and never takes the focus.
        QCOMPARE(h->parentWidget(), f->parentWidget());
        QCOMPARE(h->geometry(), bounds);
        QVERIFY(h->testAttribute(Qt::WA_TransparentForMouseEvents));
        QCOMPARE(h->focusPolicy(), Qt::NoFocus);

        // Directly behind its field, also after the field is raised or moved.
        auto directlyBehind = [&] {
            const QObjectList siblings = f->parentWidget()->children();
            // A parent's children list is its stacking order, bottom first, so the frame must sit
            // just before its field. raise() moves the field to the end, and the frame must follow
            // it.
            return siblings.indexOf(h) == siblings.indexOf(f) - 1;
        };
        QVERIFY(directlyBehind());
        f->raise();
        QVERIFY(directlyBehind());
        f->setGeometry(10, 200, 50, 20);
        // Moving the field moves the frame with the same 4-pixel border: 10, 200, 50 × 20 gives 6,
        // 196, 58 × 28.
        QCOMPARE(h->geometry(), QRect(6, 196, 58, 28));
    }

    void highlightsHiddenAtCreation()
    {
        // A second window that is never shown, checked right after construction.
        TestWindow fresh;
        for (QWidget* f : fresh.pnlSfondo->findChildren<QWidget*>()) {
            if (f->objectName().startsWith(u"eff"_s))
                QVERIFY2(f->isHidden(), qPrintable(f->objectName()));
        }
    }

    void hints()
    {
        struct Step { QWidget* over; QPoint at; QString bar; const char* what; };
        // The steps run in order, and several expect the text an earlier step left.
        TestWindow& w = *m_w;
        // txtNumero has the focus: its highlight is visible around it.
        const QPoint besideNumero = w.txtNumero->geometry().topLeft() + QPoint(-2, 5);
        // Widgets with a hint show it. Fields without one, labels, highlights and the bar itself
        // keep the last text, and the two backgrounds clear it.
        const Step steps[] = {
            {w.lblCognome, {5, 5}, designText, "label keeps the design text"},
            {w.txtNumero, {5, 5}, designText, "field without hint keeps the design text"},
            {w.cmdSalva, {5, 5}, hintSalva, "push button"},
            {w.cmdSalva, {10, 6}, hintSalva, "moving on the button"},
            {w.txtImporto, {5, 5}, hintSalva, "field without hint keeps the last hint"},
            {w.lblCognome, {5, 5}, hintSalva, "label keeps the last hint"},
            {w.pnlSfondo, besideNumero, hintSalva, "highlight keeps the last hint"},
            {w.panInfo, {5, 5}, hintSalva, "hint bar keeps the last hint"},
            {w.pnlSfondo, {5, 5}, QString(), "background panel clears"},
            {w.cmdEsci, {5, 5}, hintEsci, "picture button"},
            {w.window, {5, 255}, QString(), "window background clears"},
            {w.txtCitta, {5, 5}, hintCitta, "combo with a hint"},
            {w.txtTipo, {5, 5}, hintCitta, "combo without a hint"},
        };
        for (const Step& s : steps) {
            // Moves the pointer to a point of the given widget; after each move the bar must hold
            // the step's text.
            QTest::mouseMove(s.over, s.at);
            QVERIFY2(w.panInfo->text() == s.bar,
                     qPrintable(QString::fromLatin1(s.what) + u": \""_s + w.panInfo->text() + u'"'));
        }
    }
};

QTEST_MAIN(tst_FieldBehaviour)
#include "tst_FieldBehaviour.moc"
