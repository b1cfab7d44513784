#pragma once

#include "common/WindowBase.h"

class PictureButton;
class QLabel;
class QPushButton;

// The entry window of the pay summaries and the monthly pay charts. An entry
// only records where to go next and closes the menu; closing shows that window.
class TfrmMenuPagamenti : public LongLivedWindow
{
    Q_OBJECT

public:
    explicit TfrmMenuPagamenti(QWidget* parent = nullptr);

    QLabel* lblMemory = nullptr; // destination word: "avvio", "riepiloghi", "statistiche"
    QLabel* lblInformazioni = nullptr;
    QLabel* intLibri = nullptr;
    QPushButton* btnRiepiloghi = nullptr;
    PictureButton* icoLibri = nullptr;
    QLabel* intDVD = nullptr;
    QPushButton* btnStatistiche = nullptr;
    PictureButton* icoDVD = nullptr;
    PictureButton* imgGuida = nullptr;
    PictureButton* imgEsci = nullptr;

protected:
    void FormShow() override;
    void FormClose() override;
    void paintEvent(QPaintEvent* event) override;

private:
    void btnRiepiloghiClick();
    void btnStatisticheClick();
    void imgEsciClick();
    void imgGuidaClick();
};

extern TfrmMenuPagamenti* frmMenuPagamenti;
