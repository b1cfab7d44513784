/*
 * Builds and drives the work card, the window where one work record of the register is typed,
 * computed, saved, browsed and duplicated. The constructor lays out the controls, then
 * applyFieldBehaviour hands field lengths, Return successors, fills and hints to a FieldBehaviour
 * object, whose enter and exit signals recolour the fields. controlOf is the single map from
 * WorkField indices to controls, and cardTexts and LoadWorkCard walk it to move a card between the
 * controls and a Record. The toolbar pictures either open helper windows or call shared services,
 * with RegisterPath naming the register kept in the hidden lblFile.
 */
#include "register/TfrmLavori.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/CardLook.h"
#include "common/CardWindow.h"
#include "common/CoreServices.h"
#include "common/FieldBehaviour.h"
#include "common/Messages.h"
#include "common/PictureButton.h"
#include "common/RecordLayout.h"
#include "common/Services.h"
#include "common/TextCase.h"
#include "common/TextRules.h"
#include "register/TfrmCalendario.h"
#include "register/TfrmExpLavori.h"
#include "register/TfrmLavIncompleti.h"
#include "register/TfrmStampaLavoro.h"
#include "register/TfrmTrovaLavori.h"
#include "shell/TfrmAvvio.h"
#include "shell/TfrmGuida.h"
#include "shell/TfrmIstruzioni.h"
#include "workers/Attachments.h"
#include "workers/CheckWindow.h"
#include "workers/TfrmAllegaCartella.h"
#include "workers/TfrmTrovaIstruttori.h"

using namespace Qt::Literals::StringLiterals;

// Other register windows, the date picker and the incomplete-work list among them, write into the
// card through this pointer, so it must point at the live card before any of them opens.
TfrmLavori* frmLavori = nullptr;

// Q_INIT_RESOURCE cannot be used inside a namespace, hence this file-level helper. It registers
// the :/register/ pictures that makePicture loads.
static void initRegisterResources() { Q_INIT_RESOURCE(register); }

