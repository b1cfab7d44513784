/*
 * Checks WorkerCardPrintRows, which turns a card of per-field texts into the printed worker card
 * as a list of rows, each with a label, a memo name and a value. The tests check the fixed labels
 * and memo names, the trimming of values, three rows that join two fields with one blank, and the
 * fields that are left out. NamedCard fills every field with its own name wrapped in blanks and
 * tabs, so each value shows both which field it came from and that it was trimmed. The PrintTo
 * overload lets gtest print QString mismatches as quoted text.
 */
#include <ostream>

#include <gtest/gtest.h>

#include "workers/WorkerCardPrint.h"

using namespace Qt::StringLiterals;

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using Card = std::array<QString, WorkerField::Count>;

// A card with every field holding its own name, blanks and a tab around it,
// so each row shows which field it took and that it was trimmed.
Card NamedCard()
{
    // Listed in WorkerField order: the row checks below only hold if the name at each index is the
    // name of that field.
    const char* const names[] = {
        "Cognome", "Nome", "CodFisc", "Sesso", "DataNasc", "ComuneNasc", "ProvNasc", "PartitaIva",
        "Indirizzo", "Cap", "ComuneRes", "ProvRes", "StatoCivile", "Disponibilita", "Recapito",
        "TelCasa", "TelCel", "TelUff", "Fax", "Email", "Qualifiche", "AltriTitoli", "Iban",
        "Intestatario", "Banca", "Carta", "ScadeCarta", "Equipaggiamento", "Pagamento", "Note",
        "TipoDoc", "NumDoc", "EnteRil", "DataRil", "DataSca", "Mansione", "Categoria", "Livello",
        "TipoContratto", "Decorrenza", "Scadenza", "Preavviso", "Totale", "Frazionamento", "Rata",
        "File01", "File02", "File03", "Desc01", "Desc02", "Desc03"};
    // Only the count is checked here; two swapped names would pass this and fail the row checks
    // instead.
    static_assert(std::size(names) == WorkerField::Count);
    Card card;
    for (int f = 0; f < WorkerField::Count; ++f)
        card[size_t(f)] = u"  \t"_s + QString::fromLatin1(names[f]) + u" \t"_s;
    return card;
}

} // namespace

