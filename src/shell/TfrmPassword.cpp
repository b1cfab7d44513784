/*
 * Builds and drives the access window, the one CreateWindowSet shows first. OK is enabled only
 * while the edit holds text after TrimControls. OK or Return reads the stored value, decrypts it
 * in the memory label and compares it with the canonical form of what was typed. A match shows
 * frmAvvio and hides this window, and a mismatch warns and empties the edit. Cambia Password swaps
 * this window for frmCambiaPassword, whose FormClose brings it back, and closing this window
 * terminates the application.
 */
#include "shell/TfrmPassword.h"

#include <exception>

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/FieldBehaviour.h"
#include "common/Services.h"
#include "common/TextCase.h"
#include "shell/Crypt.h"
#include "shell/PasswordLook.h"
#include "shell/PasswordMessages.h"
#include "shell/PasswordStore.h"
#include "shell/TfrmAvvio.h"
#include "shell/TfrmCambiaPassword.h"

using namespace Qt::Literals::StringLiterals;

TfrmPassword* frmPassword = nullptr;

namespace {

// The password every installation starts with; the caption and the first-access
// hint show it.
const QString kFirstAccessPassword = u"pianoforteblue"_s;

const QColor kCrimson(0xDC, 0x14, 0x3C);

} // namespace

TfrmPassword::TfrmPassword(QWidget* parent) : LongLivedWindow(WindowFrame::Fixed, parent)
{
    setObjectName(u"frmPassword"_s);
    // The caption shows the first-access password with its first letter upper-cased, so "abc"
    // would show as "Abc".
    setWindowTitle(u" Quirendola - "_s + kFirstAccessPassword.left(1).toUpper() + kFirstAccessPassword.mid(1));
    FixWindowSize(this, 434, 419);

    AddTitleBox(this);

    const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignVCenter;
    lblRigo01 = AddLabel(this, u"lblRigo01"_s, u"E' possibile proteggere l'accesso al programma"_s,
                         VerdanaFont(10), QRect(12, 104, 410, 20), centred);
    lblRigo02 = AddLabel(this, u"lblRigo02"_s, u"con una password di propria scelta."_s, VerdanaFont(10),
                         QRect(12, 124, 410, 20), centred);

    // The two hint lines are long for the fixed window: a slightly narrower
    // cut of the same size keeps them whole.
    const QFont hintFont = VerdanaFont(12, false, QFont::SemiCondensed);
    // A copy of the window palette with only WindowText changed, so the two hint lines differ from
    // the other labels only in colour.
    QPalette crimson = palette();
    crimson.setColor(QPalette::WindowText, kCrimson);
    lblRigo03 = AddLabel(this, u"lblRigo03"_s, u"Per il primo accesso dopo ogni installazione del software,"_s,
                         hintFont, QRect(4, 154, 426, 22), centred);
    lblRigo04 = AddLabel(this, u"lblRigo04"_s,
                         u"usare la password \""_s + kFirstAccessPassword + u"\" (senza le virgolette)."_s,
                         hintFont, QRect(4, 176, 426, 22), centred);
    lblRigo03->setPalette(crimson);
    lblRigo04->setPalette(crimson);

    AddWhiteBox(this, QRect(12, 212, 410, 134));
    AddShellPicture(this, u"imgLucchetto"_s, u":/shell/art/lucchetto.png"_s, QPoint(28, 233));
    lblRigo05 = AddLabel(this, u"lblRigo05"_s, u"Immettere la password e premere OK."_s, hintFont,
                         QRect(118, 234, 300, 24));
    txtPassword = AddPasswordEdit(this, u"txtPassword"_s, QRect(118, 268, 288, 38));

    btnCambiaPassword = AddButton(this, u"btnCambiaPassword"_s, u"Cambia Password"_s, QRect(12, 366, 150, 36));
    cmdOK = AddButton(this, u"cmdOK"_s, u"OK"_s, QRect(222, 366, 96, 36));
    cmdEsci = AddButton(this, u"cmdEsci"_s, u"Esci"_s, QRect(326, 366, 96, 36));
    cmdOK->setEnabled(false);

    lblMemory = AddMemoryLabel(this);

    m_fields = new FieldBehaviour(this);
    effPassword = m_fields->addHighlight(txtPassword);
    // Installed after the field behaviour, so this window sees Return first.
    txtPassword->installEventFilter(this);

    // Tab goes from the edit to OK, then Esci, then Cambia Password.
    setTabOrder(txtPassword, cmdOK);
    setTabOrder(cmdOK, cmdEsci);
    setTabOrder(cmdEsci, btnCambiaPassword);

    // textChanged also follows texts set by the program, such as the emptying
    // after a wrong password.
    connect(txtPassword, &QLineEdit::textChanged, this, &TfrmPassword::txtPasswordChange);
    connect(cmdOK, &QPushButton::clicked, this, &TfrmPassword::cmdOKClick);
    connect(cmdEsci, &QPushButton::clicked, this, &TfrmPassword::cmdEsciClick);
    connect(btnCambiaPassword, &QPushButton::clicked, this, &TfrmPassword::btnCambiaPasswordClick);
}

void TfrmPassword::FormShow()
{
    txtPassword->setFocus();
}

void TfrmPassword::txtPasswordChange() { cmdOK->setEnabled(!TrimControls(txtPassword->text()).isEmpty()); }

bool TfrmPassword::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtPassword) {
        if (event->type() == QEvent::KeyRelease) {
            // Key releases refresh OK's state as well as textChanged does.
            txtPasswordChange();
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Return and keypad Enter both submit a non-empty edit. Returning true consumes the
            // key, so the FieldBehaviour filter installed earlier, which Qt calls later, never
            // gets it.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                if (!TrimControls(txtPassword->text()).isEmpty())
                    cmdOKClick();
                // The key is consumed even when the edit is empty, so Return on a blank edit does
                // nothing.
                return true;
            }
        }
    }
    return LongLivedWindow::eventFilter(watched, event);
}

void TfrmPassword::cmdOKClick()
{
    bool accepted = false;
    try {
        // The stored value goes through lblMemory: first the raw value is read into it, then its
        // decryption replaces it, and the comparison reads it back from there.
        lblMemory->setText(ReadPasswordValue());
        lblMemory->setText(TCrypt::Desencripta(lblMemory->text()));
        // The stored value is trimmed by TrimControls, while the typed text goes through
        // CanonicalPassword before the two are compared.
        accepted = TrimControls(lblMemory->text()) == CanonicalPassword(txtPassword->text());
    } catch (const std::exception&) {
        ShowNotice(this, msgErroreLetturaPassword);
        return;
    }
    if (accepted) {
        // frmPassword is this same instance, so the menu is shown and the access window is hidden.
        frmAvvio->show();
        frmPassword->hide();
        return;
    }
    ShowWarning(this, msgPasswordErrata);
    // Clearing emits textChanged, which disables OK until something is typed again.
    txtPassword->clear();
    txtPassword->setFocus();
}

void TfrmPassword::cmdEsciClick()
{
    // Closing runs FormClose, which ends the program.
    close();
}

void TfrmPassword::FormClose()
{
    // The main window: closing it, by "Esci" or by the window manager, ends the program.
    services().application->terminate();
}

void TfrmPassword::btnCambiaPasswordClick()
{
    // The access window is hidden rather than closed, because closing would run FormClose and end
    // the program.
    frmCambiaPassword->show();
    frmPassword->hide();
}

void TfrmPassword::paintEvent(QPaintEvent*) { PaintPasswordBackground(this); }
