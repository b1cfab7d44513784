/*
 * Work search window. SearchWindow builds one line edit for each entry of kCriteria, and the
 * constructor binds them, by index, to the public txt members through kEdits. Cerca copies their
 * texts into WorkCriteria in the same order, so index i tests WorkSearchFields[i]. It then lists
 * the matching lines of the register that frmLavori has open. Picking a line loads its records
 * into frmLavori, but only when the caller wrote "lavori" into lblMemory.
 */
#include "register/TfrmTrovaLavori.h"

#include <iterator>

#include <QLabel>
#include <QLineEdit>

#include "common/RecordLayout.h"
#include "common/TextCase.h"
#include "register/TfrmLavori.h"
#include "register/WorkSearch.h"

using namespace Qt::Literals::StringLiterals;

TfrmTrovaLavori* frmTrovaLavori = nullptr;

namespace {

// Compared with lblMemory's trimmed text to tell whether the work card opened the search.
const QString kCallerWorkCard = u"lavori"_s;
const QString kPrintTitle = u"Riepilogo prestazioni lavorative"_s;

// In tab order, which is also the order of WorkSearchFields and of the Return
// chain (the last one leads back to the first).
QLineEdit* TfrmTrovaLavori::* const kEdits[] = {
    &TfrmTrovaLavori::txtData,     &TfrmTrovaLavori::txtLuogo,     &TfrmTrovaLavori::txtAttivita,
    &TfrmTrovaLavori::txtPostazione, &TfrmTrovaLavori::txtCognome, &TfrmTrovaLavori::txtNome,
    &TfrmTrovaLavori::txtCodFisc,  &TfrmTrovaLavori::txtMansione,  &TfrmTrovaLavori::txtCodiceProg,
    &TfrmTrovaLavori::txtNote,
};
// Control names and labels, in the same order as kEdits and WorkSearchFields; only the counts are
// checked below, not the order.
const Criterion kCriteria[] = {
    {u"txtData", u"Data prestazione (gg/mm/aaaa):"},
    {u"txtLuogo", u"Sede operativa:"},
    {u"txtAttivita", u"Attività svolta:"},
    {u"txtPostazione", u"Postazione di lavoro:"},
    {u"txtCognome", u"Cognome:"},
    {u"txtNome", u"Nome:"},
    {u"txtCodFisc", u"Codice fiscale:"},
    {u"txtMansione", u"Mansione:"},
    {u"txtCodiceProg", u"Codice identificativo progetto:"},
    {u"txtNote", u"Note:"},
};
// A criterion added to one list but not the others stops the build here.
static_assert(std::size(kCriteria) == WorkSearchFields.size() && std::size(kEdits) == std::size(kCriteria));

} // namespace

TfrmTrovaLavori::TfrmTrovaLavori(QWidget* owner)
    : SearchWindow(owner, u"frmTrovaLavori"_s, u" Trova prestazioni lavorative in archivio"_s, kCriteria,
                    u":/register/trova.png"_s, LastFindKey, kPrintTitle)
{
    // Entry i of criteriaEdits() is taken as the edit for kCriteria[i]; e.g. index 4 becomes
    // txtCognome.
    for (std::size_t i = 0; i < std::size(kEdits); ++i)
        this->*kEdits[i] = criteriaEdits()[qsizetype(i)];
}

void TfrmTrovaLavori::btnCercaClick()
{
    WorkCriteria criteria;
    // The index links edit to field: criteria[4] is txtCognome's text and is tested against
    // WorkField::Cognome.
    for (std::size_t i = 0; i < std::size(kEdits); ++i)
        criteria[i] = (this->*kEdits[i])->text();
    startSearch(FilledCriteria(criteria));
    // The register is the one open on the work card, so the search covers only that year.
    finishSearch(SearchWorkRegister(frmLavori->RegisterPath(), criteria));
}

bool TfrmTrovaLavori::pickSelectedLine()
{
    // Only the work card's own search loads anything; the register is opened
    // and closed all the same.
    const bool forWorkCard = TrimControls(lblMemory->text()) == kCallerWorkCard;
    // With no line to look for, PickWorkRecords loads nothing but still reports whether the
    // register could be read.
    const std::optional<QString> picked = forWorkCard ? m_list->selectedLine() : std::nullopt;
    return PickWorkRecords(frmLavori->RegisterPath(), picked, WorkPick::AnyRecord,
                           [](const Record& record, qint64 number) {
                               // Records arrive in file order, so when several share the picked
                               // line the last one stays on the card, and lblPosizione shows its
                               // 1-based number.
                               frmLavori->LoadWorkCard(record);
                               frmLavori->lblPosizione->setText(QString::number(number));
                           });
}
