/*
 * Builds the main menu window: a fixed-size panel, centred in the maximised window over a
 * blue-to-white gradient, holding clickable pictures loaded from the avvio resources. Each
 * picture's name is also its resource file name. A click either swaps this window for one of three
 * section windows, opens a modal about or credits dialog, shows help, opens the maker's site, or
 * ends the application. The shell pictures are registered before any picture is loaded.
 */
#include "shell/TfrmAvvio.h"

#include <QFrame>
#include <QLabel>
#include <QPixmap>

#include "common/PictureButton.h"
#include "common/Services.h"
#include "pay/TfrmMenuPagamenti.h"
#include "register/TfrmMenuLavori.h"
#include "shell/OpenTargets.h"
#include "shell/ShellPictures.h"
#include "shell/TMisc.h"
#include "shell/TfrmGuida.h"
#include "shell/TfrmInfo.h"
#include "shell/TfrmSplash.h"
#include "workers/TfrmIstruttori.h"

using namespace Qt::Literals::StringLiterals;

// The section handlers hide the menu through this pointer rather than through this, so it must
// point at this window by the time an entry can be clicked.
TfrmAvvio* frmAvvio = nullptr;

namespace {

constexpr int kPanelWidth = 995;
constexpr int kPanelHeight = 692;

// The three entries stand side by side, each a column of icon, button picture
// and description, all three opening the entry.
constexpr int kColumnWidth = 313;
// Each column is 313 wide with 11-pixel gaps: 17+313+11=341, 341+313+11=665, and 665+313+17=995,
// the panel width, leaving 17-pixel margins on both sides.
constexpr int kColumnLeft[] = {17, 341, 665};
constexpr int kEntryIconSize = 128;
constexpr int kEntryIconTop = 206;
constexpr int kEntryButtonTop = 352;
constexpr int kEntryInfoTop = 404;

const QColor kGradientTop(0x40, 0x8A, 0xB3);
const QColor kGradientBottom(0xFF, 0xFF, 0xFF);

QPixmap MenuPicture(const QString& name)
{
    return QPixmap(u":/shell/avvio/"_s + name + u".png"_s);
}

} // namespace

TfrmAvvio::TfrmAvvio(QWidget* parent) : LongLivedWindow(WindowFrame::Maximised, parent)
{
    setObjectName(u"frmAvvio"_s);
    setWindowTitle(u" Quirendola"_s);
    // This must come before the first MenuPicture below; without registration the resource paths
    // load as null pixmaps.
    RegisterShellPictures();

    pnlMenu = new QWidget(this);
    pnlMenu->setObjectName(u"pnlMenu"_s);
    pnlMenu->setFixedSize(kPanelWidth, kPanelHeight);

    shpSfondo = new QFrame(pnlMenu);
    shpSfondo->setObjectName(u"shpSfondo"_s);
    shpSfondo->setGeometry(0, 0, kPanelWidth, kPanelHeight);
    shpSfondo->setStyleSheet(
        u"#shpSfondo { background: #ffffff; border: 1px solid #c9d9e4; border-radius: 12px; }"_s);

    imgInfo = addPicture(u"imgInfo"_s, 17, 15, &TfrmAvvio::imgInfoClick);
    imgGuida = addPicture(u"imgGuida"_s, kPanelWidth - 17 - 29, 16, &TfrmAvvio::imgGuidaClick);

    // Program icon and title side by side, centred as a pair; the subtitle
    // with its rule below them.
    const QPixmap icon = MenuPicture(u"icoIcona"_s);
    const QPixmap title = MenuPicture(u"icoTitolo"_s);
    const int gap = 14;
    // Example: a 100-wide icon and a 300-wide title give (995-100-14-300)/2 = 290, so the pair
    // spans 290 to 704, with margins equal to within one pixel.
    const int pairLeft = (kPanelWidth - icon.width() - gap - title.width()) / 2;
    icoIcona = addStillPicture(u"icoIcona"_s, pairLeft, 36);
    icoTitolo = addStillPicture(u"icoTitolo"_s, pairLeft + icon.width() + gap, 36);
    icoSottotitolo = addStillPicture(u"icoSottotitolo"_s, 17, 122);

    // Pointers to the member pointers let one loop create all three columns and store each control
    // in its own member.
    struct Entry
    {
        PictureButton** icon;
        PictureButton** button;
        PictureButton** info;
        QString name;
        void (TfrmAvvio::*handler)();
    };
    const Entry entries[] = {
        {&imgLavoratori, &btnLavoratori, &infLavoratori, u"Lavoratori"_s, &TfrmAvvio::imgLavoratoriClick},
        {&imgLavori, &btnLavori, &infLavori, u"Lavori"_s, &TfrmAvvio::imgLavoriClick},
        {&imgCompensi, &btnCompensi, &infCompensi, u"Compensi"_s, &TfrmAvvio::imgCompensiClick},
    };
    // The count of 3 matches both entries and kColumnLeft.
    for (int i = 0; i < 3; ++i) {
        const Entry& e = entries[i];
        // The icon is centred in its column: (313-128)/2 = 92, so the first entry's icon sits at x
        // 17+92 = 109.
        const int left = kColumnLeft[i];
        *e.icon = addPicture(u"img"_s + e.name, left + (kColumnWidth - kEntryIconSize) / 2,
                             kEntryIconTop, e.handler);
        *e.button = addPicture(u"btn"_s + e.name, left + 2, kEntryButtonTop, e.handler);
        *e.info = addPicture(u"inf"_s + e.name, left, kEntryInfoTop, e.handler);
    }

    icoSito = addPicture(u"icoSito"_s, 17, 598, &TfrmAvvio::icoSitoClick);
    imgCopyright = addPicture(u"imgCopyright"_s, 17, kPanelHeight - 16 - 22, &TfrmAvvio::imgCopyrightClick);
    imgEsci = addPicture(u"imgEsci"_s, kPanelWidth - 17 - 17, kPanelHeight - 18 - 18,
                         &TfrmAvvio::imgEsciClick);
}

