/*
 * Builds and drives the password-change window, which has three password edits. OK is enabled only
 * while none of the edits is empty after TrimControls, and Return moves round the edits through
 * FieldBehaviour successors. OK passes all three texts to ChangePassword in one call and turns its
 * outcome into a notice, clearing and refocusing the edits concerned. Only the Changed outcome
 * closes the window. Closing, by OK or by Chiudi, runs FormClose, which resets the access window
 * and shows it again, so frmPassword must already exist by then.
 */
#include "shell/TfrmCambiaPassword.h"

#include <exception>

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/FieldBehaviour.h"
#include "common/Services.h"
#include "common/TextCase.h"
#include "shell/PasswordLook.h"
#include "shell/PasswordMessages.h"
#include "shell/PasswordStore.h"
#include "shell/TfrmPassword.h"

using namespace Qt::Literals::StringLiterals;

// Global instance set and deleted by the window set; it is null before creation and after
// destruction.
TfrmCambiaPassword* frmCambiaPassword = nullptr;

TfrmCambiaPassword::TfrmCambiaPassword(QWidget* parent) : LongLivedWindow(WindowFrame::Fixed, parent)
{
    setObjectName(u"frmCambiaPassword"_s);
    setWindowTitle(u" Modifica Password"_s);
    FixWindowSize(this, 434, 371);

    AddTitleBox(this);

    const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignVCenter;
    lblRigo01 = AddLabel(this, u"lblRigo01"_s, u"Per cambiare la password, compilare i campi"_s, VerdanaFont(10),
                         QRect(12, 104, 410, 20), centred);
    lblRigo02 = AddLabel(this, u"lblRigo02"_s, u"sottostanti e premere il pulsante OK."_s, VerdanaFont(10),
                         QRect(12, 124, 410, 20), centred);

    AddWhiteBox(this, QRect(12, 156, 410, 152));
    AddShellPicture(this, u"imgChiave"_s, u":/shell/art/chiave.png"_s, QPoint(24, 168));

    const QFont captionFont = VerdanaFont(9, true);
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    lblRigo05 = AddLabel(this, u"lblRigo05"_s, u"Vecchia PW:"_s, captionFont, QRect(90, 170, 146, 34), right);
    lblRigo06 = AddLabel(this, u"lblRigo06"_s, u"Nuova PW:"_s, captionFont, QRect(90, 214, 146, 34), right);
    lblRigo07 = AddLabel(this, u"lblRigo07"_s, u"Conferma nuova PW:"_s, captionFont, QRect(90, 258, 146, 34), right);
    txtPasswordOld = AddPasswordEdit(this, u"txtPasswordOld"_s, QRect(244, 170, 166, 34));
    txtPasswordNew = AddPasswordEdit(this, u"txtPasswordNew"_s, QRect(244, 214, 166, 34));
    txtConferma = AddPasswordEdit(this, u"txtConferma"_s, QRect(244, 258, 166, 34));

    cmdOK = AddButton(this, u"cmdOK"_s, u"OK"_s, QRect(222, 323, 96, 36));
    cmdEsci = AddButton(this, u"cmdEsci"_s, u"Chiudi"_s, QRect(326, 323, 96, 36));
    // OK starts disabled because the edits start empty; txtPasswordOldChange enables it once all
    // three hold text.
    cmdOK->setEnabled(false);

    lblMemory = AddMemoryLabel(this);

    m_fields = new FieldBehaviour(this);
    effPasswordOld = m_fields->addHighlight(txtPasswordOld);
    effPasswordNew = m_fields->addHighlight(txtPasswordNew);
    effConferma = m_fields->addHighlight(txtConferma);
    // Return goes round the three edits and never presses OK.
    m_fields->setSuccessor(txtPasswordOld, txtPasswordNew);
    m_fields->setSuccessor(txtPasswordNew, txtConferma);
    m_fields->setSuccessor(txtConferma, txtPasswordOld);

    // Unlike Return, Tab can reach the buttons: it goes old, new, confirmation, OK, Chiudi.
    setTabOrder(txtPasswordOld, txtPasswordNew);
    setTabOrder(txtPasswordNew, txtConferma);
    setTabOrder(txtConferma, cmdOK);
    setTabOrder(cmdOK, cmdEsci);

    for (QLineEdit* edit : {txtPasswordOld, txtPasswordNew, txtConferma}) {
        // The filter adds a key-release refresh of OK on top of textChanged; both lead to the same
        // handler.
        edit->installEventFilter(this);
        // textChanged also follows texts set by the program, such as the emptying after a refusal.
        connect(edit, &QLineEdit::textChanged, this, &TfrmCambiaPassword::txtPasswordOldChange);
    }
    connect(cmdOK, &QPushButton::clicked, this, &TfrmCambiaPassword::cmdOKClick);
    connect(cmdEsci, &QPushButton::clicked, this, &TfrmCambiaPassword::cmdEsciClick);
}

