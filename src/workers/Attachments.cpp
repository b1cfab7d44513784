#include "workers/Attachments.h"

#include "common/RecordLayout.h"
#include "common/TextCase.h"
#include "workers/WorkerRecord.h"

AttachmentCaller AttachmentCallerOf(const QString& callerLabel)
{
    const QString word = TrimControls(callerLabel);
    if (word == kAttachCallerWorkerCard)
        return AttachmentCaller::WorkerCard;
    if (word == kAttachCallerWorkCard)
        return AttachmentCaller::WorkCard;
    return AttachmentCaller::None;
}

bool AttachmentPathStorable(const QString& path)
{
    // Stored and read back as a card stores it; the work record's attachment
    // fields hold as much as the worker record's.
    Record record(WorkerRecordLayout());
    record.setField(WorkerField::File01, path);
    return record.field(WorkerField::File01) == path;
}
