/*
 * Shows the monthly pay totals of one register year as a three-dimensional pie or bar chart. Two
 * panels of equal size sit on one stage: a year panel with the year field and Apri, and a chart
 * panel with the chart, kind buttons, printing and exit. FormShow fills in the current year,
 * empties the series and shows the year panel. Apri checks the year, sums the register with
 * SumMonthlyPay and copies the month labels into hidden labels. A complete result loads twelve
 * points and swaps to the chart panel; an incomplete one stays on the year panel and names the
 * stop. Printing asks for a copy count and a printer, then prints the copies as pages of a single
 * job.
 */
#include "pay/TfrmStatistiche.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>

#include "common/CoreServices.h"
#include "common/FieldBehaviour.h"
#include "common/Messages.h"
#include "common/PictureButton.h"
#include "common/Services.h"
#include "common/TextCase.h"
#include "common/TextRules.h"
#include "pay/MonthlySums.h"
#include "pay/PayLook.h"
#include "pay/PaySelection.h"
#include "platform/ChartSeries.h"
#include "platform/Report.h"
#include "platform/ThreeDChart.h"
#include "register/WorkRecord.h"
#include "shell/TfrmAvvio.h"
#include "shell/TfrmGuida.h"

using namespace Qt::Literals::StringLiterals;

TfrmStatistiche* frmStatistiche = nullptr;

namespace {

// Each panel is 995 by 692, centred in the 1016 by 713 stage. Integer division gives an offset of
// 10 on both axes, since 21 / 2 is 10.
constexpr int kClientWidth = 1016;
constexpr int kClientHeight = 713;
constexpr int kPanelWidth = 995;
constexpr int kPanelHeight = 692;

const QColor kGradientTop(64, 138, 179);
const QColor kGradientBottom(255, 255, 255);

const QString msgStampareGrafico = u"Si vuole stampare il presente grafico statistico?"_s;
const QString msgCopieTroppe =
    u"Attenzione: il numero di copie indicato è troppo grande. Nessuna copia è stata stampata."_s;

// Takes a size in pixels, not points, so the sizes in this file do not match the point sizes of
// the other pay windows.
QFont Verdana(int pixelSize, bool bold)
{
    QFont font(u"Verdana"_s);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// An empty rectangle suits the hidden labels, which only hold text.
QLabel* AddLabel(QWidget* parent, const QString& name, const QString& text, const QRect& where)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(where);
    return label;
}

QPushButton* AddButton(QWidget* parent, const QString& name, const QString& text, const QRect& where)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setGeometry(where);
    // A focused button is pressed by Return as well as by the space bar.
    button->setAutoDefault(true);
    return button;
}

PictureButton* AddPicture(QWidget* parent, const QString& name, const QString& picture, QPoint at)
{
    PictureButton* button = PayLook::pictureButton(parent, name, picture);
    button->move(at);
    return button;
}

// The "#name" selector confines the white rounded style to this frame alone, so widgets inside it
// do not take the border or background.
QFrame* AddBackground(QWidget* panel, const QString& name)
{
    auto* shape = new QFrame(panel);
    shape->setObjectName(name);
    shape->setGeometry(0, 0, kPanelWidth, kPanelHeight);
    shape->setStyleSheet(u"#"_s + name
                         + u" { background: #ffffff; border: 1px solid #c9d9e4; border-radius: 12px; }"_s);
    return shape;
}

} // namespace

// m_fields is created before the panels are built, because buildYearPanel already registers
// txtAnno with it.
TfrmStatistiche::TfrmStatistiche(QWidget* parent) : LongLivedWindow(WindowFrame::Maximised, parent)
{
    setObjectName(u"frmStatistiche"_s);
    setWindowTitle(u" Quirendola - Statistiche rimunerazioni mensili"_s);
    m_fields = new FieldBehaviour(this);

    // Both panels lie centred on one stage the size of the client area.
    QWidget* stage = PayLook::centredStage(this, kClientWidth, kClientHeight);
    // The chart panel must be built second, because it copies the year panel's geometry.
    buildYearPanel(stage);
    buildChartPanel(stage);

    // panInfo becomes FieldBehaviour's hint bar, and the five controls below receive their hint
    // texts.
    m_fields->setHintBar(panInfo);
    m_fields->addBackground(this);
    m_fields->addBackground(panContainer);
    m_fields->addBackground(shpSfondo);
    m_fields->addBackground(ChartStats);
    m_fields->setHint(btnTorta, u"Visualizza le statistiche dei compensi mensili sotto forma di grafico "
                                u"a torta tridimensionale."_s);
    m_fields->setHint(btnBarre, u"Visualizza le statistiche dei compensi mensili sotto forma di grafico "
                                u"a barre tridimensionali."_s);
    m_fields->setHint(btnStampa, u"Stampa il grafico corrente."_s);
    m_fields->setHint(btnEsci, u"Esci da questo ambiente di lavoro."_s);
    m_fields->setHint(cmdGuida, u"Visualizza la pagina della guida sensibile al contesto."_s);

    // Tab runs from the year field through Apri to the chart panel's buttons, in this order.
    setTabOrder(txtAnno, btnApri);
    setTabOrder(btnApri, btnTorta);
    setTabOrder(btnTorta, btnBarre);
    setTabOrder(btnBarre, btnStampa);
    setTabOrder(btnStampa, btnEsci);

    // The window starts on the year panel; the chart panel appears only after a complete Apri.
    panContainer->hide();
}

