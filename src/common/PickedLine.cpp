/*
 * Reads a record file through to find the records behind a picked list line. Each record's line is
 * rebuilt, and every record whose line matches is passed to load together with file.Position()
 * after the read.
 */
#include "common/PickedLine.h"

#include "common/RecordFile.h"
#include "common/RecordLayout.h"
#include "common/TextCase.h"

void FindPickedRecords(const QString& path, const RecordLayout& layout,
                       const std::optional<QString>& pickedLine,
                       const std::function<QString(const Record&)>& buildLine,
                       const std::function<void(const Record&, qint64)>& load)
{
    RecordFile file;
    file.OpenOrCreate(path, layout.size());
    if (pickedLine) {
        // The picked line is trimmed once, outside the loop; each rebuilt line is trimmed the same
        // way before comparing.
        const QString wanted = TrimControls(*pickedLine);
        Record record(layout);
        while (!file.AtEnd()) {
            file.Read(record);
            if (TrimControls(buildLine(record)) == wanted)
                load(record, file.Position());
        }
    }
    file.Close();
}
