#pragma once

#include <QFont>
#include <QString>

class QLabel;
class QFrame;
class QWidget;

// The look the search and list windows share: a black-to-white window, pages
// of 833 x 529 centred on it, and their decorative pictures.
namespace ListWindowLook {

constexpr int kWindowWidth = 862;
constexpr int kWindowHeight = 560;
constexpr int kPageWidth = 833;
constexpr int kPageHeight = 529;

// Paints the window's black-to-white background; call from paintEvent.
void paintBackground(QWidget* window);

// A page centred on the window.
QFrame* makePage(QWidget* window, const QString& name);

// A picture that only decorates: no action, no focus. `picture` is the
// resource path of its image.
QLabel* makePicture(QWidget* page, const QString& name, const QString& picture, int x, int y);

// A plain-text label at a place on the page.
QLabel* makeLabel(QWidget* page, const QString& name, const QString& text, int x, int y, int width,
                  int height);

QFont verdana(int pointSize, bool bold);

} // namespace ListWindowLook