namespace {

// Field colours: yellow marks the focused edit and alice blue the resting editable ones. Beige
// with brown text marks the two computed totals, and sky blue outlines every edit.
const QColor kYellow(0xFF, 0xFF, 0x00);
const QColor kAliceBlue(0xF0, 0xF8, 0xFF);
const QColor kBeige(0xF5, 0xF5, 0xDC);
const QColor kSkyBlue(0x87, 0xCE, 0xEB);
const QColor kBrown(0xA5, 0x2A, 0x2A);

// The fill behind an edit's text with its sky-blue outline. The colour is also
// kept as a property, where tests read it.
void setFill(QLineEdit* edit, const QColor& fill, bool brownText = false)
{
    // The whole style sheet is rebuilt on each call, so a new fill also drops any earlier colour
    // rule. For example, a beige box with brown text gets QLineEdit { background-color: #f5f5dc;
    // border: 1px solid #87ceeb; padding: 1px; color: #a52a2a; }.
    QString sheet = u"QLineEdit { background-color: "_s + fill.name() + u"; border: 1px solid "_s
        + kSkyBlue.name() + u"; padding: 1px;"_s;
    if (brownText)
        sheet += u" color: "_s + kBrown.name() + u';';
    sheet += u" }"_s;
    edit->setStyleSheet(sheet);
    edit->setProperty("cardFill", fill);
}

// Only the object name is set here, because the behaviour rules, fills and hints that tell the
// fields apart are added later, in applyFieldBehaviour.
QLineEdit* makeEdit(QWidget* parent, const QString& name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

QLabel* makeLabel(QWidget* parent, const QString& text)
{
    auto* label = new QLabel(text, parent);
    // Plain text, so a label never reads its own text as rich text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A picture used as a button, from the register's pictures.
PictureButton* makePicture(QWidget* parent, const QString& name, const QString& picture, int size = 32)
{
    return MakeCardPicture(parent, name, u":/register/"_s + picture + u".png"_s, size);
}

// An editable combo whose line edit is read-only: its list offers fixed two-digit values, and its
// shown text can be any value a loaded card brings.
QComboBox* makeTimeChooser(QWidget* parent, const QString& name, int items)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(true);
    // Any loaded text must show, but nothing can be typed.
    combo->lineEdit()->setReadOnly(true);
    // With no insert policy and no completer the list stays fixed, and Return never adds the shown
    // text as a new item.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    // Zero-padded to two digits: 24 items give 00 to 23 for hours, and 60 items give 00 to 59 for
    // minutes.
    for (int i = 0; i < items; ++i)
        combo->addItem(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
    // Every chooser starts on 00, the same text subNuovoRecord restores.
    combo->setEditText(u"00"_s);
    combo->setMinimumContentsLength(2);
    // Wide enough for two characters, whatever text is loaded.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return combo;
}

// A "Calcola >>" push button in its thin frame; the frame is what the layout places.
QPushButton* makeCalcButton(QWidget* parent, const QString& frameName, const QString& name, QFrame*& frame)
{
    // The frame, not the button, is what the caller puts into the grid and later gives a hint-line
    // background. The caller gets it through the reference parameter.
    frame = MakeNamedFrame(parent, frameName, u"border: 1px solid #9fb3c8; border-radius: 3px;"_s);
    auto* box = new QHBoxLayout(frame);
    box->setContentsMargins(3, 3, 3, 3);
    auto* button = new QPushButton(u"Calcola >>"_s, frame);
    button->setObjectName(name);
    box->addWidget(button);
    return button;
}

// A coloured title bar with white bold text.
QLabel* makeTitleBar(QWidget* parent, const QString& name, const QString& text)
{
    // Title bars take their look from their own style sheet, and names starting with shpTitolo let
    // buildControls find them again.
    auto* bar = new QLabel(text, parent);
    bar->setObjectName(name);
    bar->setTextFormat(Qt::PlainText);
    bar->setStyleSheet(
        u"QLabel { background-color: #2f6e9e; color: #ffffff; font-weight: bold; padding: 3px 6px; }"_s);
    return bar;
}

} // namespace

TfrmLavori::TfrmLavori(QWidget* parent) : LongLivedWindow(WindowFrame::Maximised, parent)
{
    // Resources are registered before buildControls because the pictures load from them.
    // applyFieldBehaviour needs every control already built, since its rules refer to the member
    // pointers.
    initRegisterResources();
    setObjectName(u"frmLavori"_s);
    setWindowTitle(u" Quirendola - Registrazione lavori"_s);
    buildControls();
    applyFieldBehaviour();
}

void TfrmLavori::buildControls()
{
    // The selector matches only this widget's type. WA_StyledBackground is needed for a widget
    // subclass to paint a style-sheet background at all.
    setStyleSheet(u"TfrmLavori { background-color: #dfe8f1; }"_s);
    setAttribute(Qt::WA_StyledBackground, true);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // Toolbar: groups of pictures along the top.
    QFrame* toolbar = MakeNamedFrame(this, u"shpToolbar"_s, u"background-color: #f4f7fb; border-bottom: 1px solid #9fb3c8;"_s);
    auto* tools = new QHBoxLayout(toolbar);
    tools->setContentsMargins(8, 4, 8, 4);
    tools->setSpacing(6);
    // The group frames are collected here so that they can be given hint-line backgrounds at the
    // end of the function.
    QList<QFrame*> groups;
    // Wraps the given members in one rounded frame and appends it to the toolbar, so the order of
    // calls is the order on screen.
    auto group = [&](const QString& name, const QList<QWidget*>& members) {
        QFrame* g = MakeNamedFrame(toolbar, name, u"background-color: #e6edf5; border: 1px solid #b8c7d8; border-radius: 4px;"_s);
        auto* row = new QHBoxLayout(g);
        row->setContentsMargins(4, 2, 4, 2);
        row->setSpacing(2);
        for (QWidget* m : members)
            row->addWidget(m);
        tools->addWidget(g);
        groups.append(g);
    };
    cmdNuovo = makePicture(toolbar, u"cmdNuovo"_s, u"nuovo"_s);
    cmdDuplica = makePicture(toolbar, u"cmdDuplica"_s, u"duplica"_s);
    cmdSalva = makePicture(toolbar, u"cmdSalva"_s, u"salva"_s);
    cmdTrova = makePicture(toolbar, u"cmdTrova"_s, u"trova"_s);
    cmdFile = makePicture(toolbar, u"cmdFile"_s, u"file"_s);
    cmdStampa = makePicture(toolbar, u"cmdStampa"_s, u"stampa"_s);
    cmdPrimo = makePicture(toolbar, u"cmdPrimo"_s, u"primo"_s);
    cmdIndietro = makePicture(toolbar, u"cmdIndietro"_s, u"indietro"_s);
    // Holds the archive number of the card shown, and stays empty for a card not yet in the
    // archive. It is passed to BrowseCard and SaveCard, and cmdDuplicaClick tests it for being
    // empty.
    lblPosizione = new QLabel(toolbar);
    lblPosizione->setObjectName(u"lblPosizione"_s);
    lblPosizione->setTextFormat(Qt::PlainText);
    lblPosizione->setAlignment(Qt::AlignCenter);
    lblPosizione->setMinimumWidth(56);
    QFont bold = lblPosizione->font();
    bold.setBold(true);
    // Bold and two points larger than the label's default font.
    bold.setPointSize(bold.pointSize() + 2);
    lblPosizione->setFont(bold);
    cmdAvanti = makePicture(toolbar, u"cmdAvanti"_s, u"avanti"_s);
    cmdUltimo = makePicture(toolbar, u"cmdUltimo"_s, u"ultimo"_s);
    cmdEsporta = makePicture(toolbar, u"cmdEsporta"_s, u"esporta"_s);
    cmdIncompleti = makePicture(toolbar, u"cmdIncompleti"_s, u"incompleti"_s);
    cmdGuida = makePicture(toolbar, u"cmdGuida"_s, u"guida"_s);
    cmdEsci = makePicture(toolbar, u"cmdEsci"_s, u"esci"_s);
    group(u"shpArchivio"_s, {cmdNuovo, cmdDuplica, cmdSalva, cmdTrova});
    group(u"shpAllegati"_s, {cmdFile});
    group(u"shpStampa"_s, {cmdStampa});
    group(u"shpNavigazione"_s, {cmdPrimo, cmdIndietro, lblPosizione, cmdAvanti, cmdUltimo});
    group(u"shpEsporta"_s, {cmdEsporta, cmdIncompleti});
    // The stretch pushes the help and exit group to the right edge of the toolbar.
    tools->addStretch(1);
    group(u"shpEsci"_s, {cmdGuida, cmdEsci});
    outer->addWidget(toolbar);

    // The card itself, centred in the window.
    QFrame* background = MakeNamedFrame(this, u"shpSfondo"_s, u"background-color: #dfe8f1;"_s);
    auto* centre = new QHBoxLayout(background);
    centre->setContentsMargins(12, 10, 12, 10);
    QFrame* card = MakeNamedFrame(background, u"shpScheda"_s,
                               u"background-color: #ffffff; border: 1px solid #9fb3c8; border-radius: 6px;"_s);
    card->setMaximumWidth(1100);
    centre->addStretch(1);
    // The stretch factors of 1, 100 and 1, together with the 1100-pixel maximum width, keep the
    // card centred. In a narrow window it takes almost all the width, and in a wide one the extra
    // space goes to the side stretches.
    centre->addWidget(card, 100);
    centre->addStretch(1);
    outer->addWidget(background, 1);

    auto* body = new QVBoxLayout(card);
    body->setContentsMargins(14, 12, 14, 12);
    body->setSpacing(8);
    const QString sectionStyle = u"background-color: #f7fafd; border: 1px solid #d3dde8; border-radius: 4px;"_s;
    // Each section gets an eight-column grid. A label sits in column 0 with its edit over columns
    // 1 and 2, a picture goes in column 3, column 4 is a 16-pixel gap, and the second label and
    // edit use columns 5 to 7. Columns 2 and 6 take the spare width, so both halves grow together.
    auto sectionGrid = [&](const QString& name) {
        QFrame* s = MakeNamedFrame(card, name, sectionStyle);
        auto* grid = new QGridLayout(s);
        grid->setContentsMargins(10, 8, 10, 8);
        grid->setHorizontalSpacing(8);
        grid->setVerticalSpacing(6);
        grid->setColumnStretch(2, 1);
        grid->setColumnStretch(6, 1);
        grid->setColumnMinimumWidth(4, 16);
        body->addWidget(s);
        return std::pair<QFrame*, QGridLayout*>(s, grid);
    };

    // Worker.
    auto [worker, wg] = sectionGrid(u"shpLavoratore"_s);
    txtCognome = makeEdit(worker, u"txtCognome"_s);
    impLavoratore = makePicture(worker, u"impLavoratore"_s, u"lavoratore"_s, 22);
    txtNome = makeEdit(worker, u"txtNome"_s);
    txtCodFisc = makeEdit(worker, u"txtCodFisc"_s);
    btnCodFisc = makePicture(worker, u"btnCodFisc"_s, u"codfisc"_s, 22);
    txtRecapito = makeEdit(worker, u"txtRecapito"_s);
    txtMansione = makeEdit(worker, u"txtMansione"_s);
    txtCategoria = makeEdit(worker, u"txtCategoria"_s);
    wg->addWidget(makeLabel(worker, u"Cognome:"_s), 0, 0);
    wg->addWidget(txtCognome, 0, 1, 1, 2);
    wg->addWidget(impLavoratore, 0, 3);
    wg->addWidget(makeLabel(worker, u"Nome:"_s), 0, 5);
    wg->addWidget(txtNome, 0, 6, 1, 2);
    wg->addWidget(makeLabel(worker, u"Codice fiscale:"_s), 1, 0);
    wg->addWidget(txtCodFisc, 1, 1, 1, 2);
    wg->addWidget(btnCodFisc, 1, 3);
    wg->addWidget(makeLabel(worker, u"Telefono preferenziale:"_s), 1, 5);
    wg->addWidget(txtRecapito, 1, 6, 1, 2);
    wg->addWidget(makeLabel(worker, u"Mansione:"_s), 2, 0);
    wg->addWidget(txtMansione, 2, 1, 1, 2);
    wg->addWidget(makeLabel(worker, u"Categoria:"_s), 2, 5);
    wg->addWidget(txtCategoria, 2, 6, 1, 2);

    // Date, place and activity.
    auto [work, kg] = sectionGrid(u"shpPrestazione"_s);
    txtData = makeEdit(work, u"txtData"_s);
    // Read-only, so typed keys never change the date directly: txtDataKeyDown turns them into
    // opening the picker or clearing the field.
    txtData->setReadOnly(true);
    txtData->setAlignment(Qt::AlignCenter);
    txtData->setFixedWidth(110);
    impData = makePicture(work, u"impData"_s, u"data"_s, 22);
    txtLuogo = makeEdit(work, u"txtLuogo"_s);
    auto* dateRow = new QHBoxLayout;
    dateRow->setSpacing(4);
    dateRow->addWidget(txtData);
    dateRow->addWidget(impData);
    dateRow->addStretch(1);
    kg->addWidget(makeLabel(work, u"Data prestazione:"_s), 0, 0);
    kg->addLayout(dateRow, 0, 1, 1, 3);
    kg->addWidget(makeLabel(work, u"Sede operativa:"_s), 0, 5);
    kg->addWidget(txtLuogo, 0, 6, 1, 2);
    auto* activityBar = new QHBoxLayout;
    QLabel* activityTitle = makeTitleBar(work, u"shpTitoloAttivita"_s, u"Attività svolta :"_s);
    btnIstruzioni = makePicture(work, u"btnIstruzioni"_s, u"istruzioni"_s, 22);
    activityBar->addWidget(activityTitle, 1);
    activityBar->addWidget(btnIstruzioni);
    // The activity title bar and its instructions picture span all eight columns, like the
    // activity edit below them.
    kg->addLayout(activityBar, 1, 0, 1, 8);
    txtAttivita = makeEdit(work, u"txtAttivita"_s);
    kg->addWidget(txtAttivita, 2, 0, 1, 8);

    // Shift times, hours and pay.
    QFrame* times = MakeNamedFrame(card, u"shpOrario"_s, sectionStyle);
    auto* tg = new QGridLayout(times);
    tg->setContentsMargins(10, 8, 10, 8);
    tg->setHorizontalSpacing(6);
    tg->setVerticalSpacing(6);
    txtDaOre = makeTimeChooser(times, u"txtDaOre"_s, 24);
    txtDaMin = makeTimeChooser(times, u"txtDaMin"_s, 60);
    txtAOre = makeTimeChooser(times, u"txtAOre"_s, 24);
    txtAMin = makeTimeChooser(times, u"txtAMin"_s, 60);
    // makeCalcButton fills this frame pointer in, and the grid places the frame.
    QFrame* hoursButtonFrame = nullptr;
    btnCalcolaOre = makeCalcButton(times, u"shpCalcolaOre"_s, u"btnCalcolaOre"_s, hoursButtonFrame);
    txtTotOre = makeEdit(times, u"txtTotOre"_s);
    txtTotOre->setReadOnly(true);
    txtTotOre->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtTotOre->setFixedWidth(90);
    txtCompensoOra = makeEdit(times, u"txtCompensoOra"_s);
    txtCompensoOra->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtCompensoOra->setMaximumWidth(160);
    QFrame* payButtonFrame = nullptr;
    btnCalcolaDovuto = makeCalcButton(times, u"shpCalcolaDovuto"_s, u"btnCalcolaDovuto"_s, payButtonFrame);
    txtTotDovuto = makeEdit(times, u"txtTotDovuto"_s);
    txtTotDovuto->setReadOnly(true);
    txtTotDovuto->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtTotDovuto->setFixedWidth(140);
    tg->addWidget(makeTitleBar(times, u"shpTitoloOrario"_s, u"Dalle ore :"_s), 0, 0);
    tg->addWidget(txtDaOre, 0, 1);
    tg->addWidget(makeLabel(times, u":"_s), 0, 2);
    tg->addWidget(txtDaMin, 0, 3);
    tg->addWidget(makeTitleBar(times, u"shpTitoloFine"_s, u"Alle ore :"_s), 0, 4);
    tg->addWidget(txtAOre, 0, 5);
    tg->addWidget(makeLabel(times, u":"_s), 0, 6);
    tg->addWidget(txtAMin, 0, 7);
    tg->addWidget(hoursButtonFrame, 0, 8);
    tg->addWidget(makeTitleBar(times, u"shpTitoloOre"_s, u"Totale ore :"_s), 0, 9);
    tg->addWidget(txtTotOre, 0, 10);
    tg->addWidget(makeTitleBar(times, u"shpTitoloCompenso"_s, u"Compenso orario :"_s), 1, 0);
    // The hourly pay spans the same columns as the four choosers above it, so the two compute
    // buttons line up in column 8.
    tg->addWidget(txtCompensoOra, 1, 1, 1, 7);
    tg->addWidget(payButtonFrame, 1, 8);
    tg->addWidget(makeTitleBar(times, u"shpTitoloTotale"_s, u"Totale dovuto :"_s), 1, 9);
    tg->addWidget(txtTotDovuto, 1, 10);
    // The stretch in column 11 keeps the times row packed to the left instead of spreading its
    // columns out.
    tg->setColumnStretch(11, 1);
    body->addWidget(times);

    // Project, workstation, materials and notes.
    auto [project, pg] = sectionGrid(u"shpProgetto"_s);
    txtNomeProg = makeEdit(project, u"txtNomeProg"_s);
    txtCodiceProg = makeEdit(project, u"txtCodiceProg"_s);
    txtAmbitoProg = makeEdit(project, u"txtAmbitoProg"_s);
    txtPostazione = makeEdit(project, u"txtPostazione"_s);
    txtMateriali = makeEdit(project, u"txtMateriali"_s);
    txtNote = makeEdit(project, u"txtNote"_s);
    chkIncompleto = new QCheckBox(u"Lavoro incompleto"_s, project);
    chkIncompleto->setObjectName(u"chkIncompleto"_s);
    pg->addWidget(makeLabel(project, u"Nome progetto:"_s), 0, 0);
    pg->addWidget(txtNomeProg, 0, 1, 1, 2);
    pg->addWidget(makeLabel(project, u"Codice identificativo:"_s), 0, 5);
    pg->addWidget(txtCodiceProg, 0, 6, 1, 2);
    pg->addWidget(makeLabel(project, u"Ambito:"_s), 1, 0);
    pg->addWidget(txtAmbitoProg, 1, 1, 1, 2);
    pg->addWidget(makeLabel(project, u"Postazione di lavoro:"_s), 1, 5);
    pg->addWidget(txtPostazione, 1, 6, 1, 2);
    pg->addWidget(makeLabel(project, u"Materiali e strumenti utilizzati:"_s), 2, 0);
    pg->addWidget(txtMateriali, 2, 1, 1, 7);
    pg->addWidget(makeLabel(project, u"Note:"_s), 3, 0);
    pg->addWidget(txtNote, 3, 1, 1, 7);
    pg->addWidget(chkIncompleto, 4, 0, 1, 3);
    body->addStretch(1);

    // Status line.
    panInfo = MakeHintBar(this, u"Pronto per archiviare una nuova scheda..."_s);
    outer->addWidget(panInfo);

    // Hidden state.
    lblFile = MakeHiddenLabel(this, u"lblFile"_s);
    lblOraInizio = MakeHiddenLabel(this, u"lblOraInizio"_s);
    lblOraFine = MakeHiddenLabel(this, u"lblOraFine"_s);
    lblFile01 = MakeHiddenLabel(this, u"lblFile01"_s);
    lblFile02 = MakeHiddenLabel(this, u"lblFile02"_s);
    lblFile03 = MakeHiddenLabel(this, u"lblFile03"_s);
    lblDesc01 = MakeHiddenLabel(this, u"lblDesc01"_s);
    lblDesc02 = MakeHiddenLabel(this, u"lblDesc02"_s);
    lblDesc03 = MakeHiddenLabel(this, u"lblDesc03"_s);

    // Design texts of the computed boxes.
    txtTotOre->setText(u"0"_s);
    txtCompensoOra->setText(u"0,00"_s);
    txtTotDovuto->setText(u"0,00"_s);

    // Tab order as the card is read; the compute buttons sit where they are.
    const QList<QWidget*> tabOrder = {
        txtCognome, txtNome, txtCodFisc, txtRecapito, txtMansione, txtCategoria, txtData,
        txtLuogo, txtAttivita, txtDaOre, txtDaMin, txtAOre, txtAMin, btnCalcolaOre, txtTotOre,
        btnCalcolaDovuto, txtCompensoOra, txtTotDovuto, txtNomeProg, txtCodiceProg,
        txtAmbitoProg, txtPostazione, txtMateriali, txtNote, chkIncompleto,
    };
    // Chains adjacent pairs: the 25 widgets give 24 setTabOrder calls, from txtCognome down to
    // chkIncompleto.
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);

    // Outside a dialog a focused push button ignores Return unless auto-default.
    btnCalcolaOre->setAutoDefault(true);
    btnCalcolaDovuto->setAutoDefault(true);

    connect(cmdNuovo, &PictureButton::clicked, this, &TfrmLavori::cmdNuovoClick);
    connect(cmdDuplica, &PictureButton::clicked, this, &TfrmLavori::cmdDuplicaClick);
    connect(cmdSalva, &PictureButton::clicked, this, &TfrmLavori::cmdSalvaClick);
    connect(cmdTrova, &PictureButton::clicked, this, &TfrmLavori::cmdTrovaClick);
    connect(cmdFile, &PictureButton::clicked, this, &TfrmLavori::cmdFileClick);
    connect(cmdStampa, &PictureButton::clicked, this, &TfrmLavori::cmdStampaClick);
    connect(cmdPrimo, &PictureButton::clicked, this, &TfrmLavori::cmdPrimoClick);
    connect(cmdIndietro, &PictureButton::clicked, this, &TfrmLavori::cmdIndietroClick);
    connect(cmdAvanti, &PictureButton::clicked, this, &TfrmLavori::cmdAvantiClick);
    connect(cmdUltimo, &PictureButton::clicked, this, &TfrmLavori::cmdUltimoClick);
    connect(cmdEsporta, &PictureButton::clicked, this, &TfrmLavori::cmdEsportaClick);
    connect(cmdIncompleti, &PictureButton::clicked, this, &TfrmLavori::cmdIncompletiClick);
    connect(cmdGuida, &PictureButton::clicked, this, &TfrmLavori::cmdGuidaClick);
    connect(cmdEsci, &PictureButton::clicked, this, &TfrmLavori::cmdEsciClick);
    connect(impLavoratore, &PictureButton::clicked, this, &TfrmLavori::impLavoratoreClick);
    connect(btnCodFisc, &PictureButton::clicked, this, &TfrmLavori::btnCodFiscClick);
    connect(impData, &PictureButton::clicked, this, &TfrmLavori::impDataClick);
    connect(btnIstruzioni, &PictureButton::clicked, this, &TfrmLavori::btnIstruzioniClick);
    connect(btnCalcolaOre, &QPushButton::clicked, this, &TfrmLavori::btnCalcolaOreClick);
    connect(btnCalcolaDovuto, &QPushButton::clicked, this, &TfrmLavori::btnCalcolaDovutoClick);

    // Background for the hint line: window, panels, sections, title bars and
    // the frames of the compute buttons.
    m_behaviour = new FieldBehaviour(this);
    m_behaviour->setHintBar(panInfo);
    QList<QWidget*> backgrounds = {this, toolbar, background, card, worker, work, times, project,
                                   activityTitle, hoursButtonFrame, payButtonFrame};
    for (QFrame* g : groups)
        backgrounds.append(g);
    // findChildren searches all descendants, so this picks up the title bars of the times section,
    // which are not kept in any member.
    for (QLabel* bar : findChildren<QLabel*>()) {
        if (bar->objectName().startsWith(u"shpTitolo"_s))
            backgrounds.append(bar);
    }
    for (QWidget* w : backgrounds)
        m_behaviour->addBackground(w);
}

// Field rules are applied only after buildControls, because every member pointer named in the
// table must already exist.
void TfrmLavori::applyFieldBehaviour()
{
    // One row per line edit: the longest text that can be typed, and the widget that Return moves
    // to, with null meaning none.
    struct FieldRule
    {
        QLineEdit* edit;
        int maxLength;
        QWidget* successor;
    };
    // Return runs down the card and from txtNote back to txtCognome. txtData has no successor
    // because its own keys open the picker, and the hours and pay edits both lead to the pay
    // button.
    const FieldRule rules[] = {
        {txtCognome, 50, txtNome},
        {txtNome, 50, txtCodFisc},
        {txtCodFisc, 16, txtRecapito},
        {txtRecapito, 50, txtMansione},
        {txtMansione, 50, txtCategoria},
        {txtCategoria, 50, txtData},
        {txtData, 10, nullptr}, // Return opens the date picker
        {txtLuogo, 50, txtAttivita},
        {txtAttivita, 250, btnCalcolaOre},
        {txtTotOre, 6, btnCalcolaDovuto},
        {txtCompensoOra, 15, btnCalcolaDovuto},
        {txtTotDovuto, 15, txtNomeProg},
        {txtNomeProg, 120, txtCodiceProg},
        {txtCodiceProg, 30, txtAmbitoProg},
        {txtAmbitoProg, 50, txtPostazione},
        {txtPostazione, 50, txtMateriali},
        {txtMateriali, 250, txtNote},
        {txtNote, 250, txtCognome},
    };
    for (const FieldRule& r : rules) {
        m_behaviour->setMaxTyped(r.edit, r.maxLength);
        if (r.successor)
            m_behaviour->setSuccessor(r.edit, r.successor);
        // The two totals are the only edits left out of m_highlighted, so they keep beige with
        // brown text and never turn yellow on focus.
        if (r.edit == txtTotOre || r.edit == txtTotDovuto) {
            setFill(r.edit, kBeige, true);
        } else {
            m_highlighted.insert(r.edit);
            setFill(r.edit, kAliceBlue);
        }
    }
    // The tax code is upper-cased and trimmed, so the check and the archive see the same form of
    // it.
    m_behaviour->setCaseRule(txtCodFisc, CaseRule::UpperAndTrim);
    // Only digits and a comma can be typed into the hourly pay, matching the "0,00" form the card
    // starts with.
    m_behaviour->setKeyFilter(txtCompensoOra, KeyFilter::DigitsAndComma);
    // The choosers cannot be typed into at all, and their length limit of two matches the
    // two-digit items.
    for (QComboBox* chooser : {txtDaOre, txtDaMin, txtAOre, txtAMin}) {
        m_behaviour->setKeyFilter(chooser, KeyFilter::NoTyping);
        m_behaviour->setMaxTyped(chooser, 2);
    }

    // txtData's hint says any key opens the calendar, which is what txtDataKeyDown does for every
    // key except Tab, lone modifiers and the two erase keys.
    m_behaviour->setHints({
        {cmdNuovo, u"Prepara la schermata per la registrazione di una nuova scheda."_s},
        {cmdDuplica, u"Prepara la schermata per la registrazione di una nuova scheda duplicando i dati correnti."_s},
        {cmdSalva, u"Salva la scheda corrente in archivio."_s},
        {cmdTrova, u"Trova una scheda in archivio."_s},
        {cmdFile, u"Allega file alla scheda corrente."_s},
        {cmdStampa, u"Stampa la scheda corrente."_s},
        {cmdPrimo, u"Visualizza la prima scheda in archivio."_s},
        {cmdIndietro, u"Visualizza la scheda precedente in archivio."_s},
        {cmdAvanti, u"Visualizza la scheda successiva in archivio."_s},
        {cmdUltimo, u"Visualizza l'ultima scheda in archivio."_s},
        {cmdEsporta, u"Esporta le schede in archivio in un file di Microsoft Excel."_s},
        {cmdIncompleti, u"Visualizza il riepilogo dei lavori non completati."_s},
        {cmdGuida, u"Visualizza la guida in linea."_s},
        {cmdEsci, u"Esci da questa schermata di lavoro."_s},
        {impLavoratore, u"Importa i dati dall'archivio anagrafico dei lavoratori."_s},
        {btnCodFisc, u"Controlla il codice fiscale."_s},
        {impData, u"Inserisci la data corrente."_s},
        {txtData, u"Fai clic su questo campo e premi un tasto qualsiasi per importare una data dal calendario."_s},
        {btnIstruzioni, u"Visualizza le istruzioni su come registrare le prestazioni lavorative."_s},
        {btnCalcolaOre, u" Calcola il totale delle ore lavorate."_s},
        {btnCalcolaDovuto, u" Calcola il compenso totale dovuto."_s},
        {chkIncompleto, u"Spunta questa casella per indicare che l'attività non è stata completata."_s},
    });

    // Installed after everything the field behaviour installs (the last filter
    // installed runs first), so the date field's keys come here before any
    // Return chain or length limit.
    txtData->installEventFilter(this);

    // Enter and exit are reported by the behaviour object for the fields it watches; only the
    // members of m_highlighted get recoloured.
    connect(m_behaviour, &FieldBehaviour::fieldEntered, this, &TfrmLavori::fieldEnter);
    connect(m_behaviour, &FieldBehaviour::fieldExited, this, &TfrmLavori::fieldExit);
}

// The static_cast holds because only QLineEdit pointers are ever inserted into m_highlighted, so a
// chooser, button or check box entering is ignored.
void TfrmLavori::fieldEnter(QWidget* field)
{
    if (m_highlighted.contains(field))
        setFill(static_cast<QLineEdit*>(field), kYellow);
}

// The colour is restored first, then the pay is reformatted. Reformatting runs on every exit of
// txtCompensoOra, whether or not the text changed.
void TfrmLavori::fieldExit(QWidget* field)
{
    if (m_highlighted.contains(field))
        setFill(static_cast<QLineEdit*>(field), kAliceBlue);
    if (field == txtCompensoOra)
        txtCompensoOraExit();
}

// Replaces whatever was typed with HourlyPayText's form of it, so the compute and save steps read
// that form.
void TfrmLavori::txtCompensoOraExit() { txtCompensoOra->setText(HourlyPayText(txtCompensoOra->text())); }

// Only key presses on txtData are taken here: returning true swallows the key and false passes it
// on. Everything else goes to the base filter, so its own filtering keeps working.
bool TfrmLavori::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtData && event->type() == QEvent::KeyPress)
        return txtDataKeyDown(static_cast<QKeyEvent*>(event));
    return LongLivedWindow::eventFilter(watched, event);
}

