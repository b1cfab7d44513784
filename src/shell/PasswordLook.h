#pragma once

#include <QFont>
#include <QRect>
#include <QString>

#include "shell/ShellPictures.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The look the access window and the change-password window share: a
// rose-grey to white background, white boxes holding the pictures, Verdana
// texts and large masked edits.

QFont VerdanaFont(int pointSize, bool bold = false, int stretch = QFont::Unstretched);

// Fills the window with its vertical gradient; call from paintEvent.
void PaintPasswordBackground(QWidget* window);

// A plain white box; created before the controls it holds, so it lies behind them.
QWidget* AddWhiteBox(QWidget* window, const QRect& area);

// The white box at the top with the logo and the title picture.
void AddTitleBox(QWidget* window);

QLabel* AddLabel(QWidget* window, const QString& name, const QString& text, const QFont& font,
                 const QRect& area, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
QLineEdit* AddPasswordEdit(QWidget* window, const QString& name, const QRect& area);
QPushButton* AddButton(QWidget* window, const QString& name, const QString& text, const QRect& area);
// The hidden scratch label.
QLabel* AddMemoryLabel(QWidget* window);
