#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>

#include "common/WindowBase.h"
#include "shell/ShellPictures.h"

class PictureButton;
class QLabel;
class QPushButton;
class QWidget;

// What the help, about, credits and instructions windows share: fonts given
// in the designer's pixels, a vertical gradient behind everything, white
// rectangles behind the banners, pictures, the "Chiudi" button, and links.

namespace InfoLook {

QFont DesignFont(const QString& family, int pixelSize, bool bold = false);

// A white rectangle, created before what lies on it.
QWidget* AddWhiteRect(QWidget* parent, const QString& name, const QRect& area);

// A picture that acts as a button, at its drawn size; still pictures are
// AddShellPicture's.
PictureButton* AddPictureButton(QWidget* parent, const QString& name, const QString& resource,
                                const QPoint& at);

// The "Chiudi" push button, Verdana 12.
QPushButton* AddCloseButton(QWidget* parent, const QRect& area);

// Link colours: dark blue at rest, orange while the mouse button is down.
inline const QColor kLinkBlue(0, 0, 139);
inline const QColor kLinkOrange(255, 165, 0);

} // namespace InfoLook

// A fixed window with one link: an underlined text `lnkWeb` and a picture
// beside it that acts the same. Pressing either turns the text orange until
// the button is let go; a click hands the window's target to the desktop and
// leaves the window open, the text dark blue again.
class LinkWindow : public FreshWindow
{
    Q_OBJECT

public:
    PictureButton* lnkWeb = nullptr;
    QPushButton* btnChiudi = nullptr;

    void lnkWebClick();
    void lnkWebMouseDown();
    void lnkWebMouseUp();
    void btnChiudiClick();

protected:
    LinkWindow(QWidget* owner, const QString& linkText, const QPoint& linkAt,
               WindowPlacement placement = WindowPlacement::Screen);

    // What the link opens.
    virtual QString linkTarget() const = 0;
    // Makes a picture act as the link.
    void bindLinkPicture(PictureButton* picture);
    void setLinkColour(const QColor& colour);

    bool eventFilter(QObject* watched, QEvent* event) override;
};