// Decides per key whether the date field lets focus move, ignores the key, clears the field or
// opens the picker.
bool TfrmLavori::txtDataKeyDown(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false; // the window moves along its tab order
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
        // A modifier pressed on its own is no key yet: Shift+Tab must not open
        // the calendar on its way out of the field.
        return true;
    // Backspace and Delete empty the date instead of opening the picker, so the field can be
    // cleared without choosing a new date.
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        txtData->clear();
        return true;
    // Any other key, Return included, opens a new modal picker owned by this card. The key itself
    // is swallowed, so nothing reaches the read-only field or the Return chain.
    default: {
        // The picker writes the date it imports into frmLavori->txtData itself.
        TfrmCalendario picker(this);
        // This word must match the picker's kCallerWorkDate exactly, or Importa closes nothing and
        // imports nothing.
        picker.lblMemory->setText(u"lavori_data"_s);
        // exec blocks until the picker closes, and the picker is destroyed at the end of this
        // scope, so every key press gets a new one that opens on today.
        picker.exec();
        return true;
    }
    }
}

// Reads each field's control through controlOf into WorkCardTexts by field index, so every index
// below WorkField::Count needs a case there. The check box is turned into IncompletoSi or
// IncompletoNo instead of being read as text.
WorkCardTexts TfrmLavori::cardTexts() const
{
    WorkCardTexts c;
    for (int field = 0; field < WorkField::Count; ++field) {
        if (field == WorkField::Incompleto)
            continue;
        c[field] = CardControlText(controlOf(field));
    }
    c[WorkField::Incompleto] = chkIncompleto->isChecked() ? IncompletoSi : IncompletoNo;
    return c;
}

