#pragma once

#include <QString>

// Opens a document, a mail link or a web address with the desktop's default
// application. The target goes to the desktop's opener as one argument,
// exactly as given (callers add no quotation marks); no shell ever sees it.
// Nothing is reported: a missing file or application leaves the caller as it
// was.
class TMisc
{
public:
    static void Open(const QString& target);
};
