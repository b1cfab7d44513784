/*
 * Builds the credits window, placed by its owner, on a gradient from white to dark brown. It shows
 * a logo, then a white strip holding the web picture and the maker's web address as the link, and
 * a close button. linkTarget returns the same MakerWebAddress that LinkWindow shows as the link
 * text.
 */
#include "shell/TfrmSplash.h"

#include <QLabel>
#include <QPushButton>

#include "common/PictureButton.h"
#include "shell/OpenTargets.h"

using namespace Qt::Literals::StringLiterals;
using namespace InfoLook;

TfrmSplash* frmSplash = nullptr;

namespace {

constexpr int kClientWidth = 661;
constexpr int kClientHeight = 467;

} // namespace

TfrmSplash::TfrmSplash(QWidget* owner) : LinkWindow(owner, MakerWebAddress, {0, 0}, WindowPlacement::Owner)
{
    setObjectName(u"frmSplash"_s);
    setWindowTitle(kCreditsCaption);
    // The size is set with setFixedSize directly, not through FixWindowSize as the other windows
    // here do.
    setFixedSize(kClientWidth, kClientHeight);

    imgLogo = AddShellPicture(this, u"imgLogo"_s, u":/shell/splash/imgLogo.png"_s, {18, 14});

    // The link on a white strip: the foot of the gradient is too dark for dark blue.
    QWidget* strip = AddWhiteRect(this, u"shpWeb"_s, {18, 406, 370, 46});
    // Lowered beneath its siblings so the picture and the link stay on top of the strip.
    strip->lower();
    imgWeb = AddPictureButton(this, u"imgWeb"_s, u":/shell/splash/imgWeb.png"_s, {24, 411});
    bindLinkPicture(imgWeb);
    // The link starts at 24 + 39 + 10 = 73, past the picture and a gap, and is centred vertically
    // on y 429.
    lnkWeb->move(24 + 39 + 10, 429 - lnkWeb->height() / 2);
    lnkWeb->raise();

    btnChiudi = AddCloseButton(this, {kClientWidth - 18 - 225, 411, 225, 36});
    connect(btnChiudi, &QPushButton::clicked, this, &TfrmSplash::btnChiudiClick);
}

QString TfrmSplash::linkTarget() const { return MakerWebAddress; }

void TfrmSplash::paintEvent(QPaintEvent*)
{
    PaintVerticalGradient(this, Qt::white, QColor(53, 37, 37));
}
