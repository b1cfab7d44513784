#pragma once

#include <QString>

// Opens a document, a mail link or a web address with the desktop's default
// application. The target goes to the desktop's opener as one argument,
// exactly as given (callers add no quotation marks) but for a leading '-',
// which could otherwise pass for an option (the opener's OpenerArgument); no
// shell ever sees it. A missing file or application leaves the caller as it was; only an
// opener that cannot be started at all is reported (Opener).
class TMisc
{
public:
    static void Open(const QString& target);
};
