/*
 * Holds one process-wide save-step hook in a function-local static: setting it replaces the hook,
 * and each save step reads it.
 */
#include "common/RecordFileSeam.h"

namespace {

SaveStepHook& stepHook()
{
    static SaveStepHook hook;
    return hook;
}

} // namespace

void SetSaveStepHook(SaveStepHook hook) { stepHook() = std::move(hook); }

// Returns the stored hook itself, not a copy, so it is empty until a hook is set.
const SaveStepHook& CurrentSaveStepHook() { return stepHook(); }