// Gives start hour, start minute, end hour and end minute in that order. currentText of an
// editable combo is its shown text, so a loaded value outside the items still counts.
ShiftTimes TfrmLavori::shiftTimes() const
{
    return {txtDaOre->currentText(), txtDaMin->currentText(), txtAOre->currentText(), txtAMin->currentText()};
}

// The one map between WorkField indices and controls, shared by cardTexts, LoadWorkCard and
// cmdSalvaClick's focus on a missing field. A new field needs a case here, and any index without a
// case gives null.
QWidget* TfrmLavori::controlOf(int workField) const
{
    switch (workField) {
    case WorkField::Cognome: return txtCognome;
    case WorkField::Nome: return txtNome;
    case WorkField::CodFisc: return txtCodFisc;
    case WorkField::Recapito: return txtRecapito;
    case WorkField::Mansione: return txtMansione;
    case WorkField::Categoria: return txtCategoria;
    case WorkField::Data: return txtData;
    case WorkField::Luogo: return txtLuogo;
    case WorkField::Attivita: return txtAttivita;
    case WorkField::DaOre: return txtDaOre;
    case WorkField::DaMin: return txtDaMin;
    case WorkField::AOre: return txtAOre;
    case WorkField::AMin: return txtAMin;
    case WorkField::OraInizio: return lblOraInizio;
    case WorkField::OraFine: return lblOraFine;
    case WorkField::TotOre: return txtTotOre;
    case WorkField::CompensoOra: return txtCompensoOra;
    case WorkField::TotDovuto: return txtTotDovuto;
    case WorkField::NomeProg: return txtNomeProg;
    case WorkField::CodiceProg: return txtCodiceProg;
    case WorkField::AmbitoProg: return txtAmbitoProg;
    case WorkField::Postazione: return txtPostazione;
    case WorkField::Materiali: return txtMateriali;
    case WorkField::Note: return txtNote;
    case WorkField::Incompleto: return chkIncompleto;
    case WorkField::File01: return lblFile01;
    case WorkField::File02: return lblFile02;
    case WorkField::File03: return lblFile03;
    case WorkField::Desc01: return lblDesc01;
    case WorkField::Desc02: return lblDesc02;
    case WorkField::Desc03: return lblDesc03;
    default: return nullptr;
    }
}

