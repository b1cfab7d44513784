#include "workers/Attachments.h"

#include "common/TextCase.h"
#include "common/Windows1252.h"

namespace {

// The capacity of each attachment field of both records.
constexpr qsizetype kAttachmentFieldBytes = 250;

} // namespace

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
    if (TrimControls(path) != path)
        return false;
    const QByteArray bytes = ToWindows1252(path);
    return bytes.size() <= kAttachmentFieldBytes && FromWindows1252(bytes) == path;
}