PictureButton* TfrmAvvio::addPicture(const QString& name, int x, int y, void (TfrmAvvio::*handler)())
{
    // The name picks the resource :/shell/avvio/<name>.png; a click calls the given handler on
    // this window.
    auto* picture = new PictureButton(MenuPicture(name), pnlMenu);
    picture->setObjectName(name);
    picture->move(x, y);
    connect(picture, &PictureButton::clicked, this, handler);
    return picture;
}

QLabel* TfrmAvvio::addStillPicture(const QString& name, int x, int y)
{
    auto* picture = new QLabel(pnlMenu);
    picture->setObjectName(name);
    const QPixmap pixmap = MenuPicture(name);
    picture->setPixmap(pixmap);
    // Sized by the pixmap's pixel width and height, not by its device-independent size as
    // AddShellPicture does.
    picture->setGeometry(x, y, pixmap.width(), pixmap.height());
    return picture;
}

void TfrmAvvio::paintEvent(QPaintEvent*)
{
    // Paints the whole window, so the area around the panel shows the gradient.
    PaintVerticalGradient(this, kGradientTop, kGradientBottom);
}

void TfrmAvvio::resizeEvent(QResizeEvent* event)
{
    // The base class handles the event first, then the panel is re-centred for the new size.
    // Example: a 1280 by 800 window puts it at (142, 54).
    LongLivedWindow::resizeEvent(event);
    // Centred; on a screen too small for it the panel keeps its top left corner.
    pnlMenu->move(qMax(0, (width() - kPanelWidth) / 2), qMax(0, (height() - kPanelHeight) / 2));
}

void TfrmAvvio::imgLavoratoriClick()
{
    // The section window is shown before the menu hides, so a window stays on screen throughout
    // the swap.
    frmIstruttori->show();
    frmAvvio->hide();
}

void TfrmAvvio::imgLavoriClick()
{
    frmMenuLavori->show();
    frmAvvio->hide();
}

void TfrmAvvio::imgCompensiClick()
{
    frmMenuPagamenti->show();
    frmAvvio->hide();
}

void TfrmAvvio::imgInfoClick()
{
    // exec blocks until the dialog closes, and the dialog, a stack object, is destroyed on return.
    TfrmInfo about(this);
    about.exec();
}

void TfrmAvvio::imgCopyrightClick()
{
    TfrmSplash credits(this);
    credits.exec();
}

void TfrmAvvio::imgGuidaClick() { ShowHelp(this, HelpTopic::Overview); }

void TfrmAvvio::icoSitoClick() { TMisc::Open(MakerWebAddress); }

// The exit picture and closing the window both end the program through the application service.
void TfrmAvvio::imgEsciClick() { services().application->terminate(); }

void TfrmAvvio::FormClose() { services().application->terminate(); }