// The path the year window left in the hidden lblFile, passed through TrimControls. Every load,
// browse, save, list and export of the card uses it.
QString TfrmLavori::RegisterPath() const { return TrimControls(lblFile->text()); }

// Converts the record to texts once, then writes every control except the check box. The record
// number is not set here: each caller sets lblPosizione itself.
void TfrmLavori::LoadWorkCard(const Record& record)
{
    const WorkCardTexts card = WorkCardFromRecord(record);
    for (int field = 0; field < WorkField::Count; ++field) {
        if (field != WorkField::Incompleto)
            SetCardControlText(controlOf(field), card[field]);
    }
    // A value other than "Sì" or "No" leaves the box as it was.
    if (const std::optional<bool> ticked = IncompletoTicked(card[WorkField::Incompleto]))
        chkIncompleto->setChecked(*ticked);
}

// Resets the card for a new entry: today's date, 00 choosers, 00:00 hidden times, zero totals with
// comma decimals, no attachments, an unticked box and an empty position. lblFile is untouched, so
// the card stays on the same register.
void TfrmLavori::subNuovoRecord()
{
    for (QLineEdit* edit : {txtCognome, txtNome, txtCodFisc, txtRecapito, txtMansione, txtCategoria})
        edit->clear();
    txtData->setText(DateToText(Today()));
    txtLuogo->clear();
    txtAttivita->clear();
    for (QComboBox* chooser : {txtDaOre, txtDaMin, txtAOre, txtAMin})
        chooser->setEditText(u"00"_s);
    lblOraInizio->setText(u"00:00"_s);
    lblOraFine->setText(u"00:00"_s);
    txtTotOre->setText(u"0"_s);
    txtCompensoOra->setText(u"0,00"_s);
    txtTotDovuto->setText(u"0,00"_s);
    for (QLineEdit* edit : {txtNomeProg, txtCodiceProg, txtAmbitoProg, txtPostazione, txtMateriali, txtNote})
        edit->clear();
    for (QLabel* label : {lblFile01, lblFile02, lblFile03, lblDesc01, lblDesc02, lblDesc03})
        label->clear();
    chkIncompleto->setChecked(false);
    lblPosizione->clear();
    // Focus starts on the surname, the first field of the tab order.
    txtCognome->setFocus(Qt::OtherFocusReason);
}

