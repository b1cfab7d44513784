#include "workers/WorkerCardPick.h"

#include "common/RecordLayout.h"

void LoadPickedWorkerCard(const Record& record, qint64 number)
{
    // The worker card is not part of the program yet; once it is, the picked
    // record is loaded onto it here and its number put into lblPosizione.
    Q_UNUSED(record);
    Q_UNUSED(number);
}
