#pragma once

#include <array>
#include <optional>

#include <QString>

#include "common/CardArchive.h"
#include "common/Messages.h"
#include "register/WorkRecord.h"

class Record;

// What the work card does apart from the window: the checks before a save,
// the record built from the card and the card filled from a record. Browsing,
// duplicating and saving use the shared card archive actions.

inline const QString msgMancaData = QStringLiteral(
    "Attenzione: per salvare la scheda è necessario indicare la data della prestazione lavorativa.");
inline const QString msgMancaCodFisc = QStringLiteral(
    "Attenzione: per salvare la scheda è necessario indicare il codice fiscale del lavoratore.");
inline const QString msgMancaAttivita = QStringLiteral(
    "Attenzione: per salvare la scheda è necessario indicare l'attività svolta dal lavoratore.");

// Said when an amount would not come back from the register as the card shows it.
inline const QString msgImportoNonArchiviabile = QStringLiteral(
    "Attenzione: il compenso orario o il totale dovuto è troppo elevato per essere registrato in archivio. "
    "Correggere il compenso orario e salvare nuovamente la scheda.");

inline const QString msgDuplicaSoloInArchivio = QStringLiteral(
    "Attenzione: la duplicazione di una scheda può avvenire soltanto dopo che questa è stata inserita in archivio.");
// The line breaks are LF CR LF CR.
inline const QString msgSchedaDuplicata =
    QStringLiteral("E' ora possibile apportare le proprie modifiche alla scheda corrente.\n\r\n\r"
                   "Al termine premere Salva per inserire la scheda in archivio.");

// The card's 31 values in record order, as its controls show them. The entries
// OraInizio and OraFine are the hidden labels; Incompleto is "Sì" or "No".
using WorkCardTexts = std::array<QString, WorkField::Count>;

struct MissingField
{
    int field; // a WorkField: the control that receives the focus
    QString message;
};

// The first of date, surname, first name, tax code and activity that is empty
// once trimmed, with its warning; none when all five are given.
std::optional<MissingField> FirstMissingField(const WorkCardTexts& card);

// Whether the hourly pay and the pay due, as the register stores them, read
// back as the amounts the card shows. The pay summary and the charts convert
// every pay due they meet, so one that does not read back would stop them.
bool AmountsReadBack(const WorkCardTexts& card);

// The record the card stores: every value trimmed and cut to its field, start
// and end time built from the four time boxes (never from the hidden labels),
// Incompleto "Sì" when ticked and "No" otherwise.
void WorkRecordFromCard(const WorkCardTexts& card, bool incompleto, Record& record);

// The record's values, trimmed, for the card's controls.
WorkCardTexts WorkCardFromRecord(const Record& record);

// The check box state an Incompleto value asks for: "Sì" ticks it, "No" clears
// it, and anything else leaves the box as it was.
std::optional<bool> IncompletoTicked(const QString& value);
