/*
 * Shows a fixed-size window asking the user to confirm printing a card. A white panel holds the
 * title, the description lines, and a printer picture beside the guidance lines. The two buttons
 * sit below the panel, over a vertical gradient. Look supplies every text and the window size, and
 * PrintCardLook gives the usual one. runReport fills the report, runs it, and closes the window
 * unless printing failed.
 */
#include "common/CardPrintWindow.h"

#include <algorithm>

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>

#include "platform/Report.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QColor kGradientTop(64, 138, 179);
const QColor kGradientBottom(255, 255, 255);
const QColor kBrown(0xA5, 0x2A, 0x2A);

QFont Verdana(int pixels, bool bold)
{
    QFont font(u"Verdana"_s);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// A printer with a sheet coming out of it.
QPixmap PrinterPicture(int size)
{
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // The drawing is laid out on a 16 by 16 grid scaled to `size`: at 48, u is 3, so the upper
    // sheet spans x 12 to 36 and y 3 to 18.
    const double u = size / 16.0;
    p.setPen(QPen(QColor(60, 60, 60), u * 0.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4 * u, 1 * u, 8 * u, 5 * u));
    QPainterPath body;
    body.addRoundedRect(QRectF(1 * u, 5 * u, 14 * u, 6 * u), u, u);
    p.setBrush(QColor(120, 134, 150));
    p.drawPath(body);
    p.setBrush(Qt::white);
    // Drawn after the body so this sheet overlaps it and looks like it comes out of the printer.
    p.drawRect(QRectF(4 * u, 9 * u, 8 * u, 6 * u));
    p.setPen(QPen(QColor(140, 140, 140), u * 0.4));
    for (int line = 0; line < 3; ++line)
        p.drawLine(QPointF(5 * u, (11 + 1.3 * line) * u), QPointF(11 * u, (11 + 1.3 * line) * u));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(80, 200, 90));
    p.drawEllipse(QPointF(13 * u, 7 * u), 0.7 * u, 0.7 * u);
    return picture;
}

QLabel* TextLine(QWidget* parent, const QString& text, int x, int y, int width)
{
    auto* label = new QLabel(text, parent);
    label->setFont(Verdana(12, false));
    label->setStyleSheet(u"color: black; background: transparent;"_s);
    // Labels are 16 pixels high and lines are 17 apart, which leaves one pixel between lines.
    label->setGeometry(x, y, width, 16);
    return label;
}

} // namespace

CardPrintWindow::CardPrintWindow(QWidget* owner, const Look& look)
    : FreshWindow(owner, WindowPlacement::Owner)
{
    setObjectName(look.objectName);
    setWindowTitle(look.caption);
    setFixedSize(look.width, look.height);

    constexpr int margin = 8;
    auto* panel = new QWidget(this);
    panel->setObjectName(u"panSfondo"_s);
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(u"#panSfondo { background: white; }"_s);
    // Leaves 62 pixels below the panel for the buttons: at 287 the panel is 225 pixels high,
    // starting at y 8.
    panel->setGeometry(margin, margin, look.width - 2 * margin, look.height - 62);
    // Leaves 12 pixels on each side of the panel's contents.
    const int inner = panel->width() - 24;

    auto* lblTitolo = new QLabel(look.title, panel);
    lblTitolo->setObjectName(u"lblTitolo"_s);
    lblTitolo->setFont(Verdana(16, true));
    lblTitolo->setStyleSheet(u"color: #A52A2A; background: transparent;"_s);
    lblTitolo->setGeometry(12, 10, inner, 22);

    int y = 42;
    for (const QString& line : look.description) {
        TextLine(panel, line, 12, y, inner);
        y += 17;
    }

    // The guidance starts at x 72, to the right of the 48-pixel picture at x 12. Its width of
    // inner minus 60 makes it end at the same right edge as the description.
    y += 10;
    auto* imgStampante = new QLabel(panel);
    imgStampante->setObjectName(u"imgStampante"_s);
    imgStampante->setPixmap(PrinterPicture(48));
    imgStampante->setGeometry(12, y + 8, 48, 48);
    for (const QString& line : look.guidance) {
        TextLine(panel, line, 72, y, inner - 60);
        y += 17;
    }

    btnAnnulla = new QPushButton(u"Annulla"_s, this);
    btnAnnulla->setObjectName(u"btnAnnulla"_s);
    btnStampa = new QPushButton(look.actionText, this);
    btnStampa->setObjectName(u"btnStampa"_s);
    // bottom() is top plus height minus one: 8 + 225 - 1 = 232, so the buttons sit at y 246 and
    // end at 276, inside a height of 287.
    const int buttonY = panel->geometry().bottom() + 14;
    // Stampa is at least 100 pixels wide and right-aligned to the margin, with Annulla 8 pixels to
    // its left. At width 364 that puts Stampa at x 256 and Annulla at x 148.
    const int stampaWidth = std::max(100, btnStampa->sizeHint().width() + 16);
    btnStampa->setGeometry(look.width - margin - stampaWidth, buttonY, stampaWidth, 30);
    btnAnnulla->setGeometry(btnStampa->x() - 8 - 100, buttonY, 100, 30);
    // With autoDefault, Enter presses whichever button has focus.
    for (QPushButton* button : {btnAnnulla, btnStampa})
        button->setAutoDefault(true);
    setTabOrder(btnAnnulla, btnStampa);

    connect(btnAnnulla, &QPushButton::clicked, this, &CardPrintWindow::btnAnnullaClick);
}

void CardPrintWindow::btnAnnullaClick() { closeWindow(); }

void CardPrintWindow::paintEvent(QPaintEvent* event)
{
    // The gradient is painted before the base class paints.
    PaintVerticalGradient(this, kGradientTop, kGradientBottom);
    FreshWindow::paintEvent(event);
}

CardPrintWindow::Look CardPrintWindow::PrintCardLook(const QString& objectName)
{
    // At 17 pixels a line, the three description lines and four guidance lines end at y 170,
    // inside the 225-pixel panel.
    return {objectName,
            u" Stampa scheda"_s,
            u"Stampa scheda corrente"_s,
            {u"Questa operazione provvederà a"_s, u"stampare la scheda corrente su carta"_s,
             u"con i dati immessi dall'utente."_s},
            {u"Premere il pulsante Stampa per"_s, u"dare avvio alla stampa oppure"_s,
             u"premere Annulla per annullare"_s, u"l'operazione."_s},
            u"Stampa"_s,
            364,
            287};
}

void CardPrintWindow::runReport(const std::function<void(Report&)>& fill, PrintOutcome (*run)(QWidget*, Report&))
{
    fill(*repDocumento);
    // On failure the window stays open, so the user can try again or cancel. Any other outcome
    // closes it.
    if (run(this, *repDocumento) == PrintOutcome::Failed)
        return;
    closeWindow();
}