void TfrmStatistiche::buildYearPanel(QWidget* stage)
{
    panAvvio = new QWidget(stage);
    panAvvio->setObjectName(u"panAvvio"_s);
    panAvvio->setGeometry((kClientWidth - kPanelWidth) / 2, (kClientHeight - kPanelHeight) / 2, kPanelWidth,
                          kPanelHeight);
    AddBackground(panAvvio, u"shpAvvio"_s);

    // With a 995 by 692 panel this puts help at (946, 14) and exit at (946, 646).
    imgGuida = AddPicture(panAvvio, u"imgGuida"_s, u":/pay/guida.png"_s, {kPanelWidth - 17 - 32, 14});
    connect(imgGuida, &PictureButton::clicked, this, &TfrmStatistiche::imgGuidaClick);
    imgEsci = AddPicture(panAvvio, u"imgEsci"_s, u":/pay/esci.png"_s, {kPanelWidth - 17 - 32, kPanelHeight - 14 - 32});
    connect(imgEsci, &PictureButton::clicked, this, &TfrmStatistiche::imgEsciClick);

    lblApri = AddLabel(panAvvio, u"lblApri"_s, u"Indicare l'anno solare e premere Apri."_s,
                       {0, 290, kPanelWidth, 24});
    lblApri->setAlignment(Qt::AlignCenter);
    lblApri->setFont(Verdana(14, false));

    txtAnno = new QLineEdit(panAvvio);
    txtAnno->setObjectName(u"txtAnno"_s);
    // The field spans x 397 to 487 and Apri starts at 507, so the pair sits on either side of the
    // panel's middle at 497.
    txtAnno->setGeometry(kPanelWidth / 2 - 100, 336, 90, 26);
    txtAnno->setAlignment(Qt::AlignCenter);
    txtAnno->setFont(Verdana(14, false));
    // The program only ever writes a four-digit year here, so the limit may
    // apply to everything, pasted text included.
    txtAnno->setMaxLength(4);
    btnApri = AddButton(panAvvio, u"btnApri"_s, u"Apri"_s, {kPanelWidth / 2 + 10, 334, 100, 30});
    connect(btnApri, &QPushButton::clicked, this, &TfrmStatistiche::btnApriClick);

    // The year field gets the highlight and accepts digits only, and Apri is registered as its
    // successor.
    m_fields->addHighlight(txtAnno);
    m_fields->setKeyFilter(txtAnno, KeyFilter::Digits);
    m_fields->setSuccessor(txtAnno, btnApri);

    // Hidden holder for the register file name worked out by Apri.
    lblFile = AddLabel(panAvvio, u"lblFile"_s, u"lblFile"_s, {});
    lblFile->hide();
    memGennaio = addMonthLabel(u"memGennaio"_s);
    memFebbraio = addMonthLabel(u"memFebbraio"_s);
    memMarzo = addMonthLabel(u"memMarzo"_s);
    memAprile = addMonthLabel(u"memAprile"_s);
    memMaggio = addMonthLabel(u"memMaggio"_s);
    memGiugno = addMonthLabel(u"memGiugno"_s);
    memLuglio = addMonthLabel(u"memLuglio"_s);
    memAgosto = addMonthLabel(u"memAgosto"_s);
    memSettembre = addMonthLabel(u"memSettembre"_s);
    memOttobre = addMonthLabel(u"memOttobre"_s);
    memNovembre = addMonthLabel(u"memNovembre"_s);
    memDicembre = addMonthLabel(u"memDicembre"_s);
    // Index 0 is January and 11 is December. btnApriClick fills these in the order of pay.labels,
    // so both must follow the same month order.
    m_monthLabels = {memGennaio, memFebbraio, memMarzo,     memAprile,  memMaggio,   memGiugno,
                     memLuglio,  memAgosto,   memSettembre, memOttobre, memNovembre, memDicembre};
}

QLabel* TfrmStatistiche::addMonthLabel(const QString& name)
{
    // Until a scan writes a month label, the label's text is its own name.
    QLabel* label = AddLabel(panAvvio, name, name, {});
    label->hide();
    return label;
}

