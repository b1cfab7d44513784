#pragma once

#include "common/RecordFileSeam.h"

// Watches the saves' folder syncs through the save seam: how many one save
// made, and whether each came before that save's card was written.
class FolderSyncWatch
{
public:
    FolderSyncWatch()
    {
        SetSaveStepHook([this](SaveStep step, const Unsynced&) {
            if (step == SaveStep::FolderSynced) {
                ++syncs;
                beforeCard = beforeCard && !m_cardWritten;
            }
            if (step == SaveStep::RecordWritten)
                m_cardWritten = true;
        });
    }
    ~FolderSyncWatch() { SetSaveStepHook({}); }
    FolderSyncWatch(const FolderSyncWatch&) = delete;
    FolderSyncWatch& operator=(const FolderSyncWatch&) = delete;

    // Before each save: `syncs` counts that save's alone.
    void nextSave()
    {
        syncs = 0;
        m_cardWritten = false;
    }

    int syncs = 0;
    bool beforeCard = true; // no sync since it was last set came after its save's card

private:
    bool m_cardWritten = false;
};
