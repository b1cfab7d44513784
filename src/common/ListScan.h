#pragma once

#include <QString>
#include <QStringList>

#include "common/RecordFile.h"
#include "common/RecordLayout.h"

// The lines of a list built by reading a whole record file, in file order.
struct ListScan
{
    QStringList lines;
    bool opened = false; // the file was opened (or created): the list was started
    bool failed = false; // the file could not be opened or read to its end
};

// Reads every record of the file and lists, as its line, each one that
// `accept` takes. A missing file is created empty. On a failure the lines read
// so far are kept; the file is closed on every path (RecordFile closes itself
// when it goes).
template <typename Accept, typename BuildLine>
ListScan ScanRecordFile(const QString& path, const RecordLayout& layout, Accept accept, BuildLine buildLine)
{
    ListScan result;
    try {
        RecordFile file;
        file.OpenOrCreate(path, layout.size());
        result.opened = true;
        Record record(layout);
        while (!file.AtEnd()) {
            file.ReadInPlace(record);
            if (accept(record))
                result.lines.append(buildLine(record));
        }
        file.Close();
    } catch (const IoError&) {
        result.failed = true;
    }
    return result;
}
