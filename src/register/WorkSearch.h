#pragma once

#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

#include "common/ListScan.h"
#include "common/SearchCriteria.h"
#include "register/WorkRecord.h"

class Record;

// What the work search and the incomplete works list read from a year's
// register: which records they list, the lines they list them with, and the
// records a picked line stands for.

// The fields the ten search criteria test, in the order of the criteria.
inline constexpr std::array<int, 10> WorkSearchFields = {
    WorkField::Data,     WorkField::Luogo,   WorkField::Attivita, WorkField::Postazione,
    WorkField::Cognome,  WorkField::Nome,    WorkField::CodFisc,  WorkField::Mansione,
    WorkField::CodiceProg, WorkField::Note,
};

// The criteria as typed, in the order of WorkSearchFields.
using WorkCriteria = std::array<QString, WorkSearchFields.size()>;

// The work search's criteria follow the rules every search shares
// (FilledCriteria, CriteriaMatcher), over the fields of WorkSearchFields.
class WorkMatcher : public CriteriaMatcher
{
public:
    explicit WorkMatcher(const WorkCriteria& criteria) : CriteriaMatcher(WorkSearchFields, criteria) {}
};

// Whether a record is marked as unfinished work: its Incompleto is exactly "Sì"
// once trimmed.
bool IsIncompleteWork(const Record& record);

// The lines of a scan of a register, in file order.
using WorkLines = ListScan;

// Every record of the register that the criteria accept, as its list line. A
// missing register is created empty. On a failure the lines read so far are kept.
WorkLines SearchWorkRegister(const QString& path, const WorkCriteria& criteria);

// Every record marked unfinished, as its list line; failures as above.
WorkLines IncompleteWorkLines(const QString& path);

enum class WorkPick {
    AnyRecord,      // every record whose line is the picked one
    IncompleteOnly, // only those of them that are themselves marked unfinished
};

// Finds the records behind a picked line (none when nothing is picked) and
// hands each to `load` with its 1-based number, in file order, so that the last
// one is what stays loaded. False when the register failed; what `load`
// received before the failure stays received.
bool PickWorkRecords(const QString& path, const std::optional<QString>& pickedLine, WorkPick rule,
                     const std::function<void(const Record&, qint64)>& load);
