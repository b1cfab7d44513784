/*
 * Lets the user pick a year for the work register and then hands over to the work card or back to
 * the main menu. FormShow fills the year box with the current year and resets the hidden lblMemory
 * label to the menu destination. Opening checks the year, writes the register's file name and
 * caption into frmLavori, and records the card as destination before closing. FormClose then reads
 * lblMemory to decide which window to show, so lblMemory is the only state passed between the
 * button handlers and the close.
 */
#include "register/TfrmMenuLavori.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/CoreServices.h"
#include "common/FieldBehaviour.h"
#include "common/PictureButton.h"
#include "common/Services.h"
#include "common/TextCase.h"
#include "register/TfrmLavori.h"
#include "register/WorkRecord.h"
#include "shell/TfrmAvvio.h"
#include "shell/TfrmGuida.h"

using namespace Qt::Literals::StringLiterals;

TfrmMenuLavori* frmMenuLavori = nullptr;

namespace {

// These two words are the only values FormClose acts on. Any other text in lblMemory closes the
// window without showing another one.
const QString kDestinationMenu = u"avvio"_s;
const QString kDestinationCard = u"lavori"_s;
const QString kCaption = u" Quirendola - Registrazione lavori"_s;
const QString kCardCaptionPrefix = u" Quirendola - Registrazione lavori anno "_s;

// The SansSerif style hint lets Qt pick a similar font when the named family is not installed.
QFont namedFont(const QString& family, int pointSize, bool bold = false)
{
    QFont font(family, pointSize);
    font.setStyleHint(QFont::SansSerif);
    font.setBold(bold);
    return font;
}

// The two small pictures of the window, drawn rather than shipped.
QPixmap helpPicture()
{
    QPixmap pixmap(29, 28);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1E, 0x5A, 0xA8));
    p.drawEllipse(QRectF(1, 0.5, 27, 27));
    p.setPen(Qt::white);
    p.setFont(namedFont(u"Verdana"_s, 13, true));
    p.drawText(pixmap.rect(), Qt::AlignCenter, u"?"_s);
    return pixmap;
}

QPixmap exitPicture()
{
    QPixmap pixmap(17, 18);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xC8, 0x20, 0x20));
    p.drawRoundedRect(QRectF(0.5, 1, 16, 16), 3, 3);
    p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(5, 6), QPointF(12, 13));
    p.drawLine(QPointF(12, 6), QPointF(5, 13));
    return pixmap;
}

} // namespace

TfrmMenuLavori::TfrmMenuLavori(QWidget* parent) : LongLivedWindow(WindowFrame::Maximised, parent)
{
    setObjectName(u"frmMenuLavori"_s);
    setWindowTitle(kCaption);
    resize(1024, 740); // the size it takes when the user un-maximises it

    auto* panel = new QFrame(this);
    panel->setObjectName(u"panMenu"_s);
    // The panel keeps this fixed size, and the outer grid at the end of the constructor keeps it
    // centred in the maximised window.
    panel->setFixedSize(620, 270);
    panel->setStyleSheet(u"#panMenu { background: white; border: 1px solid #8FA9C4; }"_s);

    imgGuida = new PictureButton(helpPicture(), panel);
    imgGuida->setObjectName(u"imgGuida"_s);
    imgEsci = new PictureButton(exitPicture(), panel);
    imgEsci->setObjectName(u"imgEsci"_s);

    auto* lblTitolo = new QLabel(u"Registrazione lavori:"_s, panel);
    lblTitolo->setObjectName(u"lblTitolo"_s);
    lblTitolo->setFont(namedFont(u"Verdana"_s, 20, true));
    lblTitolo->setStyleSheet(u"color: #1E3C78;"_s);

    auto* lblDescrizione = new QLabel(
        u"In questa sezione si registrano i lavori svolti dai dipendenti dell'azienda."_s, panel);
    lblDescrizione->setObjectName(u"lblDescrizione"_s);
    lblDescrizione->setFont(namedFont(u"Verdana"_s, 10));

    auto* lblAnno = new QLabel(u"Anno:"_s, panel);
    lblAnno->setObjectName(u"lblAnno"_s);
    lblAnno->setFont(namedFont(u"Verdana"_s, 12, true));

    txtAnnoPreventivi = new QLineEdit(panel);
    txtAnnoPreventivi->setObjectName(u"txtAnnoPreventivi"_s);
    txtAnnoPreventivi->setFont(namedFont(u"Verdana"_s, 14, true));
    txtAnnoPreventivi->setFixedWidth(90);
    // Like the year box always was, the limit also holds for pasted text.
    txtAnnoPreventivi->setMaxLength(4);

    btnApriPreventivi = new QPushButton(u"Apri"_s, panel);
    btnApriPreventivi->setObjectName(u"btnApriPreventivi"_s);
    btnApriPreventivi->setFont(namedFont(u"Verdana"_s, 11));
    btnApriPreventivi->setFixedSize(100, 32);
    btnApriPreventivi->setAutoDefault(true); // Return presses it when it has the focus

    // The hidden label holds the destination word. It starts as the menu, so closing without
    // opening a year goes back to the main menu.
    lblMemory = new QLabel(kDestinationMenu, this);
    lblMemory->setObjectName(u"lblMemory"_s);
    lblMemory->hide();

    auto* top = new QHBoxLayout;
    top->addWidget(lblTitolo);
    top->addStretch();
    top->addWidget(imgGuida, 0, Qt::AlignTop);

    auto* year = new QHBoxLayout;
    year->setSpacing(12);
    year->addWidget(lblAnno);
    year->addWidget(txtAnnoPreventivi);
    year->addWidget(btnApriPreventivi);
    year->addStretch();

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(imgEsci);

    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(28, 20, 20, 14);
    column->addLayout(top);
    column->addSpacing(10);
    column->addWidget(lblDescrizione);
    column->addSpacing(36);
    column->addLayout(year);
    column->addStretch();
    column->addLayout(bottom);

    auto* outer = new QGridLayout(this);
    outer->addWidget(panel, 0, 0, Qt::AlignCenter);

    setTabOrder(txtAnnoPreventivi, btnApriPreventivi);

    m_fields = new FieldBehaviour(this);
    // The digit filter only acts on keys. setMaxLength and the IsRegisterYear check also cover
    // pasted text.
    m_fields->setKeyFilter(txtAnnoPreventivi, KeyFilter::Digits);
    m_fields->setSuccessor(txtAnnoPreventivi, btnApriPreventivi);

    connect(btnApriPreventivi, &QPushButton::clicked, this, &TfrmMenuLavori::btnApriPreventiviClick);
    connect(imgGuida, &PictureButton::clicked, this, &TfrmMenuLavori::imgGuidaClick);
    connect(imgEsci, &PictureButton::clicked, this, &TfrmMenuLavori::imgEsciClick);
}

