/*
 * Hands the target unchanged to the shared services' opener.
 */
#include "shell/TMisc.h"

#include "common/Services.h"

void TMisc::Open(const QString& target) { services().opener->open(target); }
