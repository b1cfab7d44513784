#pragma once

#include <functional>
#include <optional>

#include <QString>

class Record;
class RecordLayout;

// Finding the record behind a picked list line. Lines carry no record number,
// so the whole file is read and every record's line rebuilt; each record whose
// line, trimmed, equals the picked line, trimmed, is handed to `load` with its
// 1-based number. The scan never stops early, so when several records give the
// same line the last one in the file is loaded last.
//
// The file is opened with the open-or-create rule even when nothing is picked
// (`pickedLine` empty): it is then closed with nothing loaded. An IoError ends
// the scan and propagates; the file is closed on every path, and whatever
// `load` received before the failure stays received.
void FindPickedRecords(const QString& path, const RecordLayout& layout,
                       const std::optional<QString>& pickedLine,
                       const std::function<QString(const Record&)>& buildLine,
                       const std::function<void(const Record&, qint64)>& load);
