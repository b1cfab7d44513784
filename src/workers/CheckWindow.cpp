#include "workers/CheckWindow.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

#include "common/Services.h"
#include "common/TextCase.h"
#include "common/WhiteBox.h"
#include "workers/TfrmCarta.h"
#include "workers/TfrmCodFisc.h"
#include "workers/TfrmIban.h"
#include "workers/TfrmPartitaIva.h"

using namespace Qt::Literals::StringLiterals;

// The picture is compiled into the window library, a static one: the linker
// leaves its registration out unless something refers to it.
static void registerCheckPictures()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(checks);
        return true;
    }();
    Q_UNUSED(registered);
}

namespace {

// Narrow enough that the edit, as wide as the window allows, shows the
// longest number of the card check (30 digits) whole in its large font.
constexpr int kMargin = 12;
constexpr int kButtonWidth = 100;
constexpr int kButtonHeight = 30;

QFont namedFont(const QString& family, int pointSize, bool bold, QFont::StyleHint hint)
{
    // Asked for by name; where it is not installed the closest one stands in.
    QFont font(family);
    font.setStyleHint(hint);
    font.setPointSize(pointSize);
    font.setBold(bold);
    if (hint == QFont::TypeWriter)
        font.setFixedPitch(true);
    return font;
}

} // namespace

CheckWindow::CheckWindow(QWidget* owner, const Design& design) : FreshWindow(owner)
{
    registerCheckPictures();
    setObjectName(design.windowName);
    setWindowTitle(design.caption);
    FixWindowSize(this, design.width, design.height);

    const int inner = design.width - 2 * kMargin;
    auto* box = new WhiteBox(this, QColor(0x8E, 0xA9, 0xC0));
    box->setGeometry(kMargin, kMargin, inner, 76);

    imgLogo = new QLabel(this);
    imgLogo->setObjectName(u"imgLogo"_s);
    imgLogo->setPixmap(QPixmap(u":/checks/controllo.png"_s));
    imgLogo->setGeometry(kMargin + 10, kMargin + 10, 56, 56);

    lblTitolo = new QLabel(design.instruction, this);
    lblTitolo->setObjectName(u"lblTitolo"_s);
    lblTitolo->setFont(namedFont(u"Verdana"_s, 10, true, QFont::SansSerif));
    lblTitolo->setWordWrap(true);
    lblTitolo->setGeometry(kMargin + 80, kMargin + 6, inner - 90, 64);

    m_edit = new QLineEdit(this);
    m_edit->setObjectName(design.editName);
    m_edit->setFont(namedFont(u"Courier New"_s, 20, true, QFont::TypeWriter));
    m_edit->setGeometry(kMargin, kMargin + 76 + 24, inner, 44);

    const int buttonsTop = design.height - kMargin - kButtonHeight;
    btnControlla = new QPushButton(u"Controlla"_s, this);
    btnControlla->setObjectName(u"btnControlla"_s);
    btnControlla->setGeometry(design.width - kMargin - 2 * kButtonWidth - 10, buttonsTop, kButtonWidth,
                              kButtonHeight);
    btnChiudi = new QPushButton(u"Chiudi"_s, this);
    btnChiudi->setObjectName(u"btnChiudi"_s);
    btnChiudi->setGeometry(design.width - kMargin - kButtonWidth, buttonsTop, kButtonWidth, kButtonHeight);
    for (QPushButton* button : {btnControlla, btnChiudi}) {
        button->setFont(namedFont(u"Verdana"_s, 9, false, QFont::SansSerif));
        // Only the focused button reacts to Return; none is the default.
        button->setAutoDefault(true);
        button->setDefault(false);
    }

    setTabOrder(m_edit, btnControlla);
    setTabOrder(btnControlla, btnChiudi);

    // Return moves to "Controlla"; the limit applies to the user's edits only,
    // so a text handed over by a card is shown and checked whole.
    m_fields = new FieldBehaviour(this);
    m_fields->setSuccessor(m_edit, btnControlla);
    m_fields->setKeyFilter(m_edit, design.filter);
    m_fields->setCaseRule(m_edit, design.caseRule);
    m_fields->setMaxTyped(m_edit, design.maxTyped);

    connect(btnControlla, &QPushButton::clicked, this, &CheckWindow::btnControllaClick);
    connect(btnChiudi, &QPushButton::clicked, this, &CheckWindow::btnChiudiClick);
}

void CheckWindow::setCheckedText(const QString& text) { m_edit->setText(text); }

void CheckWindow::FormShow() { m_edit->setFocus(Qt::OtherFocusReason); }

void CheckWindow::paintEvent(QPaintEvent*)
{
    PaintVerticalGradient(this, QColor(64, 138, 179), QColor(255, 255, 255));
}

void CheckWindow::btnControllaClick()
{
    const CheckVerdict v = verdict(m_edit->text());
    switch (v.outcome) {
    case CheckVerdict::Outcome::Incomplete:
        ShowWarning(this, v.text);
        m_edit->setFocus(Qt::OtherFocusReason);
        return;
    case CheckVerdict::Outcome::Valid:
        ShowInformation(this, v.text);
        break;
    case CheckVerdict::Outcome::Wrong:
        ShowWarning(this, v.text);
        break;
    }
    closeWindow();
}

void CheckWindow::btnChiudiClick() { closeWindow(); }

void OpenTaxCodeCheck(QWidget* owner, const QString& cardText)
{
    const QString code = TrimControls(cardText);
    if (TaxCodeGoesToVatCheck(code))
        OpenCheckWindow<TfrmPartitaIva>(owner, code);
    else
        OpenCheckWindow<TfrmCodFisc>(owner, code);
}

void OpenVatCheck(QWidget* owner, const QString& cardText)
{
    OpenCheckWindow<TfrmPartitaIva>(owner, TrimControls(cardText));
}

void OpenIbanCheck(QWidget* owner, const QString& cardText)
{
    OpenCheckWindow<TfrmIban>(owner, TrimControls(cardText));
}

void OpenCardCheck(QWidget* owner, const QString& cardText)
{
    OpenCheckWindow<TfrmCarta>(owner, TrimControls(cardText));
}
