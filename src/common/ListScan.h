#pragma once

#include <algorithm>
#include <new>
#include <vector>

#include <QString>
#include <QStringList>

#include "common/ReadInParts.h"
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
// when it goes). A large file is read in parts side by side (see
// ReadInParts), so `accept` and `buildLine` must be safe to call from several
// threads at once; the lines still come in file order, and on a failure they
// are those before the first record that could not be read. Memory running
// out while listing ends the list the same way: a failure, with the lines so far.
template <typename Accept, typename BuildLine>
ListScan ScanRecordFile(const QString& path, const RecordLayout& layout, Accept accept, BuildLine buildLine)
{
    ListScan result;
    RecordFile file;
    qint64 records = 0;
    try {
        file.OpenOrCreate(path, layout.size());
        records = file.Count();
    } catch (const IoError&) {
        result.failed = true;
        return result;
    }
    result.opened = true;
    try {
        const unsigned parts = ScanPartCount(records, layout.size());
        PartedLines found(records, parts);
        const std::vector<bool> whole =
            ReadInParts(file, records, parts, [&](unsigned part, RecordFile& in, qint64 last) {
                Record record(layout);
                while (in.Position() < last && !in.AtEnd()) {
                    in.ReadInPlace(record);
                    if (accept(record))
                        found.append(part, buildLine(record));
                }
            });
        // The parts in file order, up to and with the first that was not read
        // through: its lines are those before its failure.
        const auto firstFailed = std::find(whole.begin(), whole.end(), false);
        result.failed = firstFailed != whole.end();
        result.lines = found.take(std::size_t(firstFailed - whole.begin()) + (result.failed ? 1 : 0));
        result.failed = result.failed || found.cut();
    } catch (const std::bad_alloc&) {
        // Memory ran out outside the reading of the parts: a failed read too.
        result.failed = true;
    }
    try {
        file.Close();
    } catch (const IoError&) {
        result.failed = true;
    }
    return result;
}