void TfrmCambiaPassword::FormShow()
{
    // Clearing on every show drops the passwords of an earlier visit, and each clear emits
    // textChanged, so OK is disabled again.
    txtPasswordOld->clear();
    txtPasswordNew->clear();
    txtConferma->clear();
    lblMemory->clear();
    txtPasswordOld->setFocus();
}

// One body for the change and key-release handlers of all three edits.
void TfrmCambiaPassword::txtPasswordOldChange()
{
    // Each edit must still hold something after TrimControls; for example old "abc", new "" and
    // confirmation "x" leave OK disabled.
    cmdOK->setEnabled(!TrimControls(txtPasswordOld->text()).isEmpty()
                      && !TrimControls(txtPasswordNew->text()).isEmpty()
                      && !TrimControls(txtConferma->text()).isEmpty());
}

bool TfrmCambiaPassword::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyRelease
        && (watched == txtPasswordOld || watched == txtPasswordNew || watched == txtConferma))
        txtPasswordOldChange();
    // Returning the base result leaves the key event to reach the edit, because this filter only
    // watches.
    return LongLivedWindow::eventFilter(watched, event);
}

void TfrmCambiaPassword::cmdOKClick()
{
    // One call from reading the stored password to storing the new one, with
    // the store locked against another program's change; no notice is shown
    // until it has let go, or the other program would wait on the user.
    PasswordChangeOutcome outcome;
    // Any std::exception from ChangePassword gives one error notice and leaves all three edits as
    // typed.
    try {
        outcome = ChangePassword(txtPasswordOld->text(), txtPasswordNew->text(), txtConferma->text());
    } catch (const std::exception&) {
        ShowNotice(this, msgErroreModificaPassword);
        return;
    }
    // The memory label takes outcome.memory for every result, refusals included.
    lblMemory->setText(outcome.memory);
    switch (outcome.result) {
    // A wrong old password empties only the old edit; the new password and its confirmation stay
    // typed.
    case PasswordChange::OldPasswordWrong:
        ShowNotice(this, msgVecchiaPasswordErrata);
        txtPasswordOld->clear();
        txtPasswordOld->setFocus();
        return;
    // A mismatch or a password that cannot be stored empties both new edits, keeps the old one and
    // puts focus on the new edit.
    case PasswordChange::NotConfirmed:
        ShowNotice(this, msgConfermaErrata);
        txtPasswordNew->clear();
        txtConferma->clear();
        txtPasswordNew->setFocus();
        return;
    case PasswordChange::NotStorable:
        ShowNotice(this, msgPasswordNonAmmessa);
        txtPasswordNew->clear();
        txtConferma->clear();
        txtPasswordNew->setFocus();
        return;
    case PasswordChange::Changed:
        break;
    }
    // Only the Changed result reaches here, and close() then runs FormClose, which returns to the
    // access window.
    ShowNotice(this, msgPasswordModificata);
    close();
}

void TfrmCambiaPassword::cmdEsciClick() { close(); }

void TfrmCambiaPassword::FormClose()
{
    // The access window's edit and memory label are emptied before it is shown, so it comes back
    // blank, with focus in the edit.
    frmPassword->txtPassword->clear();
    frmPassword->lblMemory->clear();
    frmPassword->show();
    frmPassword->txtPassword->setFocus();
}

void TfrmCambiaPassword::paintEvent(QPaintEvent*) { PaintPasswordBackground(this); }
