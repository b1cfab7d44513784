#include "shell/TfrmGuida.h"

#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWindow>

#include "common/PictureButton.h"
#include "shell/OpenTargets.h"

using namespace Qt::Literals::StringLiterals;
using namespace InfoLook;

TfrmGuida* frmGuida = nullptr;

namespace {

constexpr int kClientWidth = 670;
constexpr int kClientHeight = 572;
// The window with its frame, whatever frame the desktop draws.
const QSize kOuterSize(676, 598);

} // namespace

TfrmGuida::TfrmGuida(QWidget* owner)
    : LinkWindow(owner, u"Visualizza guida in formato PDF"_s, {60, 510})
{
    setObjectName(u"frmGuida"_s);
    setWindowTitle(u" Guida all'utilizzo del software"_s);
    FixWindowSize(this, kClientWidth, kClientHeight);

    QWidget* banner = AddWhiteRect(this, u"shpLogo"_s, {0, 0, kClientWidth, 85});
    imgLogo = AddShellPicture(banner, u"imgLogo"_s, u":/shell/guida/imgLogo.png"_s, {(kClientWidth - 587) / 2, 8});

    lblTitolo = new QLabel(u"Argomento della guida."_s, this);
    lblTitolo->setObjectName(u"lblTitolo"_s);
    lblTitolo->setFont(DesignFont(u"Arial"_s, 16, true));
    QPalette palette = lblTitolo->palette();
    palette.setColor(QPalette::WindowText, QColor(0xDC, 0x14, 0x3C));
    lblTitolo->setPalette(palette);
    lblTitolo->move(22, 98);
    lblTitolo->adjustSize();

    txtGuida = new QPlainTextEdit(this);
    txtGuida->setObjectName(u"txtGuida"_s);
    txtGuida->setReadOnly(true);
    txtGuida->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    txtGuida->setFont(DesignFont(u"Verdana"_s, 12, true));
    txtGuida->setGeometry((kClientWidth - 625) / 2, 130, 625, 350);

    imgPDF = AddPictureButton(this, u"imgPDF"_s, u":/shell/guida/imgPDF.png"_s, {23, 505});
    bindLinkPicture(imgPDF);
    lnkWeb->raise();

    btnChiudi = AddCloseButton(this, {kClientWidth - 23 - 161, 498, 161, 41});
    connect(btnChiudi, &QPushButton::clicked, this, &TfrmGuida::btnChiudiClick);

    setTabOrder(txtGuida, btnChiudi);
}

void TfrmGuida::FormShow()
{
    // The caller has set the title by now.
    lblTitolo->adjustSize();
    fitOuterSize();
}

bool TfrmGuida::event(QEvent* event)
{
    const bool handled = LinkWindow::event(event);
    // The desktop tells the size of its frame only once the window is up,
    // so the outer size is checked again whenever the window moves.
    if (isVisible() && (event->type() == QEvent::Move || event->type() == QEvent::WindowActivate))
        fitOuterSize();
    return handled;
}

void TfrmGuida::fitOuterSize()
{
    // The platform's own account of the frame: frameGeometry() can lag one
    // resize behind the client area, and a client sized from the difference
    // grows without end.
    const QMargins margins = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    if (margins.left() < 0 || margins.top() < 0 || margins.right() < 0 || margins.bottom() < 0)
        return;
    const QSize client = kOuterSize - QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
    if (client != size())
        setFixedSize(client);
}

QString TfrmGuida::linkTarget() const { return ManualPath(); }

void TfrmGuida::paintEvent(QPaintEvent*)
{
    PaintVerticalGradient(this, Qt::white, QColor(191, 216, 239));
}

void ShowHelp(QWidget* owner, HelpTopic topic)
{
    const HelpEntry& help = Help(topic);
    TfrmGuida window(owner);
    window.lblTitolo->setText(help.title);
    window.txtGuida->setPlainText(HelpText(help.paragraphs));
    window.exec();
}
