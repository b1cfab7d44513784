#include "register/WorkSearch.h"

#include "common/PickedLine.h"
#include "common/RecordFile.h"
#include "common/RecordLayout.h"
#include "common/TextCase.h"
#include "register/RigaScheda.h"

namespace {

// Reads the whole register and lists the records `accept` takes. The file is
// closed on every path: RecordFile closes itself when it goes.
template <typename Accept>
WorkLines ScanRegister(const QString& path, Accept accept)
{
    WorkLines result;
    try {
        const RecordLayout& layout = WorkRecordLayout();
        RecordFile file;
        file.OpenOrCreate(path, layout.size());
        result.opened = true;
        Record record(layout);
        while (!file.AtEnd()) {
            file.Read(record);
            if (accept(record))
                result.lines.append(RigaScheda(record));
        }
        file.Close();
    } catch (const IoError&) {
        result.failed = true;
    }
    return result;
}

} // namespace

int FilledCriteria(const WorkCriteria& criteria)
{
    int filled = 0;
    for (const QString& c : criteria) {
        if (!TrimControls(c).isEmpty())
            ++filled;
    }
    return filled;
}

WorkMatcher::WorkMatcher(const WorkCriteria& criteria)
{
    for (std::size_t i = 0; i < criteria.size(); ++i) {
        // A blank criterion takes no part, but a filled one is matched with its
        // blanks: " rossi" does not find a surname that begins with Rossi.
        if (!TrimControls(criteria[i]).isEmpty())
            m_keys.emplace_back(WorkSearchFields[i], LowerAZ(criteria[i]));
    }
}

bool WorkMatcher::matches(const Record& record) const
{
    for (const auto& [field, key] : m_keys) {
        if (!LowerAZ(record.field(field)).contains(key))
            return false;
    }
    return true;
}

bool IsIncompleteWork(const Record& record)
{
    return record.field(WorkField::Incompleto) == IncompletoSi;
}

WorkLines SearchWorkRegister(const QString& path, const WorkCriteria& criteria)
{
    const WorkMatcher matcher(criteria);
    return ScanRegister(path, [&matcher](const Record& r) { return matcher.matches(r); });
}

WorkLines IncompleteWorkLines(const QString& path)
{
    return ScanRegister(path, IsIncompleteWork);
}

bool PickWorkRecords(const QString& path, const std::optional<QString>& pickedLine, WorkPick rule,
                     const std::function<void(const Record&, qint64)>& load)
{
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
