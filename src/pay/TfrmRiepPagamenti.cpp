#include "pay/TfrmRiepPagamenti.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QShowEvent>

#include "common/FieldBehaviour.h"
#include "common/Messages.h"
#include "common/PictureButton.h"
#include "common/ResultList.h"
#include "common/Services.h"
#include "common/TextCase.h"
#include "pay/PayLook.h"
#include "pay/PaySelection.h"
#include "pay/PaySummary.h"
#include "pay/TfrmMenuRiepilogoPagamenti.h"
#include "shell/TfrmGuida.h"

using namespace Qt::Literals::StringLiterals;

TfrmRiepPagamenti* frmRiepPagamenti = nullptr;

namespace {

QFont verdana(int points, bool bold)
{
    QFont f(u"Verdana"_s, points, bold ? QFont::Bold : QFont::Normal);
    f.setStyleHint(QFont::SansSerif);
    return f;
}

QLabel* label(QWidget* parent, const QString& name, const QString& text, const QRect& place, const QFont& font)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setFont(font);
    l->setGeometry(place);
    return l;
}

} // namespace

TfrmRiepPagamenti::TfrmRiepPagamenti(QWidget* owner)
    : FreshWindow(owner)
{
    setObjectName(u"frmRiepPagamenti"_s);
    setWindowTitle(u" Quirendola - Riepilogo compensi"_s);
    // Unlike the other fresh windows, the summary has an ordinary border and
    // opens maximised, to give the long lines room.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    setWindowState(Qt::WindowMaximized);
    setSizeGripEnabled(true);

    QWidget* stage = PayLook::centredStage(this, 1016, 713);

    lblTipologia = label(stage, u"lblTipologia"_s, u"Riepilogo compensi - C.F. lavoratore:"_s,
                         QRect(40, 24, 420, 30), verdana(14, true));
    titTipologia = label(stage, u"titTipologia"_s, txtTuttiILavoratori, QRect(470, 24, 500, 30),
                         verdana(14, true));
    titTipologia->setStyleSheet(u"color: #0b3d91;"_s);

    imgGuida = PayLook::pictureButton(stage, u"imgGuida"_s, u":/pay/guida.png"_s);
    imgGuida->move(950, 20);

    m_list = new ResultList(stage, LastFindKey, ResultList::PickHint::None);
    m_list->placeControls(QRect(40, 70, 936, 520));
    AdoptListControls(*m_list);
    btnStampa->setText(u"Stampa riepilogo"_s);
    // The list reaches to the period and total rows below it.
    lstRecords->setGeometry(40, 150, 936, 440);

    infIntervallo = label(stage, u"infIntervallo"_s, u"Intervallo selezionato:"_s, QRect(40, 604, 200, 26),
                          verdana(11, true));
    lblIntervallo = label(stage, u"lblIntervallo"_s, u"Dal gg/mm/aaaa al gg/mm/aaaa"_s,
                          QRect(240, 604, 360, 26), verdana(11, false));
    infTotCosti = label(stage, u"infTotCosti"_s, u"Totale compensi:"_s, QRect(620, 604, 160, 26),
                        verdana(11, true));
    lblTotCosti = label(stage, u"lblTotCosti"_s, u"0,00"_s, QRect(780, 604, 196, 26), verdana(11, true));
    lblTotCosti->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    btnStampa->setGeometry(616, 650, 200, 40);
    btnEsci = new QPushButton(u"Esci"_s, stage);
    btnEsci->setObjectName(u"btnEsci"_s);
    btnEsci->setGeometry(836, 650, 140, 40);
    btnEsci->setAutoDefault(true); // Return presses the focused button
    for (QPushButton* b : {btnTrova, btnStampa, btnEsci})
        b->setFont(verdana(11, true));
    txtTrova->setFont(verdana(11, false));

    lblConta = new QLabel(u"0"_s, stage);
    lblConta->setObjectName(u"lblConta"_s);
    lblConta->hide();

    setTabOrder(txtTrova, btnTrova);
    setTabOrder(btnTrova, lstRecords);
    setTabOrder(lstRecords, btnStampa);
    setTabOrder(btnStampa, btnEsci);

    // txtTrovaEnter and txtTrovaExit: the highlight effTrova follows the focus.
    m_fields = new FieldBehaviour(this);
    m_fields->addHighlight(txtTrova);

    FormCreate();

    connect(btnTrova, &QPushButton::clicked, this, &TfrmRiepPagamenti::btnTrovaClick);
    connect(btnStampa, &QPushButton::clicked, this, &TfrmRiepPagamenti::btnStampaClick);
    connect(btnEsci, &QPushButton::clicked, this, &TfrmRiepPagamenti::btnEsciClick);
    connect(imgGuida, &PictureButton::clicked, this, &TfrmRiepPagamenti::imgGuidaClick);
}

void TfrmRiepPagamenti::FormCreate()
{
    // Dates and amounts go through the program's fixed text rules; there is no
    // process-wide setting left to make here.
}

void TfrmRiepPagamenti::FormShow()
{
    const TfrmMenuRiepilogoPagamenti* selection = frmMenuRiepilogoPagamenti;
    PaySummaryRequest request;
    if (selection) {
        request.filter = selection->txtTipologia->text();
        request.registerPath = TrimControls(selection->lblFile->text());
        request.dataInizio = selection->lblDataInizio->text();
        request.dataFine = selection->lblDataFine->text();
    }
    PaySummary summary = BuildPaySummary(request);

    lblConta->setText(summary.filterSet ? u"1"_s : u"0"_s);
    titTipologia->setText(summary.heading);
    // Lines that memory could not hold make the summary as incomplete as a
    // register read in part: no total under a list it does not belong to.
    const bool listed = m_list->fill(std::move(summary.lines), summary.complete);
    if (summary.complete && !listed)
        summary.stop = {PayStopKind::Unreadable};
    const bool complete = listed && summary.complete;
    lblIntervallo->setText(summary.interval);
    txtTrova->setFocus(Qt::OtherFocusReason);
    lblTotCosti->setText(complete ? summary.total : u"0,00"_s);
    // A summary that stopped lists nothing, so nothing misleading can be
    // printed; the user is told why it is empty, and which card to correct.
    if (!complete)
        PayLook::showStop(this, summary.stop);
}

void TfrmRiepPagamenti::btnTrovaClick() { m_list->findNext(); }

void TfrmRiepPagamenti::btnStampaClick()
{
    if (m_list->count() == 0) {
        ShowWarning(this, msgRiepilogoVuoto);
        return;
    }
    if (!AskConfirmation(this, msgConfermaStampaRiepilogo))
        return;
    m_list->print(PaySummaryPrintTitle(titTipologia->text()),
                  PaySummaryClosingLines(lblIntervallo->text(), lblTotCosti->text()));
}

void TfrmRiepPagamenti::btnEsciClick() { closeWindow(); }

void TfrmRiepPagamenti::FormClose()
{
    m_list->clear();
    if (frmMenuRiepilogoPagamenti)
        frmMenuRiepilogoPagamenti->lblAttendere->hide();
}

void TfrmRiepPagamenti::imgGuidaClick() { ShowHelp(this, HelpTopic::PaySummary); }

void TfrmRiepPagamenti::paintEvent(QPaintEvent*)
{
    PaintVerticalGradient(this, QColor(0x1E, 0x5A, 0xA8), QColor(0xFF, 0xFF, 0xFF));
}
