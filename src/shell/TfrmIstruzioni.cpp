/*
 * Builds the instructions window: one picture centred near the top of a black-to-white gradient,
 * and below it a centred close button that calls closeWindow.
 */
#include "shell/TfrmIstruzioni.h"

#include <QLabel>
#include <QPushButton>

#include "shell/InfoLook.h"

using namespace Qt::Literals::StringLiterals;
using namespace InfoLook;

TfrmIstruzioni* frmIstruzioni = nullptr;

namespace {

constexpr int kClientWidth = 647;
constexpr int kClientHeight = 632;

} // namespace

TfrmIstruzioni::TfrmIstruzioni(QWidget* owner) : FreshWindow(owner)
{
    setObjectName(u"frmIstruzioni"_s);
    setWindowTitle(u" Istruzioni per l'uso"_s);
    FixWindowSize(this, kClientWidth, kClientHeight);

    imgCorpo = AddShellPicture(this, u"imgCorpo"_s, u":/shell/istruzioni/imgCorpo.png"_s,
                          {(kClientWidth - 590) / 2, 24});
    // The button's top is 24 + 531 + 28 = 583, and with a height of 33 it ends at 616, inside the
    // 632-pixel client area.
    btnChiudi = AddCloseButton(this, {(kClientWidth - 161) / 2, 24 + 531 + 28, 161, 33});
    connect(btnChiudi, &QPushButton::clicked, this, &TfrmIstruzioni::btnChiudiClick);
}

void TfrmIstruzioni::btnChiudiClick() { closeWindow(); }

void TfrmIstruzioni::paintEvent(QPaintEvent*) { PaintVerticalGradient(this, Qt::black, Qt::white); }
