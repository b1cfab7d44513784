/*
 * Builds the shared pieces of the information windows (fonts, white backgrounds, picture buttons
 * and the close button) as children of a given parent, which then owns them. LinkWindow creates
 * the underlined text link and binds it, along with any picture a subclass binds, to the same two
 * behaviours: its event filter colours the link while the left button is held, and the clicked
 * signal opens whatever the subclass's linkTarget returns through TMisc::Open.
 */
#include "shell/InfoLook.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPushButton>

#include "common/PictureButton.h"
#include "shell/ShellPictures.h"
#include "shell/TMisc.h"

using namespace Qt::Literals::StringLiterals;

namespace InfoLook {

QFont DesignFont(const QString& family, int pixelSize, bool bold)
{
    QFont font(family);
    // If the requested family is not installed, Qt falls back to a sans-serif font.
    font.setStyleHint(QFont::SansSerif);
    // Sizes are set in pixels rather than points, so text keeps the designer's measurements.
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QWidget* AddWhiteRect(QWidget* parent, const QString& name, const QRect& area)
{
    auto* rect = new QWidget(parent);
    rect->setObjectName(name);
    rect->setGeometry(area);
    // Without auto-fill, the palette's Window colour would never be painted behind the widget.
    rect->setAutoFillBackground(true);
    QPalette palette = rect->palette();
    palette.setColor(QPalette::Window, Qt::white);
    rect->setPalette(palette);
    return rect;
}

PictureButton* AddPictureButton(QWidget* parent, const QString& name, const QString& resource,
                                const QPoint& at)
{
    RegisterShellPictures();
    auto* picture = new PictureButton(QPixmap(resource), parent);
    picture->setObjectName(name);
    picture->move(at);
    return picture;
}

QPushButton* AddCloseButton(QWidget* parent, const QRect& area)
{
    auto* button = new QPushButton(u"Chiudi"_s, parent);
    button->setObjectName(u"btnChiudi"_s);
    button->setFont(DesignFont(u"Verdana"_s, 12));
    button->setGeometry(area);
    button->setAutoDefault(true);
    return button;
}

} // namespace InfoLook

using namespace InfoLook;

LinkWindow::LinkWindow(QWidget* owner, const QString& linkText, const QPoint& linkAt,
                       WindowPlacement placement)
    : FreshWindow(owner, placement)
{
    lnkWeb = new PictureButton(this);
    lnkWeb->setObjectName(u"lnkWeb"_s);
    QFont font = DesignFont(u"Tahoma"_s, 14);
    font.setUnderline(true);
    lnkWeb->setFont(font);
    lnkWeb->setText(linkText);
    lnkWeb->move(linkAt);
    // Resizes the button to fit the text, so the clickable area covers the whole link and nothing
    // beyond it.
    lnkWeb->adjustSize();
    setLinkColour(kLinkBlue);
    // The text link is bound like any picture, so it shares the colour changes and the click
    // handler.
    bindLinkPicture(lnkWeb);
}

void LinkWindow::bindLinkPicture(PictureButton* picture)
{
    picture->installEventFilter(this);
    connect(picture, &PictureButton::clicked, this, &LinkWindow::lnkWebClick);
}

void LinkWindow::setLinkColour(const QColor& colour)
{
    QPalette palette = lnkWeb->palette();
    palette.setColor(QPalette::WindowText, colour);
    lnkWeb->setPalette(palette);
}

bool LinkWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Only the left button clicks a picture, so only it changes the colour.
    if (event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        lnkWebMouseDown();
    else if (event->type() == QEvent::MouseButtonRelease
             && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        lnkWebMouseUp();
    // The event is never consumed, so presses and releases still reach the picture and it can
    // still emit clicked.
    return FreshWindow::eventFilter(watched, event);
}

void LinkWindow::lnkWebClick()
{
    // Resets the colour before opening the target, so the link is blue again even if the release
    // was not seen.
    setLinkColour(kLinkBlue);
    TMisc::Open(linkTarget());
}

void LinkWindow::lnkWebMouseDown() { setLinkColour(kLinkOrange); }

void LinkWindow::lnkWebMouseUp() { setLinkColour(kLinkBlue); }

void LinkWindow::btnChiudiClick() { closeWindow(); }
