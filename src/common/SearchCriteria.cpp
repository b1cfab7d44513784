#include "common/SearchCriteria.h"

#include "common/RecordLayout.h"
#include "common/TextCase.h"

int FilledCriteria(std::span<const QString> criteria)
{
    int filled = 0;
    for (const QString& c : criteria) {
        if (!TrimControls(c).isEmpty())
            ++filled;
    }
    return filled;
}

CriteriaMatcher::CriteriaMatcher(std::span<const int> fields, std::span<const QString> criteria)
{
    Q_ASSERT(fields.size() == criteria.size());
    for (std::size_t i = 0; i < criteria.size(); ++i) {
        // A blank criterion takes no part, but a filled one is matched with its
        // blanks: " rossi" does not find a surname that begins with Rossi.
        if (!TrimControls(criteria[i]).isEmpty())
            m_keys.emplace_back(fields[i], LowerAZ(criteria[i]));
    }
}

bool CriteriaMatcher::matches(const Record& record) const
{
    for (const auto& [field, key] : m_keys) {
        if (!LowerAZ(record.field(field)).contains(key))
            return false;
    }
    return true;
}
