#pragma once

class PictureButton;
class QFrame;
class QLabel;
class QString;
class QWidget;

// The pieces both card windows are built from, so that they look alike.

// A label that only keeps state: never shown.
QLabel* MakeHiddenLabel(QWidget* parent, const QString& name);
// A picture used as a button, scaled to `size` with a small margin around it.
PictureButton* MakeCardPicture(QWidget* parent, const QString& name, const QString& resource, int size);
// A frame whose style applies to itself only, not to the controls inside it;
// the card windows' and the export window's bands.
QFrame* MakeNamedFrame(QWidget* parent, const QString& name, const QString& style);
// The blue hint bar along the bottom of a card.
QLabel* MakeHintBar(QWidget* parent, const QString& text);
