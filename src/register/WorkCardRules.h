#pragma once

#include <array>
#include <optional>

#include <QString>

#include "register/WorkRecord.h"

class Record;

// What the work card does with the register file, apart from the window:
// the checks before a save, the record built from the card and the card filled
// from a record, and the file actions of browsing, duplicating and saving.

inline const QString msgMancaData = QStringLiteral(
    "Attenzione: per salvare la scheda è necessario indicare la data della prestazione lavorativa.");
inline const QString msgMancaCognome = QStringLiteral(
    "Attenzione: per salvare la scheda è necessario indicare il cognome del lavoratore.");
inline const QString msgMancaNome = QStringLiteral(
    "Attenzione: per salvare la scheda è necessario indicare il nome del lavoratore.");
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

// The number a card shows: digits only. Empty for anything else, the empty
// text included.
std::optional<qint64> CardNumber(const QString& text);

enum class BrowseStep { First, Previous, Next, Last };

struct BrowseResult
{
    enum Outcome {
        Unchanged, // nothing to show (or a failure before anything was read)
        Loaded,    // `record` holds record `number`
        Empty,     // the register holds no record
    };
    Outcome outcome = Unchanged;
    qint64 number = 0;
    bool clearPosition = false; // Next on an empty register also empties the number
    bool failed = false;        // the register could not be used: show the archive error
};

// One browsing step from the card's number (`position`, untrimmed); opens and
// closes the register, creating it when it is missing.
BrowseResult BrowseRegister(const QString& path, BrowseStep step, const QString& position,
                            Record& record);

struct SaveResult
{
    enum Kind { Overwritten, Appended };
    Kind kind = Appended;
    // The record number once the write has succeeded, even when closing the
    // file then fails: the card must show it, or a second save appends a copy.
    std::optional<qint64> number;
    bool failed = false;
};

// Writes the card's record over record N when `position` holds N, or after the
// last record when it is empty. A number beyond the record after the last (the
// file shrank under another program) writes nothing and fails, as does any
// other text.
SaveResult SaveToRegister(const QString& path, const QString& position, const Record& record);

struct TouchResult
{
    bool opened = false;
    bool failed = false;
};

// Opens the register, creating it when missing, and closes it again.
TouchResult TouchRegister(const QString& path);
