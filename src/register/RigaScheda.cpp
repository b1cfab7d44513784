#include "register/RigaScheda.h"

#include "common/ListLines.h"
#include "common/RecordLayout.h"
#include "register/WorkRecord.h"

using namespace Qt::Literals::StringLiterals;

QString RigaScheda(const Record& record)
{
    // Record::field gives each value trimmed, as the columns expect.
    const auto f = [&record](int field) { return record.field(field); };
    return PadColumn(f(WorkField::Attivita), 44)
        + u" Data: "_s + PadColumn(f(WorkField::Data), 10)
        + u"  "_s + PadColumn(f(WorkField::Cognome) + u' ' + f(WorkField::Nome), 28)
        + u"  C.F. "_s + PadColumn(f(WorkField::CodFisc), 16)
        + u"  Tel. "_s + PadColumn(f(WorkField::Recapito), 14)
        + u"  Tot. \u20AC "_s + f(WorkField::TotDovuto);
}
