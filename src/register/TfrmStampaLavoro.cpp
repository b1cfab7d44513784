#include "register/TfrmStampaLavoro.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "common/CardReport.h"
#include "common/CoreServices.h"
#include "platform/Report.h"
#include "register/TfrmLavori.h"
#include "register/WorkCardPrint.h"

using namespace Qt::Literals::StringLiterals;

TfrmStampaLavoro* frmStampaLavoro = nullptr;

namespace {

// The work card's texts that its page prints, as they stand on the card now.
WorkCardTexts WorkCardOnScreen()
{
    WorkCardTexts card;
    const TfrmLavori* c = frmLavori;
    if (!c)
        return card;
    const std::pair<int, const QLineEdit*> edits[] = {
        {WorkField::Data, c->txtData},           {WorkField::Luogo, c->txtLuogo},
        {WorkField::Cognome, c->txtCognome},     {WorkField::Nome, c->txtNome},
        {WorkField::CodFisc, c->txtCodFisc},     {WorkField::Recapito, c->txtRecapito},
        {WorkField::Mansione, c->txtMansione},   {WorkField::Categoria, c->txtCategoria},
        {WorkField::Attivita, c->txtAttivita},   {WorkField::TotOre, c->txtTotOre},
        {WorkField::CompensoOra, c->txtCompensoOra}, {WorkField::TotDovuto, c->txtTotDovuto},
        {WorkField::NomeProg, c->txtNomeProg},   {WorkField::CodiceProg, c->txtCodiceProg},
        {WorkField::AmbitoProg, c->txtAmbitoProg}, {WorkField::Postazione, c->txtPostazione},
        {WorkField::Materiali, c->txtMateriali}, {WorkField::Note, c->txtNote},
    };
    for (const auto& [field, edit] : edits)
        card[size_t(field)] = edit->text();
    const std::pair<int, const QComboBox*> times[] = {
        {WorkField::DaOre, c->txtDaOre}, {WorkField::DaMin, c->txtDaMin},
        {WorkField::AOre, c->txtAOre},   {WorkField::AMin, c->txtAMin},
    };
    for (const auto& [field, combo] : times)
        card[size_t(field)] = combo->currentText();
    return card;
}

} // namespace

TfrmStampaLavoro::TfrmStampaLavoro(QWidget* parent)
    : CardPrintWindow(parent,
                      {u"frmStampaLavoro"_s,
                       u" Stampa scheda"_s,
                       u"Stampa scheda corrente"_s,
                       {u"Questa operazione provvederà a"_s, u"stampare la scheda corrente su carta"_s,
                        u"con i dati immessi dall'utente."_s},
                       {u"Premere il pulsante Stampa per"_s, u"dare avvio alla stampa oppure"_s,
                        u"premere Annulla per annullare"_s, u"l'operazione."_s},
                       u"Stampa"_s,
                       364,
                       287})
{
    repDocumento = CreateCardReport(this, WorkCardReportName, WorkCardReportTitle,
                                    WorkCardPrintRows({}), kWorkCardFooterTopMm);
    connect(btnStampa, &QPushButton::clicked, this, &TfrmStampaLavoro::btnStampaClick);
}

void TfrmStampaLavoro::btnStampaClick()
{
    FillCardReport(*repDocumento, WorkCardPrintRows(WorkCardOnScreen()),
                   PrintStampText(appClock().now()));
    // A cancelled dialog closes the window as a print does; after a failure
    // (no printer, pages not painted) the error box has spoken and the window
    // stays open.
    if (PrintWithDialog(this, *repDocumento) == PrintOutcome::Failed)
        return;
    closeWindow();
}
