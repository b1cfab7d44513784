#pragma once

#include <array>

#include "common/CardArchive.h"
#include "common/WindowBase.h"
#include "workers/WorkerCard.h"
#include "workers/WorkerRecord.h"

class FieldBehaviour;
class QComboBox;
class QLabel;
class QLineEdit;
class PictureButton;
class Record;

// The worker card: one worker of the worker archive at a time. The worker
// search, the contracts due list and the attachments window write into its
// controls through frmIstruttori, so the controls are public.
class TfrmIstruttori : public LongLivedWindow
{
    Q_OBJECT

public:
    explicit TfrmIstruttori(QWidget* parent = nullptr);

    // The card's fields, in tab order (which is also the Return chain).
    QLineEdit* txtCognome = nullptr;
    QLineEdit* txtNome = nullptr;
    QLineEdit* txtCodFisc = nullptr;
    QLineEdit* txtSesso = nullptr;
    QLineEdit* txtDataNasc = nullptr;
    QLineEdit* txtComuneNasc = nullptr;
    QComboBox* txtProvNasc = nullptr;
    QLineEdit* txtIva = nullptr;
    QLineEdit* txtIndirizzo = nullptr;
    QLineEdit* txtCap = nullptr;
    QLineEdit* txtComuneRes = nullptr;
    QComboBox* txtProvRes = nullptr;
    QLineEdit* txtStato = nullptr;
    QLineEdit* txtFamiliari = nullptr;
    QLineEdit* txtRecapito = nullptr;
    QLineEdit* txtTelCasa = nullptr;
    QLineEdit* txtTelCel = nullptr;
    QLineEdit* txtTelUff = nullptr;
    QLineEdit* txtFax = nullptr;
    QLineEdit* txtEmail = nullptr;
    QLineEdit* txtQualifiche = nullptr;
    QLineEdit* txtProfessione = nullptr;
    QLineEdit* txtIban = nullptr;
    QLineEdit* txtIntestatario = nullptr;
    QLineEdit* txtBanca = nullptr;
    QLineEdit* txtCarta = nullptr;
    QLineEdit* txtScadeCarta = nullptr;
    QLineEdit* txtProdotti = nullptr;
    QLineEdit* txtPagamento = nullptr;
    QLineEdit* txtNote = nullptr;
    QLineEdit* txtTipoDoc = nullptr;
    QLineEdit* txtNumDoc = nullptr;
    QLineEdit* txtEnteRil = nullptr;
    QLineEdit* txtDataRil = nullptr;
    QLineEdit* txtDataSca = nullptr;
    QLineEdit* txtCodice = nullptr;
    QLineEdit* txtCategoria = nullptr;
    QLineEdit* txtZona = nullptr;
    QLineEdit* txtAcquisto = nullptr;
    QLineEdit* txtDecorrenza = nullptr;
    QLineEdit* txtScadenza = nullptr;
    QLineEdit* txtPreavviso = nullptr;
    QLineEdit* txtTotale = nullptr;
    QLineEdit* txtFrazionamento = nullptr;
    QLineEdit* txtRata = nullptr;

    // The attachments: full paths and descriptions, never shown.
    QLabel* lblFile01 = nullptr;
    QLabel* lblFile02 = nullptr;
    QLabel* lblFile03 = nullptr;
    QLabel* lblDesc01 = nullptr;
    QLabel* lblDesc02 = nullptr;
    QLabel* lblDesc03 = nullptr;

    QLabel* lblPosizione = nullptr; // number of the record on the card; empty: not stored yet
    QLabel* panInfo = nullptr;

    // Pictures used as buttons: they never take the focus.
    PictureButton* cmdNuovo = nullptr;
    PictureButton* cmdSalva = nullptr;
    PictureButton* cmdTrova = nullptr;
    PictureButton* cmdFile = nullptr;
    PictureButton* cmdAnteprima = nullptr;
    PictureButton* cmdStampa = nullptr;
    PictureButton* cmdPrimo = nullptr;
    PictureButton* cmdIndietro = nullptr;
    PictureButton* cmdAvanti = nullptr;
    PictureButton* cmdUltimo = nullptr;
    PictureButton* cmdEsporta = nullptr;
    PictureButton* cmdScaduti = nullptr;
    PictureButton* cmdGuida = nullptr;
    PictureButton* cmdEsci = nullptr;
    PictureButton* btnCodFisc = nullptr;
    PictureButton* btnIva = nullptr;
    PictureButton* btnEmail = nullptr;
    PictureButton* btnIban = nullptr;
    PictureButton* btnCarta = nullptr;

    // Puts archive record `number` (1-based) onto the card: every field's
    // control gets the field's trimmed value, lblPosizione the number. Moves no
    // focus and leaves the hint bar alone. The two amounts are kept as loaded,
    // to be stored back unchanged as long as the user leaves them alone.
    void LoadWorkerCard(const Record& record, qint64 number);

    // The control that shows a WorkerField: an edit, a province list or a
    // hidden attachment label.
    QWidget* controlOf(int workerField) const { return m_controls[workerField]; }

    void cmdNuovoClick();
    void cmdSalvaClick();
    void cmdTrovaClick();
    void cmdFileClick();
    void cmdAnteprimaClick();
    void cmdStampaClick();
    void cmdPrimoClick();
    void cmdIndietroClick();
    void cmdAvantiClick();
    void cmdUltimoClick();
    void cmdEsportaClick();
    void cmdScadutiClick();
    void cmdGuidaClick();
    void cmdEsciClick();
    void btnCodFiscClick();
    void btnIvaClick();
    void btnEmailClick();
    void btnIbanClick();
    void btnCartaClick();

protected:
    void FormShow() override;
    void FormClose() override;

private:
    void buildControls();
    void applyFieldBehaviour();
    void fieldExit(QWidget* field);
    void blankCard();
    void browse(BrowseStep step);
    WorkerCardTexts cardTexts() const;

    FieldBehaviour* m_behaviour = nullptr;
    std::array<QWidget*, WorkerField::Count> m_controls{};
    LoadedAmounts m_loadedAmounts; // none on a new card
};

extern TfrmIstruttori* frmIstruttori;
