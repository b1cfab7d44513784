#pragma once

#include <QList>

#include "common/WindowBase.h"

class FieldBehaviour;
class PictureButton;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Collects what a pay summary covers: the year of the register, an optional
// worker tax code and the period. The summary reads its inputs from this
// window's global instance (txtTipologia, lblFile, lblDataInizio, lblDataFine)
// and hides lblAttendere when it closes.
class TfrmMenuRiepilogoPagamenti : public LongLivedWindow
{
    Q_OBJECT

public:
    explicit TfrmMenuRiepilogoPagamenti(QWidget* parent = nullptr);

    QLabel* lblInfo01 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lblInfo02 = nullptr;
    QLabel* lblCampo01 = nullptr;
    QLabel* lblCampo02 = nullptr;
    QLabel* lblCampo03 = nullptr;
    QLabel* titAnno = nullptr;
    QLabel* titTipologia = nullptr;
    QLineEdit* txtAnno = nullptr;
    QLineEdit* txtTipologia = nullptr; // the worker search writes a picked tax code here
    PictureButton* impCodFisc = nullptr;
    QGroupBox* grpDataInizio = nullptr;
    QGroupBox* grpDataFine = nullptr;
    QComboBox* txtGiornoInizio = nullptr;
    QComboBox* txtMeseInizio = nullptr;
    QComboBox* txtGiornoFine = nullptr;
    QComboBox* txtMeseFine = nullptr;
    QLabel* lblAnnoInizio = nullptr;
    QLabel* lblAnnoFine = nullptr;
    QLabel* lblDataInizio = nullptr; // "dd/mm/yyyy" of the last request
    QLabel* lblDataFine = nullptr;
    QLabel* lblFile = nullptr;       // register path of the last request
    QLabel* lblAttendere = nullptr;  // wait notice
    QPushButton* btnVisualizza = nullptr;
    QPushButton* btnEsci = nullptr;

protected:
    void FormShow() override;
    void FormClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void FormCreate();
    QList<QWidget*> fields() const;
    void txtAnnoChange();
    void impCodFiscClick();
    void btnVisualizzaMouseDown();
    void btnVisualizzaClick();
    void btnEsciClick();
    // Opens the pay summary on what the request has just written.
    void openSummary();

    FieldBehaviour* m_fields = nullptr;
};

extern TfrmMenuRiepilogoPagamenti* frmMenuRiepilogoPagamenti;
