#pragma once

#include <QString>

class Record;

// The list line of one work record: activity, date, worker, tax code,
// telephone, each in its fixed-width column, then the pay due, which always
// starts at character 145.
QString RigaScheda(const Record& record);
