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
#include "common/SearchPages.h"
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

// In tab order, which is also the order of WorkerSearchFields and of the
// Return chain (the last one leads back to the first).
QLineEdit* TfrmTrovaIstruttori::* const kEdits[] = {
    &TfrmTrovaIstruttori::txtCognome,   &TfrmTrovaIstruttori::txtNome,      &TfrmTrovaIstruttori::txtCodice,
    &TfrmTrovaIstruttori::txtCategoria, &TfrmTrovaIstruttori::txtCodFisc,   &TfrmTrovaIstruttori::txtIva,
    &TfrmTrovaIstruttori::txtFamiliari, &TfrmTrovaIstruttori::txtProdotti, &TfrmTrovaIstruttori::txtAcquisto,
    &TfrmTrovaIstruttori::txtNote,
};
const Criterion kCriteria[] = {
    {u"txtCognome", u"Cognome:"},
    {u"txtNome", u"Nome:"},
    {u"txtCodice", u"Mansione:"},
    {u"txtCategoria", u"Categoria:"},
    {u"txtCodFisc", u"Codice fiscale:"},
    {u"txtIva", u"Partita IVA:"},
    {u"txtFamiliari", u"Giorni e orari disponibilità:"},
    {u"txtProdotti", u"Equipaggiamento assegnato:"},
    {u"txtAcquisto", u"Tipo contratto:"},
    {u"txtNote", u"Note:"},
};
static_assert(std::size(kCriteria) == WorkerSearchFields.size() && std::size(kEdits) == std::size(kCriteria));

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
    if (caller == kCallerPaySelection) {
        return [](const Record& r, qint64) {
            frmMenuRiepilogoPagamenti->txtTipologia->setText(r.field(WorkerField::CodFisc));
        };
    }
    return [](const Record&, qint64) {};
}

} // namespace

TfrmTrovaIstruttori::TfrmTrovaIstruttori(QWidget* owner) : FreshWindow(owner)
{
    setObjectName(u"frmTrovaIstruttori"_s);
    setWindowTitle(u" Trova lavoratori in archivio"_s);
    FixWindowSize(this, kWindowWidth, kWindowHeight);

    m_fields = new FieldBehaviour(this);
    m_pages = MakeSearchPages(this, *m_fields, kCriteria, u":/register/lavoratore.png"_s, LastFindKey);
    for (std::size_t i = 0; i < std::size(kEdits); ++i)
        this->*kEdits[i] = m_pages.criteria[qsizetype(i)];
    panAvvio = m_pages.panAvvio;
    btnCerca = m_pages.btnCerca;
    btnAnnulla = m_pages.btnAnnulla;
    lblConta = m_pages.lblConta;
    lblAttendere = m_pages.lblAttendere;
    lblMemory = m_pages.lblMemory;
    panContainer = m_pages.panContainer;
    lblTrovate = m_pages.lblTrovate;
    btnChiudi = m_pages.btnChiudi;
    m_list = m_pages.list;
    AdoptListControls(*m_list);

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
    for (std::size_t i = 0; i < std::size(kEdits); ++i)
        criteria[i] = (this->*kEdits[i])->text();
    lblConta->setText(QString::number(FilledCriteria(criteria)));
    // Cerca pressed from the keyboard had no mouse press to show the notice.
    // The scan holds the event loop: paint the notice now or it never shows.
    lblAttendere->show();
    lblAttendere->repaint();

    ListScan found = SearchWorkerArchive(WorkerArchiveFileName(), criteria);
    if (found.failed) {
        // The lines read before the failure stay in the hidden list; the
        // criteria page and its wait notice stay up for another try.
        if (found.opened)
            m_list->fill(std::move(found.lines), false);
        ShowNotice(this, ArchiveErrorText);
        return;
    }
    m_pages.showResults(std::move(found.lines));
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
