#pragma once

#include <QColor>
#include <QString>

class PictureButton;
class QWidget;
struct PayStop;

// Looks shared by the pay windows.
namespace PayLook {

// The area of the given size that holds the window's controls, placed at fixed
// positions; it stays centred however large the maximised window is.
QWidget* centredStage(QWidget* window, int width, int height);

// One of the pay windows' pictures that acts as a button, at its drawn size.
PictureButton* pictureButton(QWidget* parent, const QString& objectName, const QString& picture);

// Tells the user why the figures stopped: a notice, or an error box for a
// total that cannot be written.
void showStop(QWidget* window, const PayStop& stop);

} // namespace PayLook
