#include "workers/TfrmTrovaIstruttori.h"

#include <functional>
#include <iterator>

#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "common/FieldBehaviour.h"
#include "common/ListWindowLook.h"
#include "common/Messages.h"
#include "common/RecordLayout.h"
#include "common/ResultList.h"
#include "common/SearchCriteria.h"
#include "common/Services.h"
#include "common/TextCase.h"
#include "pay/TfrmMenuRiepilogoPagamenti.h"
#include "register/TfrmLavori.h"
#include "workers/TfrmIstruttori.h"
#include "workers/WorkerLists.h"

using namespace Qt::Literals::StringLiterals;
using namespace ListWindowLook;

TfrmTrovaIstruttori* frmTrovaIstruttori = nullptr;

namespace {

const QString kCallerWorkerCard = u"istruttori"_s;
const QString kCallerWorkCard = u"lavori"_s;
const QString kCallerPaySelection = u"riep_pagamenti"_s;
const QString kPrintTitle = u"Riepilogo lavoratori in archivio"_s;
const QString kPicture = u":/register/lavoratore.png"_s;
const QColor kDarkCyan(0x00, 0x8B, 0x8B);

struct Criterion
{
    QLineEdit* TfrmTrovaIstruttori::*edit;
    const char16_t* name;
    const char16_t* caption;
};

// In tab order, which is also the order of WorkerSearchFields and of the
// Return chain (the last one leads back to the first).
const Criterion kCriteria[] = {
    {&TfrmTrovaIstruttori::txtCognome, u"txtCognome", u"Cognome:"},
    {&TfrmTrovaIstruttori::txtNome, u"txtNome", u"Nome:"},
    {&TfrmTrovaIstruttori::txtCodice, u"txtCodice", u"Mansione:"},
    {&TfrmTrovaIstruttori::txtCategoria, u"txtCategoria", u"Categoria:"},
    {&TfrmTrovaIstruttori::txtCodFisc, u"txtCodFisc", u"Codice fiscale:"},
    {&TfrmTrovaIstruttori::txtIva, u"txtIva", u"Partita IVA:"},
    {&TfrmTrovaIstruttori::txtFamiliari, u"txtFamiliari", u"Giorni e orari disponibilità:"},
    {&TfrmTrovaIstruttori::txtProdotti, u"txtProdotti", u"Equipaggiamento assegnato:"},
    {&TfrmTrovaIstruttori::txtAcquisto, u"txtAcquisto", u"Tipo contratto:"},
    {&TfrmTrovaIstruttori::txtNote, u"txtNote", u"Note:"},
};
static_assert(std::size(kCriteria) == WorkerSearchFields.size());

void setTextColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

QPushButton* makeButton(QWidget* page, const QString& name, const QString& text, int x, int y)
{
    auto* button = new QPushButton(text, page);
    button->setObjectName(name);
    button->setGeometry(x, y, 110, 30);
    // A focused button is pressed by Return too.
    button->setAutoDefault(true);
    return button;
}

// What a pick writes, by the caller word. Always into the callers' global
// instances, never into the window that happens to own the search.
std::function<void(const Record&, qint64)> PickDestination(const QString& caller)
{
    if (caller == kCallerWorkerCard) {
        // Every field, and the record number, so that a later save on the
        // card overwrites that record.
        return [](const Record& r, qint64 number) { frmIstruttori->LoadWorkerCard(r, number); };
    }
    if (caller == kCallerWorkCard) {
        // The worker's identity, telephone, duty and category; the card's
        // other fields and its record number stay as they are.
        return [](const Record& r, qint64) {
            frmLavori->txtCognome->setText(r.field(WorkerField::Cognome));
            frmLavori->txtNome->setText(r.field(WorkerField::Nome));
            frmLavori->txtCodFisc->setText(r.field(WorkerField::CodFisc));
            frmLavori->txtRecapito->setText(r.field(WorkerField::Recapito));
            frmLavori->txtMansione->setText(r.field(WorkerField::Mansione));
            frmLavori->txtCategoria->setText(r.field(WorkerField::Categoria));
        };
    }
    if (caller == kCallerPaySelection)
        return [](const Record& r, qint64) { frmMenuRiepilogoPagamenti->txtTipologia->setText(r.field(WorkerField::CodFisc)); };
    return [](const Record&, qint64) {};
}

} // namespace