// Each time the window is shown it starts on a blank card, never on the one shown last.
void TfrmLavori::FormShow() { subNuovoRecord(); }

// Closing only hides the card and shows the start window again if one exists, so the card object
// and its register path live on.
void TfrmLavori::FormClose()
{
    if (frmAvvio)
        frmAvvio->show();
    hide();
}

void TfrmLavori::cmdEsciClick() { close(); }

void TfrmLavori::cmdNuovoClick() { subNuovoRecord(); }

// BrowseCard is given the register, the record layout, the step and the position label. Its
// callback loads the record found and shows its number.
void TfrmLavori::browse(BrowseStep step)
{
    BrowseCard(this, RegisterPath(), WorkRecordLayout(), step, lblPosizione, [this](const Record& record, qint64 number) {
        LoadWorkCard(record);
        lblPosizione->setText(QString::number(number));
    });
}

void TfrmLavori::cmdPrimoClick() { browse(BrowseStep::First); }
void TfrmLavori::cmdIndietroClick() { browse(BrowseStep::Previous); }
void TfrmLavori::cmdAvantiClick() { browse(BrowseStep::Next); }
void TfrmLavori::cmdUltimoClick() { browse(BrowseStep::Last); }

// Duplicating needs a card already in the archive, which a non-empty position shows. The copy
// keeps every other field but loses its date, attachments and position, leaving it in the same
// state subNuovoRecord gives a new card.
void TfrmLavori::cmdDuplicaClick()
{
    if (TrimControls(lblPosizione->text()).isEmpty()) {
        ShowWarning(this, msgDuplicaSoloInArchivio);
        return;
    }
    // The copy is a new performance: it needs its own date and attachments.
    txtData->clear();
    for (QLabel* label : {lblFile01, lblFile02, lblFile03, lblDesc01, lblDesc02, lblDesc03})
        label->clear();
    lblPosizione->clear();
    // The fields are cleared before the archive is opened, so even on failure the copy stays on
    // screen. Focus moves to the date only when the archive opened, and a failure shows the error
    // and skips the confirmation.
    const TouchResult t = TouchArchive(RegisterPath(), WorkRecordLayout().size());
    if (t.opened)
        txtData->setFocus(Qt::OtherFocusReason);
    if (t.failed) {
        ShowError(this, ArchiveErrorText);
        return;
    }
    ShowInformation(this, msgSchedaDuplicata);
}

