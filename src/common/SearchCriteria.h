#pragma once

#include <span>
#include <utility>
#include <vector>

#include <QString>

class Record;

// The criteria of the two search windows: one text per field, as typed.

// The number of criteria that take part: those not blank once trimmed.
int FilledCriteria(std::span<const QString> criteria);

// Whether a record is listed by a search. A filled criterion hits when its text
// as typed (not trimmed; only A-Z lowered) occurs anywhere in its field lowered
// the same way; a record is listed when every filled criterion hits it, and with
// no filled criterion every record is. `fields[i]` is the field criterion i tests.
class CriteriaMatcher
{
public:
    CriteriaMatcher(std::span<const int> fields, std::span<const QString> criteria);
    bool matches(const Record& record) const;

private:
    std::vector<std::pair<int, QString>> m_keys; // field, lowered key
};