// Must run after buildYearPanel: it takes panAvvio's geometry, so swapping panels never shifts the
// content.
void TfrmStatistiche::buildChartPanel(QWidget* stage)
{
    panContainer = new QWidget(stage);
    panContainer->setObjectName(u"panContainer"_s);
    panContainer->setGeometry(panAvvio->geometry());
    shpSfondo = AddBackground(panContainer, u"shpSfondo"_s);

    lblTitolo = AddLabel(panContainer, u"lblTitolo"_s,
                         u"Rappresentazione grafica delle rimunerazioni mensili."_s, {20, 14, 900, 26});
    lblTitolo->setFont(Verdana(17, true));
    lblTitolo->setStyleSheet(u"color: #1f3f8f;"_s);
    lblRigo04 = AddLabel(panContainer, u"lblRigo04"_s,
                         u"Il presente grafico statistico mostra le retribuzioni complessive percepite dai "
                         u"lavoratori in ciascun mese dell'anno."_s,
                         {20, 44, 955, 18});
    lblRigo05 = AddLabel(panContainer, u"lblRigo05"_s,
                         u"Servirsi dei pulsanti in calce per visualizzare il tipo di grafico desiderato e "
                         u"per mandarlo in stampa."_s,
                         {20, 62, 955, 18});
    for (QLabel* line : {lblRigo04, lblRigo05})
        line->setFont(Verdana(12, false));

    cmdGuida = AddPicture(panContainer, u"cmdGuida"_s, u":/pay/guida.png"_s, {kPanelWidth - 17 - 32, 14});
    connect(cmdGuida, &PictureButton::clicked, this, &TfrmStatistiche::imgGuidaClick);

    // Chart at (20, 90), 955 by 510, with a title, a foot note, a legend title and a 3D view; the
    // single series is owned by the chart.
    ChartStats = new ThreeDChart(panContainer);
    ChartStats->setObjectName(u"ChartStats"_s);
    ChartStats->setGeometry(20, 90, 955, 510);
    ChartStats->setTitle({u"Statistiche rimunerazioni mensili"_s, Verdana(16, true), QColor(0xD0, 0x44, 0x98)});
    ChartStats->setFoot({u"Tutti gli importi sono arrotondati all'euro"_s, Verdana(12, true),
                         QColor(0x72, 0x94, 0xF9)});
    ChartStats->setLegendTitle(u"Compensi mensili percepiti dai lavoratori:"_s);
    ChartStats->setView3D(true);
    Series1 = new ChartSeries(ChartStats);
    Series1->setObjectName(u"Series1"_s);
    Series1->setMarksVisible(true);
    ChartStats->setSeries(Series1);

    btnTorta = AddButton(panContainer, u"btnTorta"_s, u"Visualizza grafico a torta"_s, {20, 612, 240, 30});
    btnBarre = AddButton(panContainer, u"btnBarre"_s, u"Visualizza grafico a barre"_s, {270, 612, 240, 30});
    btnStampa = AddButton(panContainer, u"btnStampa"_s, u"Stampa grafico"_s, {520, 612, 180, 30});
    // Esci is aligned 20 pixels from the panel's right edge: 995 - 20 - 140 = 835.
    btnEsci = AddButton(panContainer, u"btnEsci"_s, u"Esci"_s, {kPanelWidth - 20 - 140, 612, 140, 30});
    connect(btnTorta, &QPushButton::clicked, this, &TfrmStatistiche::btnTortaClick);
    connect(btnBarre, &QPushButton::clicked, this, &TfrmStatistiche::btnBarreClick);
    connect(btnStampa, &QPushButton::clicked, this, &TfrmStatistiche::btnStampaClick);
    connect(btnEsci, &QPushButton::clicked, this, &TfrmStatistiche::btnEsciClick);

    // Hint bar: white text on blue, across the bottom of the chart panel.
    panInfo = AddLabel(panContainer, u"panInfo"_s, u"Grafico statistico delle uscite mensili."_s,
                       {20, 654, 955, 26});
    panInfo->setAlignment(Qt::AlignCenter);
    QFont hintFont(u"Tahoma"_s);
    hintFont.setStyleHint(QFont::SansSerif);
    hintFont.setPointSize(12);
    panInfo->setFont(hintFont);
    panInfo->setStyleSheet(u"#panInfo { background: #3030dd; color: #ffffff; }"_s);
}

void TfrmStatistiche::paintEvent(QPaintEvent*)
{
    PaintVerticalGradient(this, kGradientTop, kGradientBottom);
}

