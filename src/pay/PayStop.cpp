/*
 * Builds a stop from the work card just read, and turns any stop into the text the user sees and
 * whether it is an error.
 */
#include "pay/PayStop.h"

#include "common/Messages.h"
#include "common/RecordFile.h"
#include "common/RecordLayout.h"
#include "register/WorkRecord.h"

PayStop CardStop(PayStopKind kind, const RecordFile& file, const Record& record)
{
    // Just read: the file stands after it, at its number counted from 1.
    return {kind, file.Position(), record.field(WorkField::Data), record.field(WorkField::TotDovuto)};
}

// A stop at a card puts its number, date and pay due into the message. The register's stop and the
// total's stop use fixed messages.
QString PayStopText(const PayStop& stop)
{
    switch (stop.kind) {
    case PayStopKind::None:
        return QString();
    case PayStopKind::Unreadable:
        return msgArchivioNonAccessibile;
    case PayStopKind::AmountNotANumber:
        return msgTotaleDovutoNonNumerico(stop.card, stop.date, stop.amount);
    case PayStopKind::DateNotADate:
        return msgDataSchedaNonValida(stop.card, stop.date);
    case PayStopKind::TotalNotFinite:
        return msgTotaleNonRappresentabile;
    }
    // Reached only for a kind value outside the listed enumerators. It then gives the same empty
    // text as None.
    return QString();
}

// Every other kind, None included, counts as a notice.
bool PayStopIsError(const PayStop& stop) { return stop.kind == PayStopKind::TotalNotFinite; }
