#pragma once

#include <QColor>
#include <QDialog>
#include <QWidget>

// The two kinds of window the program has.
//
// A long-lived window is created once at start-up and navigated by showing and
// hiding it. FormShow runs on every showing the program asks for, but not when
// the window manager merely restores a minimised window: that would wipe what
// the user typed. FormClose runs however the window is closed, its own button
// or the window manager.
//
// A fresh window is a modal dialog created by its caller and destroyed when it
// closes. It has a fixed border and closes only through its own buttons: Return
// and Escape never close it behind the user's back, and a close from the window
// manager takes the path of the window's own close button.

// What a fixed window asks of the window manager: a title bar and neither a
// minimise nor a maximise button. Close is named because on X11 a window that
// names no button at all is offered every function; a window manager that
// offers close anyway sends it down the window's own close path.
inline constexpr Qt::WindowFlags FixedWindowFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

enum class WindowFrame {
    Maximised, // sizeable border, opens maximised
    Fixed,     // fixed size, no title-bar buttons, centred on the screen
};

// Where a window is centred each time it is shown.
enum class WindowPlacement {
    Screen, // the centre of the screen its owner is on
    Owner,  // the centre of its owner's window
};

class LongLivedWindow : public QWidget
{
    Q_OBJECT

public:
    explicit LongLivedWindow(WindowFrame frame, QWidget* parent = nullptr);

protected:
    virtual void FormShow() {}
    virtual void FormClose() {}

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};

class FreshWindow : public QDialog
{
    Q_OBJECT

public:
    explicit FreshWindow(QWidget* owner, WindowPlacement placement = WindowPlacement::Screen);

    // Ends the modal showing, as the window's own close buttons do.
    void closeWindow() { done(0); }

protected:
    // As for a long-lived window: FormShow on each showing the program asks
    // for, FormClose however the modal showing ends.
    virtual void FormShow() {}
    virtual void FormClose() {}

    // What a close from the window manager does: by default what the window's
    // own close button does.
    virtual void closeFromWindowManager() { closeWindow(); }

    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
};

// Every label of the window shows its text as the characters it holds, never
// as markup: labels show what the user typed and what the files hold. The
// windows do this each time they are shown, so every label they have by then
// is covered.
void ShowLabelsAsPlainText(QWidget* window);

// Size a fixed window's client area. Where it goes is settled when it is shown.
void FixWindowSize(QWidget* window, int width, int height);

// Centres the top-level window, frame included, on its screen or on its
// owner's window, kept wholly on the screen with its title bar, and makes it
// transient for its owner. It is placed as it is shown, again once the
// desktop has put its frame round it, and again when the program changes the
// size of a fixed-size window, so it ends up centred at its final size. The
// fixed windows and the fresh windows do this by themselves.
void KeepPlaced(QWidget* window, WindowPlacement placement);

// Fills the widget from `top` at its top edge to `bottom` at its bottom, the
// background most windows have; call from paintEvent.
void PaintVerticalGradient(QWidget* widget, const QColor& top, const QColor& bottom);
