#pragma once

#include <array>

#include "common/WindowBase.h"

class ChartSeries;
class FieldBehaviour;
class PictureButton;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class ThreeDChart;

// The monthly pay charts: the user types a calendar year, the pay due recorded
// in that year's register is added up month by month and shown as twelve
// three-dimensional bars or as a pie, which can be printed.
class TfrmStatistiche : public LongLivedWindow
{
    Q_OBJECT

public:
    explicit TfrmStatistiche(QWidget* parent = nullptr);

    // The year panel, shown first.
    QWidget* panAvvio = nullptr;
    QLineEdit* txtAnno = nullptr;
    QLabel* lblApri = nullptr;
    QPushButton* btnApri = nullptr;
    PictureButton* imgGuida = nullptr;
    PictureButton* imgEsci = nullptr;
    QLabel* lblFile = nullptr; // hidden: the register read by the last Apri
    QLabel* memGennaio = nullptr; // hidden: each month's total as text
    QLabel* memFebbraio = nullptr;
    QLabel* memMarzo = nullptr;
    QLabel* memAprile = nullptr;
    QLabel* memMaggio = nullptr;
    QLabel* memGiugno = nullptr;
    QLabel* memLuglio = nullptr;
    QLabel* memAgosto = nullptr;
    QLabel* memSettembre = nullptr;
    QLabel* memOttobre = nullptr;
    QLabel* memNovembre = nullptr;
    QLabel* memDicembre = nullptr;

    // The chart panel, shown once a chart is built.
    QWidget* panContainer = nullptr;
    QFrame* shpSfondo = nullptr;
    QLabel* lblTitolo = nullptr;
    QLabel* lblRigo04 = nullptr;
    QLabel* lblRigo05 = nullptr;
    PictureButton* cmdGuida = nullptr;
    ThreeDChart* ChartStats = nullptr;
    ChartSeries* Series1 = nullptr;
    QPushButton* btnTorta = nullptr;
    QPushButton* btnBarre = nullptr;
    QPushButton* btnStampa = nullptr;
    QPushButton* btnEsci = nullptr;
    QLabel* panInfo = nullptr;

protected:
    void FormShow() override;
    void FormClose() override;

    void paintEvent(QPaintEvent* event) override;

private:
    void btnApriClick();
    void btnTortaClick();
    void btnBarreClick();
    void btnStampaClick();
    void imgGuidaClick();
    void btnEsciClick();
    void imgEsciClick();

    void buildYearPanel(QWidget* stage);
    void buildChartPanel(QWidget* stage);
    QLabel* addMonthLabel(const QString& name);

    FieldBehaviour* m_fields = nullptr;
    std::array<QLabel*, 12> m_monthLabels{};
};

extern TfrmStatistiche* frmStatistiche;
