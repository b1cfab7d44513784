/*
 * Turns the work card's texts into the 19 rows of its printed page, each with a label, the name of
 * the memo the report fills, and a value. The order of kRows is the order on the page. Most rows
 * print one field trimmed; the worker's name and the two times join two fields into one value.
 */
#include "register/WorkCardPrint.h"

#include "common/TextCase.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// One printed row: where its value comes from and how it is labelled.
struct Row
{
    QString label;
    // The name the report uses for the value's memo.
    QString memo;
    // A WorkField index into the card texts.
    int field;
    QString separator; // with a second field: what joins the two
    // A value of -1 prints field alone; otherwise field, separator and this field make up the
    // value.
    int joinedWith;    // or -1
};

// The money values carry no currency sign: the euro stands in their labels.
const Row kRows[] = {
    {u"Data prestazione:"_s, u"txtData"_s, WorkField::Data, {}, -1},
    {u"Sede operativa:"_s, u"txtLuogo"_s, WorkField::Luogo, {}, -1},
    {u"Cognome e nome lavoratore:"_s, u"txtLavoratore"_s, WorkField::Cognome, u" "_s, WorkField::Nome},
    {u"Codice fiscale:"_s, u"txtCodFisc"_s, WorkField::CodFisc, {}, -1},
    {u"Telefono preferenziale:"_s, u"txtRecapito"_s, WorkField::Recapito, {}, -1},
    {u"Mansione:"_s, u"txtMansione"_s, WorkField::Mansione, {}, -1},
    {u"Categoria:"_s, u"txtCategoria"_s, WorkField::Categoria, {}, -1},
    {u"Attività svolta:"_s, u"txtAttivita"_s, WorkField::Attivita, {}, -1},
    {u"Ora inizio:"_s, u"txtOraInizio"_s, WorkField::DaOre, u":"_s, WorkField::DaMin},
    {u"Ora fine:"_s, u"txtOraFine"_s, WorkField::AOre, u":"_s, WorkField::AMin},
    {u"Totale ore:"_s, u"txtTotOre"_s, WorkField::TotOre, {}, -1},
    {u"Compenso orario: \u20AC"_s, u"txtCompensoOra"_s, WorkField::CompensoOra, {}, -1},
    {u"Totale dovuto: \u20AC"_s, u"txtTotDovuto"_s, WorkField::TotDovuto, {}, -1},
    {u"Nome progetto:"_s, u"txtNomeProg"_s, WorkField::NomeProg, {}, -1},
    {u"Codice identificativo:"_s, u"txtCodiceProg"_s, WorkField::CodiceProg, {}, -1},
    {u"Ambito:"_s, u"txtAmbitoProg"_s, WorkField::AmbitoProg, {}, -1},
    {u"Postazione di lavoro:"_s, u"txtPostazione"_s, WorkField::Postazione, {}, -1},
    {u"Materiali e strumenti:"_s, u"txtMateriali"_s, WorkField::Materiali, {}, -1},
    {u"Note:"_s, u"txtNote"_s, WorkField::Note, {}, -1},
};

} // namespace

QList<CardPrintRow> WorkCardPrintRows(const WorkCardTexts& card)
{
    QList<CardPrintRow> rows;
    // One row per entry of kRows, so the list always has 19 rows, even for an empty card.
    rows.reserve(std::size(kRows));
    for (const Row& r : kRows) {
        // Single fields are trimmed. Joined rows go through JoinTrimmed; e.g. the start hour and
        // minute boxes are joined by ":" and surname and name by a space.
        const QString value = r.joinedWith < 0
                                  ? TrimControls(card[size_t(r.field)])
                                  : JoinTrimmed(card[size_t(r.field)], r.separator, card[size_t(r.joinedWith)]);
        rows.append({r.label, r.memo, value});
    }
    return rows;
}
