#pragma once

#include "common/WindowBase.h"
#include "workers/IdentifierChecks.h"

#include "common/FieldBehaviour.h"

class QLabel;
class QPaintEvent;
class QLineEdit;
class QPushButton;

// What the four identifier check windows share: a picture and an instruction
// at the top, one edit in a large monospaced bold font, "Controlla" and
// "Chiudi". Return in the edit moves to "Controlla" and a second Return
// presses it; the verdict comes in a message box, after which the window
// closes, unless the text was of the wrong length (or empty) and can be
// corrected. The windows write nothing back to the card that opened them.
class CheckWindow : public FreshWindow
{
    Q_OBJECT

public:
    QLabel* imgLogo = nullptr;
    QLabel* lblTitolo = nullptr;
    QPushButton* btnControlla = nullptr;
    QPushButton* btnChiudi = nullptr;

    // What a card does before showing the window: its text into the edit, whole.
    void setCheckedText(const QString& text);

    void btnControllaClick();
    void btnChiudiClick();

protected:
    struct Design
    {
        QString windowName; // objectName of the window
        QString caption;
        int width;          // client area
        int height;
        QString instruction;
        QString editName;
        int maxTyped;
        KeyFilter filter;
        CaseRule caseRule;
    };

    CheckWindow(QWidget* owner, const Design& design);

    // The edit the check reads, under its own name in each window.
    QLineEdit* edit() const { return m_edit; }
    virtual CheckVerdict verdict(const QString& text) const = 0;

    void FormShow() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QLineEdit* m_edit = nullptr;
    FieldBehaviour* m_fields = nullptr;
};

// Opens a fresh check window of type W owned by `owner` with `text` in its
// edit, holds it up modally and destroys it. The text is put in whole: the
// edit's length limit applies to the user's edits only.
template <typename W>
void OpenCheckWindow(QWidget* owner, const QString& text)
{
    W window(owner);
    window.setCheckedText(text);
    window.exec();
}

// What the cards' check buttons do with the text of their field: the text is
// trimmed and handed to a fresh check window. The tax code button sends an
// all-digit code to the VAT check.
void OpenTaxCodeCheck(QWidget* owner, const QString& cardText);
void OpenVatCheck(QWidget* owner, const QString& cardText);
void OpenIbanCheck(QWidget* owner, const QString& cardText);
void OpenCardCheck(QWidget* owner, const QString& cardText);
