#pragma once

#include <array>
#include <optional>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "common/Messages.h"
#include "common/Services.h"
#include "workers/WorkerRecord.h"

class Record;

// What the worker card does apart from the window: how many characters each
// field takes, the checks before a save, the record built from the card and
// the card filled from a record, the mail link and the help.

inline const QString msgMancaDecorrenza = QStringLiteral(
    "Attenzione: per salvare la scheda è necessario indicare la data di decorrenza del contratto di assunzione.");
inline const QString msgMancaScadenza = QStringLiteral(
    "Attenzione: per salvare la scheda è necessario indicare la data di scadenza del contratto di assunzione.");
inline const QString msgMancaPreavviso = QStringLiteral(
    "Attenzione: per salvare la scheda è necessario indicare i giorni di preavviso.");

// Said when an amount would not come back from the archive as the card shows
// it: too long for its field, or no number at all.
inline const QString msgTotaleNonArchiviabile = QStringLiteral(
    "Attenzione: il compenso totale indicato non può essere registrato in archivio così come appare. "
    "Correggere l'importo e salvare nuovamente la scheda.");
inline const QString msgRataNonArchiviabile = QStringLiteral(
    "Attenzione: l'importo della rata indicato non può essere registrato in archivio così come appare. "
    "Correggere l'importo e salvare nuovamente la scheda.");

// The worker card's values in record order, as its controls hold them.
using WorkerCardTexts = std::array<QString, WorkerField::Count>;

// Characters that can be typed into a field's edit: its capacity, except the
// instalment amount, which takes 15 although its field holds 50. None (-1)
// for the hidden attachment labels.
int WorkerEditLength(int workerField);

// The two-letter province codes of both province lists, in list order.
const QStringList& ProvinceCodes();

// An amount as a card loaded from the archive showed it, with its field's
// bytes (length byte and all) in the record it came from. As long as the card
// still shows that text the user has not touched it: it is stored back byte
// for byte, whatever it holds, since another program may have written it in
// a form this card would not (such as "1.500,00"), and the user must be able
// to save the rest of the card without losing it.
struct LoadedAmount
{
    int field = -1; // WorkerField::Totale or WorkerField::Rata
    QString shown;
    QByteArray bytes;
};
// None for a card that was not loaded from the archive.
using LoadedAmounts = QList<LoadedAmount>;

// The two amounts of `record` as the card shows them in `shown`.
LoadedAmounts AmountsAsLoaded(const Record& record, const WorkerCardTexts& shown);

// Whether the card's amount `field` still shows what was loaded.
bool AmountAsLoaded(const WorkerCardTexts& card, const LoadedAmounts& loaded, int field);

struct FailedCheck
{
    int field; // a WorkerField: the control that receives the focus; -1: none
    MessageKind kind;
    QString message;
};

// The first failing check of a save, in the card's fixed order; none when the
// card may be stored. The contract dates are checked as typed, untrimmed, and
// quoted trimmed. Last come the two amounts: each, unless empty or still as
// loaded, must be stored whole and read back as the value shown.
std::optional<FailedCheck> FirstFailedCheck(const WorkerCardTexts& card, const LoadedAmounts& loaded = {});

// The record the card stores: every value trimmed, converted and cut to its
// field, the rest of the record zeroed; an amount still as loaded keeps the
// bytes it was loaded from.
void WorkerRecordFromCard(const WorkerCardTexts& card, Record& record, const LoadedAmounts& loaded = {});

// The record's values, trimmed, for the card's controls.
WorkerCardTexts WorkerCardFromRecord(const Record& record);

// What the money fields show once left: the money rule with 4 decimals.
QString WorkerMoneyText(const QString& text);

// The mail link the e-mail button hands to the opener.
QString WorkerMailLink(const QString& email);