// Only a computed total is written. When the start is after the end the old total stays and focus
// goes to the start hour, and a bad time shows the error text the computation gave.
void TfrmLavori::btnCalcolaOreClick()
{
    const HoursResult h = ComputeHours(shiftTimes());
    switch (h.outcome) {
    case HoursResult::Computed:
        txtTotOre->setText(h.totOre);
        break;
    case HoursResult::StartAfterEnd:
        ShowWarning(this, msgInizioDopoFine);
        txtDaOre->setFocus(Qt::OtherFocusReason);
        break;
    case HoursResult::BadTime:
        ShowError(this, h.badTimeText);
        break;
    }
}

// Unlike the hours button, this writes all three boxes with what ComputePay returns, whatever the
// outcome. A start after the end shows the warning but still lets the returned texts be written,
// and on failure focus goes to the hours.
void TfrmLavori::btnCalcolaDovutoClick()
{
    const PayResult p = ComputePay(shiftTimes(), txtTotOre->text(), txtCompensoOra->text());
    if (p.hoursOutcome == HoursResult::StartAfterEnd) {
        ShowWarning(this, msgInizioDopoFine);
        txtDaOre->setFocus(Qt::OtherFocusReason);
    }
    txtTotOre->setText(p.totOre);
    txtCompensoOra->setText(p.compensoOra);
    txtTotDovuto->setText(p.totDovuto);
    if (p.failed)
        txtTotOre->setFocus(Qt::OtherFocusReason);
}

