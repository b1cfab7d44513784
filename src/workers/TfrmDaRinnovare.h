#pragma once

#include "common/ResultList.h"
#include "common/WindowBase.h"

class QFrame;
class QKeyEvent;
class QPushButton;
class ResultList;

// The workers whose contract has reached its notice period or has ended, one
// line each, built afresh on every showing with the day's date; a
// double-clicked worker goes onto the worker card.
class TfrmDaRinnovare : public FreshWindow, public ListControls
{
    Q_OBJECT

public:
    explicit TfrmDaRinnovare(QWidget* owner = nullptr);

    // The find-next key of the last press of Trova, shared by every opening
    // of the window and emptied each time one is shown.
    static inline QString LastFindKey;

    QFrame* panContainer = nullptr;
    QPushButton* btnChiudi = nullptr;

    void btnChiudiClick();
    void btnTrovaClick();
    void btnStampaClick();
    void lstRecordsDblClick();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void FormShow() override;
    void FormClose() override;
    bool txtTrovaKeyDown(QKeyEvent* event);

    ResultList* m_list = nullptr;
};

extern TfrmDaRinnovare* frmDaRinnovare;
