/*
 * Builds the shared controls of the access and change-password windows. Each helper creates a
 * child of the given window at a fixed geometry, gives it the object name passed in, and returns
 * it; as a Qt child it is freed with the window. AddTitleBox relies on creation order, adding the
 * box before the two pictures it holds.
 */
#include "shell/PasswordLook.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/WhiteBox.h"
#include "common/WindowBase.h"

using namespace Qt::Literals::StringLiterals;

QFont VerdanaFont(int pointSize, bool bold, int stretch)
{
    // Asked for by name; where it is not installed the closest sans serif stands in.
    QFont font(u"Verdana"_s);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(pointSize);
    font.setBold(bold);
    // With the default QFont::Unstretched, the width is left as the family draws it.
    font.setStretch(stretch);
    return font;
}

void PaintPasswordBackground(QWidget* window)
{
    PaintVerticalGradient(window, QColor(190, 156, 156), QColor(255, 255, 255));
}

QWidget* AddWhiteBox(QWidget* window, const QRect& area)
{
    auto* box = new WhiteBox(window, QColor(0xB0, 0x8E, 0x8E));
    box->setGeometry(area);
    return box;
}

void AddTitleBox(QWidget* window)
{
    AddWhiteBox(window, QRect(12, 12, 410, 80));
    // The offsets place the logo and the title picture inside the 410 by 80 box just added.
    AddShellPicture(window, u"imgLogo"_s, u":/shell/art/logo.png"_s, QPoint(22, 20));
    AddShellPicture(window, u"imgTitolo"_s, u":/shell/art/titolo.png"_s, QPoint(98, 22));
}

QLabel* AddLabel(QWidget* window, const QString& name, const QString& text, const QFont& font,
                 const QRect& area, Qt::Alignment alignment)
{
    auto* label = new QLabel(text, window);
    label->setObjectName(name);
    label->setFont(font);
    label->setGeometry(area);
    label->setAlignment(alignment);
    return label;
}

QLineEdit* AddPasswordEdit(QWidget* window, const QString& name, const QRect& area)
{
    auto* edit = new QLineEdit(window);
    edit->setObjectName(name);
    // Password echo masks only what is shown, so text() still returns what was typed.
    edit->setEchoMode(QLineEdit::Password);
    edit->setFont(VerdanaFont(14, true));
    edit->setGeometry(area);
    return edit;
}

QPushButton* AddButton(QWidget* window, const QString& name, const QString& text, const QRect& area)
{
    auto* button = new QPushButton(text, window);
    button->setObjectName(name);
    button->setFont(VerdanaFont(9));
    button->setGeometry(area);
    // Outside a dialog a focused push button would otherwise ignore Return.
    button->setAutoDefault(true);
    return button;
}

QLabel* AddMemoryLabel(QWidget* window)
{
    // Hidden at once, so its text is never shown; it starts as the object name until a caller
    // stores something in it.
    auto* label = new QLabel(u"lblMemory"_s, window);
    label->setObjectName(u"lblMemory"_s);
    label->hide();
    return label;
}