TfrmTrovaIstruttori::TfrmTrovaIstruttori(QWidget* owner) : FreshWindow(owner)
{
    setObjectName(u"frmTrovaIstruttori"_s);
    setWindowTitle(u" Trova lavoratori in archivio"_s);
    FixWindowSize(this, kWindowWidth, kWindowHeight);

    // Criteria page.
    panAvvio = makePage(this, u"panAvvio"_s);
    makePicture(panAvvio, u"imgAvvio"_s, kPicture, 24, 18);
    const QString instructions[] = {
        u"Immettere nei campi prescelti una o più parole consecutive presenti nelle schede da trovare e premere il pulsante Cerca."_s,
        u"Lasciare in bianco tutti gli altri campi."_s,
        u"Per ogni ricerca è possibile utilizzare uno o più campi contemporaneamente."_s,
    };
    const int instructionTop[] = {12, 50, 70};
    for (int i = 0; i < 3; ++i) {
        QLabel* line = makeLabel(panAvvio, u"lblIstruzione%1"_s.arg(i + 1, 2, 10, QChar(u'0')),
                                 instructions[i], 86, instructionTop[i], 730, i == 0 ? 38 : 20);
        line->setFont(verdana(9, i == 0));
        line->setWordWrap(true);
    }

    m_fields = new FieldBehaviour(this);
    constexpr int rowTop = 104;
    constexpr int rowStep = 36;
    QLineEdit* previous = nullptr;
    for (std::size_t i = 0; i < std::size(kCriteria); ++i) {
        const Criterion& c = kCriteria[i];
        const int y = rowTop + int(i) * rowStep;
        const QString name = QString::fromUtf16(c.name);
        QLabel* caption = makeLabel(panAvvio, u"lbl"_s + name.mid(3), QString::fromUtf16(c.caption), 40,
                                    y + 3, 330, 24);
        caption->setFont(verdana(10, true));
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

        // No length limit, no key filter, no case rule: any text is a criterion.
        auto* edit = new QLineEdit(panAvvio);
        edit->setObjectName(name);
        edit->setFont(verdana(12, true));
        edit->setGeometry(386, y, 400, 30);
        this->*c.edit = edit;
        m_fields->addHighlight(edit);
        if (previous) {
            m_fields->setSuccessor(previous, edit);
            setTabOrder(previous, edit);
        }
        previous = edit;
    }
    m_fields->setSuccessor(txtNote, txtCognome);

    btnCerca = makeButton(panAvvio, u"btnCerca"_s, u"Cerca"_s, 556, 474);
    btnAnnulla = makeButton(panAvvio, u"btnAnnulla"_s, u"Chiudi"_s, 676, 474);
    setTabOrder(txtNote, btnCerca);
    setTabOrder(btnCerca, btnAnnulla);

    lblAttendere = makeLabel(panAvvio, u"lblAttendere"_s, u"Ricerca schede in corso. Attendere..."_s, 40,
                             478, 480, 24);
    lblAttendere->setFont(verdana(11, true));
    setTextColour(lblAttendere, kDarkCyan);
    lblAttendere->hide();
    lblConta = makeLabel(panAvvio, u"lblConta"_s, u"lblConta"_s, 0, 0, 10, 10);
    lblConta->hide();
    lblMemory = makeLabel(this, u"lblMemory"_s, u"lblMemory"_s, 0, 0, 10, 10);
    lblMemory->hide();

    // Results page, hidden until a search has run.
    panContainer = makePage(this, u"panContainer"_s);
    makePicture(panContainer, u"imgContainer"_s, kPicture, 24, 12);
    lblTrovate = makeLabel(panContainer, u"lblTrovate"_s, u"Il presente elenco contiene 0 schede."_s, 86,
                           24, 700, 24);
    lblTrovate->setFont(verdana(11, true));
    setTextColour(lblTrovate, kDarkCyan);
    m_list = new ResultList(panContainer, LastFindKey);
    m_list->placeControls(QRect(24, 70, 785, 400));
    AdoptListControls(*m_list);
    btnChiudi = makeButton(panContainer, u"btnChiudi"_s, u"Chiudi"_s, 699, 484);
    panContainer->hide();

    btnCerca->installEventFilter(this);
    connect(btnCerca, &QPushButton::clicked, this, &TfrmTrovaIstruttori::btnCercaClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &TfrmTrovaIstruttori::btnAnnullaClick);
    connect(btnChiudi, &QPushButton::clicked, this, &TfrmTrovaIstruttori::btnChiudiClick);
    connect(btnTrova, &QPushButton::clicked, this, &TfrmTrovaIstruttori::btnTrovaClick);
    connect(btnStampa, &QPushButton::clicked, this, &TfrmTrovaIstruttori::btnStampaClick);
    m_list->trovaKeyDown = [this](QKeyEvent* e) { return txtTrovaKeyDown(e); };
    m_list->doubleClicked = [this] { lstRecordsDblClick(); };
}