// Checks run in order and each one stops the save: first a missing required field, which gets
// focus, then a start after the end. After that the hours and pay are recomputed, and finally the
// amounts are checked to read back unchanged.
void TfrmLavori::cmdSalvaClick()
{
    if (const std::optional<MissingField> missing = FirstMissingField(cardTexts())) {
        ShowWarning(this, missing->message);
        controlOf(missing->field)->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (StartAfterEnd(shiftTimes())) {
        ShowWarning(this, msgInizioDopoFine);
        txtDaOre->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The stored hours and pay always come from the computation.
    btnCalcolaDovutoClick();
    // An amount cut by its field, or written in a form the number rule does
    // not read, would come back as another amount or stop every summary of
    // the year: refuse it before anything is written.
    if (!AmountsReadBack(cardTexts())) {
        // Nothing has been written yet, so the archive is untouched. Focus goes to the hourly pay,
        // the amount the user can change.
        ShowWarning(this, msgImportoNonArchiviabile);
        txtCompensoOra->setFocus(Qt::OtherFocusReason);
        return;
    }

    // cardTexts is read again after the recomputation, so the record gets the fresh totals. The
    // check box goes in both as text and as a bool.
    Record record(WorkRecordLayout());
    WorkRecordFromCard(cardTexts(), chkIncompleto->isChecked(), record);
    // SaveCard is given the position label, whose empty or filled state tells a new card from one
    // already in the archive.
    SaveCard(this, RegisterPath(), lblPosizione, record);
}

// Puts in today's date directly, without the picker.
void TfrmLavori::impDataClick() { txtData->setText(DateToText(Today())); }

void TfrmLavori::cmdTrovaClick()
{
    // A pick there writes straight into frmLavori.
    TfrmTrovaLavori search(this);
    // The search window expects the word "lavori", while the date picker expects "lavori_data";
    // each checks its own word.
    search.lblMemory->setText(u"lavori"_s);
    search.exec();
}

void TfrmLavori::impLavoratoreClick()
{
    // A pick there writes the worker straight into frmLavori.
    TfrmTrovaIstruttori search(this);
    // The worker search uses the same "lavori" word as the card search.
    search.lblMemory->setText(u"lavori"_s);
    search.exec();
}

void TfrmLavori::btnCodFiscClick()
{
    // The check window tells its verdict and writes nothing back to the card.
    OpenTaxCodeCheck(this, txtCodFisc->text());
}

// Picks in the list load into this card through frmLavori and set lblPosizione, so the chosen
// unfinished card can be completed and saved in place.
void TfrmLavori::cmdIncompletiClick()
{
    TfrmLavIncompleti incomplete(this);
    incomplete.exec();
}

void TfrmLavori::cmdStampaClick()
{
    // The print window reads the card from frmLavori as it stands now.
    TfrmStampaLavoro print(this);
    print.exec();
}

void TfrmLavori::cmdFileClick()
{
    // On "Applica e chiudi" the window writes the six labels of frmLavori.
    OpenAttachments(this, kAttachCallerWorkCard, CardAttachmentLabels(this));
}

// The help topic is the register's own; the export window opens the export topic instead.
void TfrmLavori::cmdGuidaClick() { ShowHelp(this, HelpTopic::Register); }

void TfrmLavori::btnIstruzioniClick()
{
    // A modal window that is created new on each press and destroyed when it closes.
    TfrmIstruzioni instructions(this);
    instructions.exec();
}

void TfrmLavori::cmdEsportaClick()
{
    // The export window reads the register to export through frmLavori->RegisterPath, so it always
    // follows the year open on this card.
    TfrmExpLavori exportWindow(this);
    exportWindow.exec();
}