void TfrmMenuLavori::FormShow()
{
    // The year is padded to four digits with zeros: 2024 stays "2024", and a year of 987 would
    // become "0987".
    txtAnnoPreventivi->setText(u"%1"_s.arg(Today().year(), 4, 10, QChar(u'0')));
    // Whatever happened on an earlier visit, leaving goes back to the main menu.
    lblMemory->setText(kDestinationMenu);
    txtAnnoPreventivi->setFocus(Qt::OtherFocusReason);
}

void TfrmMenuLavori::btnApriPreventiviClick()
{
    // The raw text, untrimmed, is what gets checked, so a leading space fails the check instead of
    // being stripped.
    const QString year = txtAnnoPreventivi->text();
    // The year becomes part of a file name: only four digits may get that far,
    // so a pasted "../x" or " 202" can never name a file anywhere else.
    if (!IsRegisterYear(year)) {
        // On a bad year nothing on the card changes and lblMemory keeps the menu destination, so
        // the user can correct the year and try again.
        ShowWarning(this, msgAnnoQuattroCifre);
        txtAnnoPreventivi->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The card opens no file here: its first file action creates the register.
    frmLavori->lblFile->setText(RegisterFileName(year));
    // The year has passed IsRegisterYear by this point, so trimming it only keeps the caption
    // consistent with the destination check.
    frmLavori->setWindowTitle(kCardCaptionPrefix + TrimControls(year));
    // This must come before close(), because FormClose reads lblMemory when the window closes.
    // Setting it afterwards would send the user back to the main menu.
    lblMemory->setText(kDestinationCard);
    close();
}

void TfrmMenuLavori::imgGuidaClick() { ShowHelp(this, HelpTopic::Register); }

// Leaves lblMemory as FormShow or a failed open left it, so this returns to the main menu.
void TfrmMenuLavori::imgEsciClick() { close(); }

void TfrmMenuLavori::FormClose()
{
    // The text is trimmed before it is compared with the two destination words.
    const QString destination = TrimControls(lblMemory->text());
    if (destination == kDestinationMenu) {
        // The destination window is shown before this one hides, so a window stays on screen
        // throughout the handover.
        frmAvvio->show();
        hide();
    } else if (destination == kDestinationCard) {
        frmLavori->show();
        hide();
    }
}

void TfrmMenuLavori::paintEvent(QPaintEvent*)
{
    // The gradient fills the window around the white panel, from blue at the top to white at the
    // bottom.
    PaintVerticalGradient(this, QColor(0x40, 0x8A, 0xB3), Qt::white);
}
