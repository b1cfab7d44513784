#pragma once

#include "common/ListWindow.h"

// The cards of the open year marked as unfinished work, one line each; a
// double-clicked card goes back onto the work card to be completed.
class TfrmLavIncompleti : public ListPageWindow
{
    Q_OBJECT

public:
    explicit TfrmLavIncompleti(QWidget* owner = nullptr);

    // The find-next key of the last press of Trova, shared by every opening
    // of the window and emptied each time one is shown.
    static inline QString LastFindKey;

private:
    ListScan listedLines() override;
    bool pickSelectedLine() override;
};

extern TfrmLavIncompleti* frmLavIncompleti;
