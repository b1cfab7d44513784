#include "workers/TfrmTrovaIstruttori.h"

#include <functional>
#include <iterator>

#include <QLabel>
#include <QLineEdit>

#include "common/RecordLayout.h"
#include "common/SearchCriteria.h"
#include "common/TextCase.h"
#include "pay/TfrmMenuRiepilogoPagamenti.h"
#include "register/TfrmLavori.h"
#include "workers/TfrmIstruttori.h"
#include "workers/WorkerLists.h"

using namespace Qt::Literals::StringLiterals;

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

TfrmTrovaIstruttori::TfrmTrovaIstruttori(QWidget* owner)
    : SearchWindow(owner, u"frmTrovaIstruttori"_s, u" Trova lavoratori in archivio"_s, kCriteria,
                   u":/register/lavoratore.png"_s, LastFindKey, kPrintTitle)
{
    for (std::size_t i = 0; i < std::size(kEdits); ++i)
        this->*kEdits[i] = criteriaEdits()[qsizetype(i)];
}

void TfrmTrovaIstruttori::btnCercaClick()
{
    WorkerCriteria criteria;
    for (std::size_t i = 0; i < std::size(kEdits); ++i)
        criteria[i] = (this->*kEdits[i])->text();
    startSearch(FilledCriteria(criteria));
    finishSearch(SearchWorkerArchive(WorkerArchiveFileName(), criteria));
}

bool TfrmTrovaIstruttori::pickSelectedLine()
{
    // The archive is read through even for a caller word that takes nothing.
    return PickWorkerRecords(WorkerArchiveFileName(), m_list->selectedLine(), BuildFindLine,
                             PickDestination(TrimControls(lblMemory->text())));
}
