#pragma once

#include "shell/HelpTexts.h"
#include "shell/InfoLook.h"

class QLabel;
class QPlainTextEdit;

// The help window that every window with a help picture opens afresh: the
// caller writes a topic title and its text, and the window offers the PDF
// manual beside the executable.
class TfrmGuida : public LinkWindow
{
    Q_OBJECT

public:
    explicit TfrmGuida(QWidget* owner = nullptr);

    QLabel* imgLogo = nullptr;
    QLabel* lblTitolo = nullptr;
    QPlainTextEdit* txtGuida = nullptr;
    PictureButton* imgPDF = nullptr;

protected:
    void FormShow() override;
    QString linkTarget() const override;

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void fitOuterSize();
};

// How every window shows its help: a fresh help window owned by `owner` with
// the topic's title and text, shown modally and destroyed.
void ShowHelp(QWidget* owner, HelpTopic topic);

extern TfrmGuida* frmGuida;
