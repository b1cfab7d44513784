#pragma once

#include <array>
#include <functional>
#include <optional>

#include <QDate>
#include <QString>

#include "common/ListScan.h"
#include "workers/WorkerRecord.h"

class Record;

// What the worker search and the contracts due list read from the worker
// archive: their list lines, which records they list, and the records a
// picked line stands for.

// The line of the worker search: surname and name, tax code, duty and
// telephone in their columns, then the note, which always starts at
// character 113.
QString BuildFindLine(const Record& record);

// The line of the contracts due list: surname and name, telephone, contract
// end, total pay and instalment in their columns, then the contract type,
// which always starts at character 119.
QString BuildRenewalLine(const Record& record);

// The fields the ten search criteria test, in the order of the criteria.
inline constexpr std::array<int, 10> WorkerSearchFields = {
    WorkerField::Cognome,       WorkerField::Nome,       WorkerField::Mansione,
    WorkerField::Categoria,     WorkerField::CodFisc,    WorkerField::PartitaIva,
    WorkerField::Disponibilita, WorkerField::Equipaggiamento, WorkerField::TipoContratto,
    WorkerField::Note,
};

// The criteria as typed, in the order of WorkerSearchFields.
using WorkerCriteria = std::array<QString, WorkerSearchFields.size()>;

// Every worker the criteria accept, as its search line, in file order. A
// missing archive is created empty; on a failure the lines read so far are kept.
ListScan SearchWorkerArchive(const QString& path, const WorkerCriteria& criteria);

// Days of notice: an optional sign and decimal digits, nothing else (the
// empty text included).
std::optional<int> NoticeDays(const QString& text);

enum class ContractState {
    Due,        // the notice period has begun, or the contract has ended
    NotDue,
    Unreadable, // the contract end is not a date, or the notice not a number
};

// A contract is due when its end, less the days of notice, is `today` or
// earlier, counted in whole days. The end is read with the program's date
// rule, a two-digit year placed around `today`'s year.
ContractState ContractDue(const Record& record, const QDate& today);

// Every worker whose contract is due on `today`, as its renewal line, in file
// order. A worker whose contract end or notice cannot be read is passed over,
// and the workers after it are still examined. Failures as above.
ListScan ContractsDueLines(const QString& path, const QDate& today);

// Finds the workers behind a picked line built by `buildLine` (none when
// nothing is picked) and hands each to `load` with its 1-based number, in file
// order, so that the last one is what stays loaded. False when the archive
// failed; what `load` received before the failure stays received.
bool PickWorkerRecords(const QString& path, const std::optional<QString>& pickedLine,
                       QString (*buildLine)(const Record&),
                       const std::function<void(const Record&, qint64)>& load);