// The memo does not always follow the field name (Disponibilita prints under txtFamiliari,
// Mansione under txtCodice), so every row is compared literally. Rows 1, 5 and 9 join two fields
// each, which is why 41 rows come from more fields.
TEST(WorkerCardPrint, FortyOneRowsWithTheirLabelsMemosAndFields)
{
    struct Row { QString label, memo, value; };
    const Row expected[] = {
        {u"Cognome e nome:"_s, u"txtIstruttore"_s, u"Cognome Nome"_s},
        {u"Codice fiscale:"_s, u"txtCodFisc"_s, u"CodFisc"_s},
        {u"Sesso:"_s, u"txtSesso"_s, u"Sesso"_s},
        {u"Data di nascita:"_s, u"txtDataNasc"_s, u"DataNasc"_s},
        {u"Comune di nascita:"_s, u"txtComuneNasc"_s, u"ComuneNasc ProvNasc"_s},
        {u"Partita IVA:"_s, u"txtIva"_s, u"PartitaIva"_s},
        {u"Via e numero civico:"_s, u"txtIndirizzo"_s, u"Indirizzo"_s},
        {u"CAP:"_s, u"txtCap"_s, u"Cap"_s},
        {u"Comune di residenza:"_s, u"txtComuneRes"_s, u"ComuneRes ProvRes"_s},
        {u"Stato civile:"_s, u"txtStato"_s, u"StatoCivile"_s},
        {u"Giorni e orari disponibilità:"_s, u"txtFamiliari"_s, u"Disponibilita"_s},
        {u"Telefono preferenziale:"_s, u"txtRecapito"_s, u"Recapito"_s},
        {u"Tel. casa:"_s, u"txtTelCasa"_s, u"TelCasa"_s},
        {u"Tel cellulare:"_s, u"txtTelCel"_s, u"TelCel"_s},
        {u"Tel. ufficio:"_s, u"txtTelUff"_s, u"TelUff"_s},
        {u"Fax:"_s, u"txtFax"_s, u"Fax"_s},
        {u"E-mail:"_s, u"txtEmail"_s, u"Email"_s},
        {u"Qualifica principale:"_s, u"txtQualifiche"_s, u"Qualifiche"_s},
        {u"Altri titoli:"_s, u"txtProfessione"_s, u"AltriTitoli"_s},
        {u"IBAN:"_s, u"txtIban"_s, u"Iban"_s},
        {u"Intestatario C/C:"_s, u"txtIntestatario"_s, u"Intestatario"_s},
        {u"Banca:"_s, u"txtBanca"_s, u"Banca"_s},
        {u"Carta di credito n."_s, u"txtCarta"_s, u"Carta"_s},
        {u"Scadenza carta di credito:"_s, u"txtScadeCarta"_s, u"ScadeCarta"_s},
        {u"Equipaggiamento assegnato:"_s, u"txtProdotti"_s, u"Equipaggiamento"_s},
        {u"Modalità di pagamento:"_s, u"txtPagamento"_s, u"Pagamento"_s},
        {u"Note:"_s, u"txtNote"_s, u"Note"_s},
        {u"Tipo documento:"_s, u"txtTipoDoc"_s, u"TipoDoc"_s},
        {u"Numero documento:"_s, u"txtNumDoc"_s, u"NumDoc"_s},
        {u"Ente di rilascio:"_s, u"txtEnteRil"_s, u"EnteRil"_s},
        {u"Data di rilascio:"_s, u"txtDataRil"_s, u"DataRil"_s},
        {u"Data di scadenza:"_s, u"txtDataSca"_s, u"DataSca"_s},
        {u"Mansione:"_s, u"txtCodice"_s, u"Mansione"_s},
        {u"Categoria:"_s, u"txtCategoria"_s, u"Categoria"_s},
        {u"Livello:"_s, u"txtZona"_s, u"Livello"_s},
        {u"Tipo di contratto:"_s, u"txtAcquisto"_s, u"TipoContratto"_s},
        {u"Data assunzione:"_s, u"txtDecorrenza"_s, u"Decorrenza"_s},
        {u"Prossima scadenza:"_s, u"txtScadenza"_s, u"Scadenza"_s},
        {u"Compenso totale: \u20AC"_s, u"txtTotale"_s, u"Totale"_s},
        {u"Frazionamento:"_s, u"txtFrazionamento"_s, u"Frazionamento"_s},
        {u"Importo rata: \u20AC"_s, u"txtRata"_s, u"Rata"_s},
    };
    const QList<CardPrintRow> rows = WorkerCardPrintRows(NamedCard());
    // Asserted rather than expected so that the loop below never indexes past the end of a short
    // list.
    ASSERT_EQ(rows.size(), qsizetype(std::size(expected)));
    for (size_t i = 0; i < std::size(expected); ++i) {
        // Rows are reported from one so they match the card as read.
        EXPECT_EQ(rows[qsizetype(i)].label, expected[i].label) << "row " << i + 1;
        EXPECT_EQ(rows[qsizetype(i)].memo, expected[i].memo) << "row " << i + 1;
        EXPECT_EQ(rows[qsizetype(i)].value, expected[i].value) << "row " << i + 1;
    }
    // Days of notice and the attachments are not printed.
    for (const CardPrintRow& row : rows) {
        // "File0" and "Desc0" cover File01 to File03 and Desc01 to Desc03, so no value may contain
        // any of these names, not just their own rows.
        EXPECT_FALSE(row.value.contains(u"Preavviso"_s));
        EXPECT_FALSE(row.value.contains(u"File0"_s));
        EXPECT_FALSE(row.value.contains(u"Desc0"_s));
    }
}

TEST(WorkerCardPrint, JoinedRowsKeepOneBlankWhateverIsEmpty)
{
    // Each case fills all three joined pairs alike: each part is trimmed on its own and one blank
    // always separates them, even when one or both parts are empty.
    struct Case { QString first, second, joined; };
    const Case cases[] = {
        {u""_s, u""_s, u" "_s},                    // empty card: one blank
        {u"Roma"_s, u""_s, u"Roma "_s},            // town without province
        {u""_s, u"RM"_s, u" RM"_s},
        {u"  Roma  "_s, u" RM "_s, u"Roma RM"_s},  // typed blanks go
        {u"San  Vito"_s, u"\tTO"_s, u"San  Vito TO"_s}, // inner blanks stay
    };
    for (const Case& c : cases) {
        // Every other field stays an empty string, so only the joined rows are under test.
        Card card;
        card[WorkerField::Cognome] = c.first;
        card[WorkerField::Nome] = c.second;
        card[WorkerField::ComuneNasc] = c.first;
        card[WorkerField::ProvNasc] = c.second;
        card[WorkerField::ComuneRes] = c.first;
        card[WorkerField::ProvRes] = c.second;
        const QList<CardPrintRow> rows = WorkerCardPrintRows(card);
        // Indices 0, 4 and 8 are the name, birthplace and residence rows.
        EXPECT_EQ(rows[0].value, c.joined);
        EXPECT_EQ(rows[4].value, c.joined);
        EXPECT_EQ(rows[8].value, c.joined);
    }
}

TEST(WorkerCardPrint, EmptyCardPrintsEmptyValues)
{
    // With every field empty, only the three joined rows print something: the lone separating
    // blank.
    const QList<CardPrintRow> rows = WorkerCardPrintRows(Card{});
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const bool joined = i == 0 || i == 4 || i == 8;
        EXPECT_EQ(rows[i].value, joined ? u" "_s : QString()) << "row " << i + 1;
    }
}
