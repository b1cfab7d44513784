#pragma once

#include "common/ResultList.h"
#include "common/WindowBase.h"

class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class ResultList;

// The cards of the open year marked as unfinished work, one line each; a
// double-clicked card goes back onto the work card to be completed.
class TfrmLavIncompleti : public FreshWindow, public ListControls
{
    Q_OBJECT

public:
    explicit TfrmLavIncompleti(QWidget* owner = nullptr);

    // The find-next key of the last press of Trova, shared by every opening
    // of the window and emptied each time one is shown.
    static inline QString LastFindKey;

    QFrame* panContainer = nullptr;
    QPushButton* btnChiudi = nullptr;

    void btnChiudiClick();
    void btnTrovaClick();
    void btnStampaClick();
    void lstRecordsDblClick();

    // Every way of closing the window ends here.

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void FormShow() override;
    void FormClose() override;
    bool txtTrovaKeyDown(QKeyEvent* event);

    ResultList* m_list = nullptr;
};

extern TfrmLavIncompleti* frmLavIncompleti;
