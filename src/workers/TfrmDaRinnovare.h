#pragma once

#include "common/ListWindow.h"

// The workers whose contract has reached its notice period or has ended, one
// line each, built afresh on every showing with the day's date; a
// double-clicked worker goes onto the worker card.
class TfrmDaRinnovare : public ListPageWindow
{
    Q_OBJECT

public:
    explicit TfrmDaRinnovare(QWidget* owner = nullptr);

    // The find-next key of the last press of Trova, shared by every opening
    // of the window and emptied each time one is shown.
    static inline QString LastFindKey;

private:
    ListScan listedLines() override;
    bool pickSelectedLine() override;
};

extern TfrmDaRinnovare* frmDaRinnovare;
