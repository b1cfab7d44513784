#include "shell/TMisc.h"

#include "common/Services.h"
#include "shell/OpenTargets.h"

void TMisc::Open(const QString& target) { services().opener->open(OpenerArgument(target)); }
