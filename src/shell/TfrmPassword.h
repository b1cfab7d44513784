/*
 * Declares the access window. Its widgets are public pointers filled in by the constructor, and
 * the OK, Esci and Cambia Password handlers are public. The key filter, the enable-state handler
 * and the field behaviour are private. frmPassword is the global instance, and TfrmCambiaPassword
 * reaches into its edit and memory label.
 */
#pragma once

#include "common/WindowBase.h"

class FieldBehaviour;
class QLabel;
class QLineEdit;
class QPushButton;

// The access window: the program's main window, the only one shown at start-up.
class TfrmPassword : public LongLivedWindow
{
    Q_OBJECT

public:
    explicit TfrmPassword(QWidget* parent = nullptr);

    QLineEdit* txtPassword = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdEsci = nullptr;
    QPushButton* btnCambiaPassword = nullptr;
    QLabel* lblRigo01 = nullptr;
    QLabel* lblRigo02 = nullptr;
    QLabel* lblRigo03 = nullptr;
    QLabel* lblRigo04 = nullptr;
    QLabel* lblRigo05 = nullptr;
    QLabel* lblMemory = nullptr;
    // Holds the widget that FieldBehaviour::addHighlight returned for txtPassword.
    QWidget* effPassword = nullptr;

    void cmdOKClick();
    void cmdEsciClick();
    void btnCambiaPasswordClick();

protected:
    void FormShow() override;
    void FormClose() override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void txtPasswordChange();

    FieldBehaviour* m_fields = nullptr;
};

extern TfrmPassword* frmPassword;
