/*
 * Builds the shared widgets of both card windows. Each is created as a child of `parent`, so the
 * parent owns and deletes it, and each gets an object name so styles and lookups can find it.
 */
#include "common/CardLook.h"

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPixmap>

#include "common/PictureButton.h"

using namespace Qt::Literals::StringLiterals;

QLabel* MakeHiddenLabel(QWidget* parent, const QString& name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    // Plain text, so a stored value holding tags shows as typed and is not read as markup.
    label->setTextFormat(Qt::PlainText);
    label->hide();
    return label;
}

PictureButton* MakeCardPicture(QWidget* parent, const QString& name, const QString& resource, int size)
{
    // Keeps the aspect ratio, so a picture that is not square fits inside size by size.
    const QPixmap pixmap =
        QPixmap(resource).scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    auto* button = new PictureButton(pixmap, parent);
    button->setObjectName(name);
    // Leaves two pixels on every side: a size of 32 gives a 36 by 36 button.
    button->setFixedSize(size + 4, size + 4);
    button->setAlignment(Qt::AlignCenter);
    return button;
}

QFrame* MakeNamedFrame(QWidget* parent, const QString& name, const QString& style)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    // Selecting by object name keeps the style off the child controls: name "panX" with
    // "background: red" gives "QFrame#panX { background: red }".
    frame->setStyleSheet(u"QFrame#"_s + name + u" { "_s + style + u" }"_s);
    return frame;
}

QLabel* MakeHintBar(QWidget* parent, const QString& text)
{
    auto* bar = new QLabel(text, parent);
    bar->setObjectName(u"panInfo"_s);
    bar->setTextFormat(Qt::PlainText);
    bar->setStyleSheet(u"QLabel { background-color: #3030dd; color: #ffffff; padding: 4px 10px; }"_s);
    QFont font(u"Tahoma"_s);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(12);
    bar->setFont(font);
    return bar;
}
