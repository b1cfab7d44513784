#pragma once

#include <functional>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>

#include "common/PictureButton.h"
#include "shell/TfrmGuida.h"
#include "support/WindowTest.h"

// What a help picture brought up.
struct ShownHelp
{
    bool seen = false;
    QString title;
    QString text;
    QWidget* owner = nullptr;
    QSize outer;
    QPointer<TfrmGuida> window;
};

// Presses the help picture (by `press` when given, else by its click) and
// notes the help window that comes up, then closes it.
inline ShownHelp HelpFrom(PictureButton* picture, const std::function<void()>& press = {})
{
    ShownHelp shown;
    shown.seen = WhileModal<TfrmGuida>(
        picture,
        [&] {
            if (press)
                press();
            else
                emit picture->clicked();
        },
        [&](TfrmGuida* help) {
            shown.title = help->lblTitolo->text();
            shown.text = help->txtGuida->toPlainText();
            shown.owner = help->parentWidget();
            shown.outer = help->frameGeometry().size();
            shown.window = help;
        });
    return shown;
}
