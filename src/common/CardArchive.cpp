#include "common/CardArchive.h"

#include <exception>

#include "common/RecordFile.h"
#include "common/RecordLayout.h"
#include "common/TextCase.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// A record number no file can reach is as much a failure as a failing read.
qint64 requireNumber(const QString& text)
{
    const std::optional<qint64> n = CardNumber(text);
    if (!n)
        throw IoError("record number");
    return *n;
}

void readRecord(RecordFile& file, qint64 index, Record& record)
{
    file.Seek(index);
    file.Read(record);
}

} // namespace

std::optional<qint64> CardNumber(const QString& text)
{
    const QString t = TrimControls(text);
    // Eighteen digits always fit a qint64.
    if (t.isEmpty() || t.size() > 18)
        return std::nullopt;
    qint64 n = 0;
    for (QChar c : t) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

BrowseResult BrowseArchive(const QString& path, BrowseStep step, const QString& position,
                            Record& record)
{
    BrowseResult r;
    const QString p = TrimControls(position);
    RecordFile file;
    try {
        file.OpenOrCreate(TrimControls(path), record.layout().size());
        switch (step) {
        case BrowseStep::First:
            if (file.Count() == 0) {
                r.outcome = BrowseResult::Empty;
            } else {
                readRecord(file, 0, record);
                r.outcome = BrowseResult::Loaded;
                r.number = 1;
            }
            break;
        case BrowseStep::Last: {
            const qint64 count = file.Count();
            if (count == 0) {
                r.outcome = BrowseResult::Empty;
            } else {
                readRecord(file, count - 1, record);
                r.outcome = BrowseResult::Loaded;
                r.number = count;
            }
            break;
        }
        case BrowseStep::Next: {
            const qint64 n = p.isEmpty() ? 0 : requireNumber(p);
            const qint64 count = file.Count();
            if (count == 0) {
                r.outcome = BrowseResult::Empty;
                r.clearPosition = true;
            } else if (n < count) {
                readRecord(file, n, record);
                r.outcome = BrowseResult::Loaded;
                r.number = n + 1;
            }
            break;
        }
        case BrowseStep::Previous:
            // On the first record there is nothing before it, whatever the file
            // holds: this comes before the test for an empty file.
            if (p == u"1"_s)
                break;
            if (file.Count() == 0) {
                r.outcome = BrowseResult::Empty;
            } else {
                const qint64 n = p.isEmpty() ? 2 : requireNumber(p);
                readRecord(file, n - 2, record);
                r.outcome = BrowseResult::Loaded;
                r.number = n - 1;
            }
            break;
        }
        file.Close();
    } catch (const std::exception&) {
        r.failed = true;
    }
    return r;
}

SaveResult SaveToArchive(const QString& path, const QString& position, const Record& record)
{
    SaveResult r;
    const QString p = TrimControls(position);
    r.kind = p.isEmpty() ? SaveResult::Appended : SaveResult::Overwritten;
    RecordFile file;
    try {
        file.OpenOrCreate(TrimControls(path), record.layout().size());
        // From the count to the end of the write no other program's save may
        // come between, or two cards could be given one number.
        file.LockForWriting();
        const qint64 count = file.Count();
        qint64 index = count;
        if (r.kind == SaveResult::Overwritten) {
            index = requireNumber(p) - 1;
            // Writing further out would leave a hole of zero bytes that reads
            // back as empty cards.
            if (index < 0 || index > count)
                throw IoError("record number beyond the file");
        }
        file.Seek(index);
        file.Write(record);
        r.number = index + 1;
        file.Close();
    } catch (const std::exception&) {
        r.failed = true;
    }
    return r;
}

TouchResult TouchArchive(const QString& path, int recordSize)
{
    TouchResult r;
    RecordFile file;
    try {
        file.OpenOrCreate(TrimControls(path), recordSize);
        r.opened = true;
        file.Close();
    } catch (const std::exception&) {
        r.failed = true;
    }
    return r;
}
