/*
 * Builds the pay menu: an information line and two cards, one for pay summaries and one for
 * monthly pay charts. Each card has a heading, a picture and an "Apri" button, and the window also
 * has help and exit pictures. An entry writes a destination word into the hidden lblMemory and
 * then calls close(). FormClose reads that word back, shows the selection window, the chart window
 * or the start window, and hides the menu. FormShow puts the start word back, so a menu shown
 * again never reuses the last entry's destination.
 */
#include "pay/TfrmMenuPagamenti.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "common/PictureButton.h"
#include "common/TextCase.h"
#include "pay/PayLook.h"
#include "pay/TfrmMenuRiepilogoPagamenti.h"
#include "pay/TfrmStatistiche.h"
#include "shell/TfrmAvvio.h"
#include "shell/TfrmGuida.h"

using namespace Qt::Literals::StringLiterals;

// Global instance of the menu; it stays null until it is assigned.
TfrmMenuPagamenti* frmMenuPagamenti = nullptr;

namespace {

// The three destination words. The entry handlers write them and FormClose compares against the
// same constants, so changing one keeps the writer and the reader in step.
const QString kDestAvvio = u"avvio"_s;
const QString kDestRiepiloghi = u"riepiloghi"_s;
const QString kDestStatistiche = u"statistiche"_s;

// The colour is pasted unchecked into a style sheet, so it must be a valid CSS colour text such as
// "#0b2a45".
QLabel* label(QWidget* parent, const QString& name, const QString& text, const QRect& place,
              const QFont& font, const QString& colour)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(place);
    l->setFont(font);
    l->setStyleSheet(u"color: "_s + colour + u';');
    return l;
}

QFont verdana(int points, bool bold)
{
    // The SansSerif hint lets a similar face stand in where Verdana is not installed.
    QFont f(u"Verdana"_s, points, bold ? QFont::Bold : QFont::Normal);
    f.setStyleHint(QFont::SansSerif);
    return f;
}

// A white card behind one entry; decoration only.
void entryCard(QWidget* stage, const QRect& place)
{
    auto* card = new QFrame(stage);
    card->setGeometry(place);
    card->setStyleSheet(u"background: rgba(255, 255, 255, 150); border: 1px solid #9ab8d0; "
                        u"border-radius: 10px;"_s);
    // lower() also puts the card under siblings created before it, such as lblInformazioni and the
    // hidden lblMemory, so it never covers any text or control.
    card->lower();
}

} // namespace

