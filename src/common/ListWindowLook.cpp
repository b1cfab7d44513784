/*
 * Builds the look the list windows share: a gradient background repainted on each paint event, a
 * white bordered page centred on the window, fixed-size decorative pictures, plain-text labels and
 * a Verdana font.
 */
#include "common/ListWindowLook.h"

#include <QFrame>
#include <QLabel>
#include <QPixmap>

#include "common/WindowBase.h"

using namespace Qt::Literals::StringLiterals;

namespace ListWindowLook {

void paintBackground(QWidget* window)
{
    PaintVerticalGradient(window, Qt::black, Qt::white);
}

QFrame* makePage(QWidget* window, const QString& name)
{
    auto* page = new QFrame(window);
    page->setObjectName(name);
    // Integer halves of the spare room: (862 - 833) / 2 = 14 across and (560 - 529) / 2 = 15 down.
    page->setGeometry((kWindowWidth - kPageWidth) / 2, (kWindowHeight - kPageHeight) / 2, kPageWidth,
                      kPageHeight);
    // The selector names this frame, so labels and other QFrame children on the page do not
    // inherit the border.
    page->setStyleSheet(u"QFrame#%1 { background: white; border: 1px solid #5F7F8F; border-radius: 6px; }"_s
                            .arg(name));
    return page;
}

QLabel* makePicture(QWidget* page, const QString& name, const QString& picture, int x, int y)
{
    constexpr int size = 48;
    auto* label = new QLabel(page);
    label->setObjectName(name);
    label->setPixmap(QPixmap(picture)
                         .scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    label->setGeometry(x, y, size, size);
    label->setFocusPolicy(Qt::NoFocus);
    return label;
}

QLabel* makeLabel(QWidget* page, const QString& name, const QString& text, int x, int y, int width,
                  int height)
{
    auto* label = new QLabel(text, page);
    label->setObjectName(name);
    // Markup characters in the text show as typed.
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(x, y, width, height);
    return label;
}

QFont verdana(int pointSize, bool bold)
{
    QFont font(u"Verdana"_s, pointSize);
    // Falls back to a sans-serif face where Verdana is not installed.
    font.setStyleHint(QFont::SansSerif);
    font.setBold(bold);
    return font;
}

} // namespace ListWindowLook