void TfrmStatistiche::FormShow()
{
    // Zero-padded to four digits, so it always fits the four-character limit; for example, year
    // 987 would become "0987".
    txtAnno->setText(QString::number(Today().year()).rightJustified(4, u'0'));
    txtAnno->setFocus(Qt::OtherFocusReason);
    // Emptied but never changed in kind: the kind last chosen stays.
    Series1->clear();
    // A new show always begins on the year panel, even if the window was closed while the chart
    // was showing.
    panAvvio->show();
    panContainer->hide();
}

void TfrmStatistiche::btnApriClick()
{
    // Only a year of four digits names a register; anything else would send
    // the scan to a file such as " 202.lav".
    if (!IsRegisterYear(txtAnno->text())) {
        ShowWarning(this, msgAnnoQuattroCifre);
        txtAnno->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The trimmed year is used for both the file name and the chart panel's title.
    const QString year = TrimControls(txtAnno->text());
    lblFile->setText(RegisterFileName(year));
    lblTitolo->setText(u"Rappresentazione grafica delle rimunerazioni mensili dell'anno "_s + year + u"."_s);

    const MonthlyPay pay = SumMonthlyPay(TrimControls(lblFile->text()), year);
    // The month labels are copied even when the scan stops, so they always hold the last scan's
    // labels.
    for (int m = 0; m < 12; ++m)
        m_monthLabels[m]->setText(pay.labels[m]);
    if (!pay.complete) {
        // Stopping without a word would leave the user pressing Apri for ever;
        // a card that stops the sums is named, so that it can be corrected.
        PayLook::showStop(this, pay.stop);
        return;
    }

    // Clearing first stops a second Apri from adding twelve more points to the old ones.
    Series1->clear();
    for (int m = 0; m < 12; ++m) {
        const MonthEntry& month = kMonths[m];
        // Each point takes its caption and colour from kMonths at the same index as its value.
        Series1->add(pay.values[m], month.label.toString(), QColor::fromRgb(month.rgb));
    }
    ChartStats->show();
    panAvvio->hide();
    panContainer->show();
}

void TfrmStatistiche::btnTortaClick()
{
    ChartStats->series()->changeKind(SeriesKind::Pie);
    // The chart only draws the orthogonal projection.
    ChartStats->setView3D(true);
}

void TfrmStatistiche::btnBarreClick()
{
    ChartStats->series()->changeKind(SeriesKind::Bar);
    ChartStats->setView3D(true);
}

void TfrmStatistiche::btnStampaClick()
{
    if (!AskConfirmation(this, msgStampareGrafico))
        return;
    // The copy prompt starts at "1". A blank answer, or one IsStrANumber rejects, falls back to
    // one copy without a message.
    QString answer = u"1"_s;
    if (!services().printing->inputText(this, u"Numero copie da stampare"_s, u"Copie:"_s, answer))
        return;
    if (TrimControls(answer).isEmpty())
        answer = u"1"_s;
    if (!IsStrANumber(answer))
        answer = u"1"_s;
    bool fits = false;
    // toInt reports failure on a number too large for an int; for example, "99999999999" gets the
    // warning and nothing is printed.
    const int asked = answer.toInt(&fits, 10);
    if (!fits) {
        ShowWarning(this, msgCopieTroppe);
        return;
    }

    // The printer is owned here and released when the method returns. A null printer means there
    // is nothing to print on.
    const std::unique_ptr<QPrinter> printer = services().printing->defaultPrinter();
    if (!printer) {
        ShowError(this, msgNessunaStampante);
        return;
    }
    // The count is set before the dialog so the dialog starts from it; the dialog may still change
    // it.
    printer->setCopyCount(asked);
    // The job's name in the print queue, and the title of a PDF printed from it.
    printer->setDocName(windowTitle().trimmed());
    if (!services().printing->printDialog(this, printer.get(), 1))
        return;
    // Set after the dialog so that landscape wins over any orientation chosen there.
    printer->setPageOrientation(QPageLayout::Landscape);

    // The copies are printed as pages of one job. Left on the printer as
    // well, the count would multiply them again.
    const int copies = printer->copyCount();
    printer->setCopyCount(1);
    // A count of zero or less, as left by the dialog, ends printing without a message.
    if (copies <= 0)
        return;
    // The chart prints the copies as pages itself, and a false result means the print failed.
    if (!ChartStats->print(printer.get(), copies))
        ShowError(this, msgStampaNonRiuscita);
}

void TfrmStatistiche::imgGuidaClick() { ShowHelp(this, HelpTopic::PayCharts); }

void TfrmStatistiche::btnEsciClick() { close(); }

void TfrmStatistiche::imgEsciClick() { close(); }

void TfrmStatistiche::FormClose()
{
    // The start window is shown only if its global instance exists; this window is hidden either
    // way.
    if (frmAvvio)
        frmAvvio->show();
    hide();
}
