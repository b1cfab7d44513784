/*
 * Reads a year's register for the work search and the incomplete list. Both go through
 * ScanRecordFile with RigaScheda as the line builder and differ only in the filter.
 * PickWorkRecords goes the other way, from a picked line back to the records that produce it.
 */
#include "register/WorkSearch.h"

#include "common/ListScan.h"
#include "common/PickedLine.h"
#include "common/RecordLayout.h"
#include "register/RigaScheda.h"

bool IsIncompleteWork(const Record& record)
{
    // An exact comparison with IncompletoSi: "No", empty or any other value counts as finished.
    return record.field(WorkField::Incompleto) == IncompletoSi;
}

WorkLines SearchWorkRegister(const QString& path, const WorkCriteria& criteria)
{
    // Built once per search and captured by reference; the scan returns before the matcher goes
    // out of scope.
    const WorkMatcher matcher(criteria);
    return ScanRecordFile(path, WorkRecordLayout(), [&matcher](const Record& r) { return matcher.matches(r); },
                          RigaScheda);
}

WorkLines IncompleteWorkLines(const QString& path)
{
    return ScanRecordFile(path, WorkRecordLayout(), IsIncompleteWork, RigaScheda);
}

bool PickWorkRecords(const QString& path, const std::optional<QString>& pickedLine, WorkPick rule,
                     const std::function<void(const Record&, qint64)>& load)
{
    // Only IoError is turned into false; any other exception reaches the caller.
    try {
        FindPickedRecords(path, WorkRecordLayout(), pickedLine, RigaScheda,
                          [&](const Record& record, qint64 number) {
                              // The unfinished list shows only unfinished records,
                              // so a finished copy with the same line is not what
                              // the user picked.
                              if (rule == WorkPick::AnyRecord || IsIncompleteWork(record))
                                  load(record, number);
                          });
    } catch (const IoError&) {
        return false;
    }
    return true;
}
