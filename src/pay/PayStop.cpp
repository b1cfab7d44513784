#include "pay/PayStop.h"

#include "common/Messages.h"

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
    return QString();
}

bool PayStopIsError(const PayStop& stop) { return stop.kind == PayStopKind::TotalNotFinite; }
