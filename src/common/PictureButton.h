#pragma once

#include <QLabel>

class QMouseEvent;

// A picture that acts as a button: a click on it (press and release inside it
// with the left button) emits clicked(). Pictures never take the keyboard
// focus, so clicking one leaves the focused field where it was and runs none
// of its exit handling.
class PictureButton : public QLabel
{
    Q_OBJECT

public:
    enum class Cursor { Hand, Arrow };

    explicit PictureButton(QWidget* parent = nullptr, Cursor cursor = Cursor::Hand);
    PictureButton(const QPixmap& picture, QWidget* parent, Cursor cursor = Cursor::Hand);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_pressed = false;
};
