/*
 * Turns the worker card's texts into the rows of its printed page. A fixed table pairs each
 * printed label and memo name with the card field it shows, and WorkerCardPrintRows walks that
 * table in order, trimming each value and joining the paired fields. The table's order is the
 * page's row order, so adding or moving an entry here changes the page.
 */
#include "workers/WorkerCardPrint.h"

#include "common/TextCase.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// One printed row. Both field and joinedWith are WorkerField positions used directly as indexes
// into the card's texts.
struct Row
{
    QString label;
    QString memo;
    int field;      // the card's value
    // Any negative value means no join, since the only test made is joinedWith < 0.
    int joinedWith; // a second field after one blank, or -1
};

// Five labels read differently from the card's own: the page was laid out on
// its own ("Tel cellulare:", "Scadenza carta di credito:", "Tipo documento:",
// "Numero documento:", "Tipo di contratto:").
const Row kRows[] = {
    {u"Cognome e nome:"_s, u"txtIstruttore"_s, WorkerField::Cognome, WorkerField::Nome},
    {u"Codice fiscale:"_s, u"txtCodFisc"_s, WorkerField::CodFisc, -1},
    {u"Sesso:"_s, u"txtSesso"_s, WorkerField::Sesso, -1},
    {u"Data di nascita:"_s, u"txtDataNasc"_s, WorkerField::DataNasc, -1},
    {u"Comune di nascita:"_s, u"txtComuneNasc"_s, WorkerField::ComuneNasc, WorkerField::ProvNasc},
    {u"Partita IVA:"_s, u"txtIva"_s, WorkerField::PartitaIva, -1},
    {u"Via e numero civico:"_s, u"txtIndirizzo"_s, WorkerField::Indirizzo, -1},
    {u"CAP:"_s, u"txtCap"_s, WorkerField::Cap, -1},
    {u"Comune di residenza:"_s, u"txtComuneRes"_s, WorkerField::ComuneRes, WorkerField::ProvRes},
    {u"Stato civile:"_s, u"txtStato"_s, WorkerField::StatoCivile, -1},
    {u"Giorni e orari disponibilità:"_s, u"txtFamiliari"_s, WorkerField::Disponibilita, -1},
    {u"Telefono preferenziale:"_s, u"txtRecapito"_s, WorkerField::Recapito, -1},
    {u"Tel. casa:"_s, u"txtTelCasa"_s, WorkerField::TelCasa, -1},
    {u"Tel cellulare:"_s, u"txtTelCel"_s, WorkerField::TelCel, -1},
    {u"Tel. ufficio:"_s, u"txtTelUff"_s, WorkerField::TelUff, -1},
    {u"Fax:"_s, u"txtFax"_s, WorkerField::Fax, -1},
    {u"E-mail:"_s, u"txtEmail"_s, WorkerField::Email, -1},
    {u"Qualifica principale:"_s, u"txtQualifiche"_s, WorkerField::Qualifiche, -1},
    {u"Altri titoli:"_s, u"txtProfessione"_s, WorkerField::AltriTitoli, -1},
    {u"IBAN:"_s, u"txtIban"_s, WorkerField::Iban, -1},
    {u"Intestatario C/C:"_s, u"txtIntestatario"_s, WorkerField::Intestatario, -1},
    {u"Banca:"_s, u"txtBanca"_s, WorkerField::Banca, -1},
    {u"Carta di credito n."_s, u"txtCarta"_s, WorkerField::Carta, -1},
    {u"Scadenza carta di credito:"_s, u"txtScadeCarta"_s, WorkerField::ScadeCarta, -1},
    {u"Equipaggiamento assegnato:"_s, u"txtProdotti"_s, WorkerField::Equipaggiamento, -1},
    {u"Modalità di pagamento:"_s, u"txtPagamento"_s, WorkerField::Pagamento, -1},
    {u"Note:"_s, u"txtNote"_s, WorkerField::Note, -1},
    {u"Tipo documento:"_s, u"txtTipoDoc"_s, WorkerField::TipoDoc, -1},
    {u"Numero documento:"_s, u"txtNumDoc"_s, WorkerField::NumDoc, -1},
    {u"Ente di rilascio:"_s, u"txtEnteRil"_s, WorkerField::EnteRil, -1},
    {u"Data di rilascio:"_s, u"txtDataRil"_s, WorkerField::DataRil, -1},
    {u"Data di scadenza:"_s, u"txtDataSca"_s, WorkerField::DataSca, -1},
    {u"Mansione:"_s, u"txtCodice"_s, WorkerField::Mansione, -1},
    {u"Categoria:"_s, u"txtCategoria"_s, WorkerField::Categoria, -1},
    {u"Livello:"_s, u"txtZona"_s, WorkerField::Livello, -1},
    {u"Tipo di contratto:"_s, u"txtAcquisto"_s, WorkerField::TipoContratto, -1},
    {u"Data assunzione:"_s, u"txtDecorrenza"_s, WorkerField::Decorrenza, -1},
    {u"Prossima scadenza:"_s, u"txtScadenza"_s, WorkerField::Scadenza, -1},
    {u"Compenso totale: \u20AC"_s, u"txtTotale"_s, WorkerField::Totale, -1},
    {u"Frazionamento:"_s, u"txtFrazionamento"_s, WorkerField::Frazionamento, -1},
    {u"Importo rata: \u20AC"_s, u"txtRata"_s, WorkerField::Rata, -1},
};

} // namespace

// Gives exactly one row per table entry, in table order, whatever the card holds, so an empty
// field still prints its label with an empty value.
QList<CardPrintRow> WorkerCardPrintRows(const WorkerCardTexts& card)
{
    QList<CardPrintRow> rows;
    rows.reserve(std::size(kRows));
    for (const Row& r : kRows) {
        // A joined row hands both raw texts and the single blank to JoinTrimmed, while a single
        // row only goes through TrimControls. For example, ComuneNasc "Roma" and ProvNasc "RM" go
        // in as "Roma", " ", "RM".
        const QString value = r.joinedWith < 0
                                  ? TrimControls(card[size_t(r.field)])
                                  : JoinTrimmed(card[size_t(r.field)], u" "_s, card[size_t(r.joinedWith)]);
        // Label and memo come straight from the table; only the value depends on the card.
        rows.append({r.label, r.memo, value});
    }
    return rows;
}