TfrmMenuPagamenti::TfrmMenuPagamenti(QWidget* parent) : LongLivedWindow(WindowFrame::Maximised, parent)
{
    setObjectName(u"frmMenuPagamenti"_s);
    setWindowTitle(u" Quirendola - Riepilogo compensi"_s);

    // All geometry below is in the stage's 1016 by 713 coordinates, not the window's.
    QWidget* stage = PayLook::centredStage(this, 1016, 713);

    // Hidden, and starting as "avvio": closing the menu before choosing an entry leads back to the
    // start window.
    lblMemory = new QLabel(kDestAvvio, stage);
    lblMemory->setObjectName(u"lblMemory"_s);
    lblMemory->hide();

    lblInformazioni = label(stage, u"lblInformazioni"_s,
                            u"Questo ambiente consente di visualizzare riepiloghi dei compensi per intervalli "
                            u"di tempo e grafici statistici tridimensionali delle rimunerazioni mensili."_s,
                            QRect(60, 70, 896, 70), verdana(14, true), u"#0b2a45"_s);
    lblInformazioni->setWordWrap(true);

    // Everything on a card is centred on it. For example, the left button at x 213 and 150 wide
    // centres on 288, which is 88 + 400 / 2.
    entryCard(stage, QRect(88, 200, 400, 400));
    entryCard(stage, QRect(528, 200, 400, 400));

    intLibri = label(stage, u"intLibri"_s, u"Riepilogo compensi"_s, QRect(88, 225, 400, 30),
                     verdana(14, true), u"#0b2a45"_s);
    intLibri->setAlignment(Qt::AlignCenter);
    icoLibri = PayLook::pictureButton(stage, u"icoLibri"_s, u":/pay/libri.png"_s);
    icoLibri->move(206, 290);
    btnRiepiloghi = new QPushButton(u"Apri"_s, stage);
    btnRiepiloghi->setObjectName(u"btnRiepiloghi"_s);
    btnRiepiloghi->setGeometry(213, 520, 150, 40);

    intDVD = label(stage, u"intDVD"_s, u"Statistiche rimunerazioni mensili"_s, QRect(528, 225, 400, 30),
                   verdana(14, true), u"#0b2a45"_s);
    intDVD->setAlignment(Qt::AlignCenter);
    icoDVD = PayLook::pictureButton(stage, u"icoDVD"_s, u":/pay/grafico.png"_s);
    icoDVD->move(646, 290);
    btnStatistiche = new QPushButton(u"Apri"_s, stage);
    btnStatistiche->setObjectName(u"btnStatistiche"_s);
    btnStatistiche->setGeometry(653, 520, 150, 40);

    for (QPushButton* b : {btnRiepiloghi, btnStatistiche}) {
        b->setFont(verdana(12, true));
        b->setAutoDefault(true); // Return presses the focused button
    }

    imgGuida = PayLook::pictureButton(stage, u"imgGuida"_s, u":/pay/guida.png"_s);
    imgGuida->move(960, 20);
    imgEsci = PayLook::pictureButton(stage, u"imgEsci"_s, u":/pay/esci.png"_s);
    imgEsci->move(960, 660);

    // The picture and the button of a card share one handler, so both lead to the same
    // destination.
    connect(btnRiepiloghi, &QPushButton::clicked, this, &TfrmMenuPagamenti::btnRiepiloghiClick);
    connect(icoLibri, &PictureButton::clicked, this, &TfrmMenuPagamenti::btnRiepiloghiClick);
    connect(btnStatistiche, &QPushButton::clicked, this, &TfrmMenuPagamenti::btnStatisticheClick);
    connect(icoDVD, &PictureButton::clicked, this, &TfrmMenuPagamenti::btnStatisticheClick);
    connect(imgEsci, &PictureButton::clicked, this, &TfrmMenuPagamenti::imgEsciClick);
    connect(imgGuida, &PictureButton::clicked, this, &TfrmMenuPagamenti::imgGuidaClick);
}

void TfrmMenuPagamenti::FormShow()
{
    // Whoever shows the menu again starts with the main menu as the way out.
    lblMemory->setText(kDestAvvio);
}

void TfrmMenuPagamenti::btnRiepiloghiClick()
{
    // The word has to be written before close(), because closing is what reads it.
    lblMemory->setText(kDestRiepiloghi);
    close();
}

void TfrmMenuPagamenti::btnStatisticheClick()
{
    lblMemory->setText(kDestStatistiche);
    close();
}

// Leaves the word as it is, which is "avvio" unless an entry has just written another one.
void TfrmMenuPagamenti::imgEsciClick() { close(); }

void TfrmMenuPagamenti::FormClose()
{
    // Trimming keeps stray control characters from defeating the comparison with the destination
    // words.
    const QString word = TrimControls(lblMemory->text());
    QWidget* next = frmAvvio;
    if (word == kDestRiepiloghi)
        next = frmMenuRiepilogoPagamenti;
    else if (word == kDestStatistiche)
        next = frmStatistiche;
    // Any other word, however it got there, leads back to the main menu: the
    // menu never closes without some window to show.
    if (next)
        next->show();
    // The menu is only hidden, not destroyed, so it can be shown again.
    hide();
}

void TfrmMenuPagamenti::imgGuidaClick() { ShowHelp(this, HelpTopic::PayMenu); }

void TfrmMenuPagamenti::paintEvent(QPaintEvent*)
{
    PaintVerticalGradient(this, QColor(64, 138, 179), QColor(255, 255, 255));
}
