#pragma once

#include "common/ResultList.h"
#include "common/WindowBase.h"

class FieldBehaviour;
class PictureButton;
class QLabel;
class QLineEdit;
class QPushButton;
class ResultList;

// The pay summary: the work records of the period and worker chosen in the pay
// selection window, with their total, find-next and printing. Opened afresh by
// the selection window for each request; it reads its inputs from that window's
// global instance, not from its owner.
class TfrmRiepPagamenti : public FreshWindow, public ListControls
{
    Q_OBJECT

public:
    explicit TfrmRiepPagamenti(QWidget* owner = nullptr);

    // The find key of the last find-next in any pay summary of this run: a new
    // summary searching the same key goes on from its selected line.
    static inline QString LastFindKey;

    QLabel* lblTipologia = nullptr;
    QLabel* titTipologia = nullptr;   // the filter, or "Tutti i lavoratori"
    QLabel* infIntervallo = nullptr;
    QLabel* lblIntervallo = nullptr;
    QLabel* infTotCosti = nullptr;
    QLabel* lblTotCosti = nullptr;
    QPushButton* btnEsci = nullptr;
    PictureButton* imgGuida = nullptr;
    QLabel* lblConta = nullptr;       // "1" with a filter, "0" without

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void FormCreate();
    void FormShow() override;
    void FormClose() override;
    void btnTrovaClick();
    void btnStampaClick();
    void btnEsciClick();
    void imgGuidaClick();

    ResultList* m_list = nullptr;
    FieldBehaviour* m_fields = nullptr;
};

extern TfrmRiepPagamenti* frmRiepPagamenti;
