/*
 * Declares the password-change window. Its edits, highlight widgets, labels and buttons are public
 * pointers filled in by the constructor, and the OK and Chiudi handlers are public too. The key
 * filter, the shared enable-state handler and the field behaviour stay private, and
 * frmCambiaPassword is the one global instance.
 */
#pragma once

#include "common/WindowBase.h"

class FieldBehaviour;
class QLabel;
class QLineEdit;
class QPushButton;

// Checks the old access password, takes the new one twice and stores it.
class TfrmCambiaPassword : public LongLivedWindow
{
    Q_OBJECT

public:
    explicit TfrmCambiaPassword(QWidget* parent = nullptr);

    QLineEdit* txtPasswordOld = nullptr;
    QLineEdit* txtPasswordNew = nullptr;
    QLineEdit* txtConferma = nullptr;
    // Each eff field holds the widget that FieldBehaviour::addHighlight returned for the edit of
    // the same name.
    QWidget* effPasswordOld = nullptr;
    QWidget* effPasswordNew = nullptr;
    QWidget* effConferma = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdEsci = nullptr;
    QLabel* lblRigo01 = nullptr;
    QLabel* lblRigo02 = nullptr;
    QLabel* lblRigo05 = nullptr;
    QLabel* lblRigo06 = nullptr;
    QLabel* lblRigo07 = nullptr;
    QLabel* lblMemory = nullptr;

    void cmdOKClick();
    void cmdEsciClick();

protected:
    void FormShow() override;
    void FormClose() override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One handler for all three edits, despite its name.
    void txtPasswordOldChange();

    FieldBehaviour* m_fields = nullptr;
};

extern TfrmCambiaPassword* frmCambiaPassword;
