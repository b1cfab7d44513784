#pragma once

#include <thread>

#include <QtGlobal>

#include "common/ReadInParts.h"
#include "support/RegisterBytes.h"

// How many work records a register needs to be read in parts: the fewest past
// the size where that begins that leave `rest` over when divided by 12, so
// that no part count divides them and every boundary between parts falls
// somewhere odd. 0 where this machine reads every register in one go.
inline qint64 PartedRecordCount(int rest)
{
    if (std::thread::hardware_concurrency() < 2)
        return 0;
    for (qint64 count = 1; count < (qint64(1) << 20); ++count) {
        if (count % 12 == rest && ScanPartCount(count, kWorkRecordSize) > 1)
            return count;
    }
    return 0;
}
