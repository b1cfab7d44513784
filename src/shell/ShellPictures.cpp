/*
 * Registers the shell resource bundle once and builds picture labels from it, so callers need no
 * registration of their own.
 */
#include "shell/ShellPictures.h"

#include <QLabel>
#include <QPixmap>
#include <QRect>

// Outside any namespace, as the resource system requires.
void RegisterShellPictures()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(shell);
        return true;
    }();
    Q_UNUSED(registered);
}

QLabel* AddShellPicture(QWidget* parent, const QString& name, const QString& resource, const QPoint& at)
{
    RegisterShellPictures();
    auto* picture = new QLabel(parent);
    picture->setObjectName(name);
    const QPixmap pixmap(resource);
    picture->setPixmap(pixmap);
    // The device-independent size divides by the pixmap's pixel ratio, so a 2x image gets its
    // logical size.
    picture->setGeometry(QRect(at, pixmap.deviceIndependentSize().toSize()));
    return picture;
}