void TfrmTrovaIstruttori::FormShow()
{
    LastFindKey.clear();
    txtTrova->clear();
    txtCognome->setFocus(Qt::OtherFocusReason);
}

void TfrmTrovaIstruttori::FormClose()
{
    m_list->clear();
    lblAttendere->hide();
}

void TfrmTrovaIstruttori::paintEvent(QPaintEvent*) { paintBackground(this); }

bool TfrmTrovaIstruttori::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == btnCerca && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        btnCercaMouseDown();
    return FreshWindow::eventFilter(watched, event);
}

void TfrmTrovaIstruttori::btnCercaMouseDown() { lblAttendere->show(); }

void TfrmTrovaIstruttori::btnCercaClick()
{
    WorkerCriteria criteria;
    for (std::size_t i = 0; i < std::size(kCriteria); ++i)
        criteria[i] = (this->*kCriteria[i].edit)->text();
    lblConta->setText(QString::number(FilledCriteria(criteria)));
    // Cerca pressed from the keyboard had no mouse press to show the notice.
    // The scan holds the event loop: paint the notice now or it never shows.
    lblAttendere->show();
    lblAttendere->repaint();

    const ListScan found = SearchWorkerArchive(WorkerArchiveFileName(), criteria);
    if (found.failed) {
        // The lines read before the failure stay in the hidden list; the
        // criteria page and its wait notice stay up for another try.
        if (found.opened)
            m_list->fill(found.lines, false);
        ShowNotice(this, ArchiveErrorText);
        return;
    }
    m_list->fill(found.lines);
    lblTrovate->setText(u"Il presente riepilogo contiene "_s + QString::number(m_list->lines().size())
                        + u" schede."_s);
    panContainer->show();
    panAvvio->hide();
    txtTrova->clear();
    txtTrova->setFocus(Qt::OtherFocusReason);
}

void TfrmTrovaIstruttori::btnAnnullaClick() { closeWindow(); }

void TfrmTrovaIstruttori::btnChiudiClick() { closeWindow(); }

void TfrmTrovaIstruttori::btnTrovaClick() { m_list->findNext(); }

bool TfrmTrovaIstruttori::txtTrovaKeyDown(QKeyEvent* event) { return m_list->returnMovesToTrova(event); }

void TfrmTrovaIstruttori::btnStampaClick() { m_list->print(kPrintTitle); }

void TfrmTrovaIstruttori::lstRecordsDblClick()
{
    // The archive is read through even for a caller word that takes nothing.
    // A failure closes the window without a word; what was written stays.
    PickWorkerRecords(WorkerArchiveFileName(), m_list->selectedLine(), BuildFindLine,
                      PickDestination(TrimControls(lblMemory->text())));
    closeWindow();
}
