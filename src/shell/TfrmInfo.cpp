/*
 * Builds the about window on a black-to-white gradient. A white banner holds the logo, three
 * centred white text lines follow, then the support link and its picture on a white strip, and a
 * close button at the bottom. LinkWindow gets the support mail address as the link text, and
 * linkTarget returns SupportMailLink as the target.
 */
#include "shell/TfrmInfo.h"

#include <QLabel>
#include <QPushButton>

#include "common/PictureButton.h"
#include "shell/OpenTargets.h"

using namespace Qt::Literals::StringLiterals;
using namespace InfoLook;

TfrmInfo* frmInfo = nullptr;

namespace {

constexpr int kClientWidth = 460;
constexpr int kClientHeight = 300;

QLabel* AddText(QWidget* parent, const QString& name, const QString& text, int top, int pixelSize,
                bool bold)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(DesignFont(u"Verdana"_s, pixelSize, bold));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    // Each line spans the full width and is pixelSize + 10 tall; the 14 px product line at top 92
    // ends at 116, where the next line starts.
    label->setGeometry(0, top, kClientWidth, pixelSize + 10);
    return label;
}

} // namespace

TfrmInfo::TfrmInfo(QWidget* owner) : LinkWindow(owner, SupportMailAddress, {0, 0})
{
    setObjectName(u"frmInfo"_s);
    setWindowTitle(u" Informazioni su Quirendola"_s);
    FixWindowSize(this, kClientWidth, kClientHeight);

    QWidget* banner = AddWhiteRect(this, u"shpLogo"_s, {0, 0, kClientWidth, 74});
    imgLogo = AddShellPicture(banner, u"imgLogo"_s, u":/shell/info/imgLogo.png"_s, {(kClientWidth - 392) / 2, 10});

    AddText(this, u"lblProdotto"_s, u"Quirendola versione 1.0"_s, 92, 14, true);
    AddText(this, u"lblDescrizione"_s, u"Lavoratori, registro lavori e compensi"_s, 116, 12, false);
    AddText(this, u"lblAssistenza"_s, u"Per informazioni e assistenza scrivere a:"_s, 150, 12, false);

    // The link sits on a white strip of its own, readable on any shade of the gradient.
    QWidget* strip = AddWhiteRect(this, u"shpEmail"_s, {60, 178, kClientWidth - 120, 34});
    // Lowered beneath its siblings so the picture and the link drawn over it stay visible.
    strip->lower();
    // Picture (23 wide), an 8 px gap and the link are centred as one pair; a 200 px link gives a
    // pair 231 wide, left (460 - 231) / 2 = 114, with the link at 145.
    const int pairWidth = 23 + 8 + lnkWeb->width();
    const int pairLeft = (kClientWidth - pairWidth) / 2;
    imgEmail = AddPictureButton(this, u"imgEmail"_s, u":/shell/info/imgEmail.png"_s, {pairLeft, 187});
    bindLinkPicture(imgEmail);
    // The link is centred vertically on y 195, whatever its height.
    lnkWeb->move(pairLeft + 23 + 8, 195 - lnkWeb->height() / 2);
    lnkWeb->raise();

    btnChiudi = AddCloseButton(this, {(kClientWidth - 161) / 2, 240, 161, 36});
    connect(btnChiudi, &QPushButton::clicked, this, &TfrmInfo::btnChiudiClick);
}

QString TfrmInfo::linkTarget() const { return SupportMailLink(); }

void TfrmInfo::paintEvent(QPaintEvent*) { PaintVerticalGradient(this, Qt::black, Qt::white); }
