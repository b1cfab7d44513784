/*
 * Prints the work card exactly as its controls show it now, whether saved or not. The constructor
 * builds the card report once, from rows with empty values. Each press of Stampa reads the
 * controls of the global frmLavori through WorkCardOnScreen. It then turns them into rows with
 * WorkCardPrintRows, adds a stamp of the current time, and runs the report with the print dialog.
 * The window and frmLavori share no state apart from what is read at the moment of printing.
 */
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
    // With no work card window the texts stay empty, so the page prints with blank values instead
    // of failing.
    const TfrmLavori* c = frmLavori;
    if (!c)
        return card;
    // Each line edit is paired with its slot in the card's record order. Slots not listed here,
    // such as the hidden time labels, Incompleto, files and descriptions, stay empty; none of them
    // is printed.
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
    // The times come from the combo boxes' current text, because the page joins hour and minute
    // boxes itself.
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
    : CardPrintWindow(parent, PrintCardLook(u"frmStampaLavoro"_s))
{
    // The report exists before any print, built with the 19 rows and their labels but no values;
    // each print only fills them.
    repDocumento = CreateCardReport(this, WorkCardReportName, WorkCardReportTitle,
                                    WorkCardPrintRows({}), kWorkCardFooterTopMm);
    connect(btnStampa, &QPushButton::clicked, this, &TfrmStampaLavoro::btnStampaClick);
}

void TfrmStampaLavoro::btnStampaClick()
{
    runReport(
        [](Report& report) {
            // Rows and stamp are rebuilt at every press, so edits made since the window opened are
            // printed.
            FillCardReport(report, WorkCardPrintRows(WorkCardOnScreen()), PrintStampText(appClock().now()));
        },
        PrintWithDialog);
}
