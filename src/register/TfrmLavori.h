#pragma once

#include <QSet>

#include "common/WindowBase.h"
#include "register/WorkCardRules.h"
#include "register/WorkHours.h"

class FieldBehaviour;
class QCheckBox;
class QComboBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class PictureButton;
class Record;

// The work card: one day's work of one worker in the register of the year
// chosen in the year window. Other windows write into its controls through
// frmLavori (the year window, the date picker, the worker and work searches,
// the attachments window), so the controls are public.
class TfrmLavori : public LongLivedWindow
{
    Q_OBJECT

public:
    explicit TfrmLavori(QWidget* parent = nullptr);

    // The card's fields, in tab order.
    QLineEdit* txtCognome = nullptr;
    QLineEdit* txtNome = nullptr;
    QLineEdit* txtCodFisc = nullptr;
    QLineEdit* txtRecapito = nullptr;
    QLineEdit* txtMansione = nullptr;
    QLineEdit* txtCategoria = nullptr;
    QLineEdit* txtData = nullptr;   // date of the work, "dd/mm/yyyy"
    QLineEdit* txtLuogo = nullptr;
    QLineEdit* txtAttivita = nullptr;
    QComboBox* txtDaOre = nullptr;
    QComboBox* txtDaMin = nullptr;
    QComboBox* txtAOre = nullptr;
    QComboBox* txtAMin = nullptr;
    QPushButton* btnCalcolaOre = nullptr;
    QLineEdit* txtTotOre = nullptr;
    QPushButton* btnCalcolaDovuto = nullptr;
    QLineEdit* txtCompensoOra = nullptr;
    QLineEdit* txtTotDovuto = nullptr;
    QLineEdit* txtNomeProg = nullptr;
    QLineEdit* txtCodiceProg = nullptr;
    QLineEdit* txtAmbitoProg = nullptr;
    QLineEdit* txtPostazione = nullptr;
    QLineEdit* txtMateriali = nullptr;
    QLineEdit* txtNote = nullptr;
    QCheckBox* chkIncompleto = nullptr;

    QLabel* lblPosizione = nullptr; // number of the record on the card; empty: not stored yet
    QLabel* lblFile = nullptr;      // full path of the open year's register
    QLabel* lblOraInizio = nullptr;
    QLabel* lblOraFine = nullptr;
    QLabel* lblFile01 = nullptr;
    QLabel* lblFile02 = nullptr;
    QLabel* lblFile03 = nullptr;
    QLabel* lblDesc01 = nullptr;
    QLabel* lblDesc02 = nullptr;
    QLabel* lblDesc03 = nullptr;
    QLabel* panInfo = nullptr;

    // Pictures used as buttons: they never take the focus.
    PictureButton* cmdNuovo = nullptr;
    PictureButton* cmdDuplica = nullptr;
    PictureButton* cmdSalva = nullptr;
    PictureButton* cmdTrova = nullptr;
    PictureButton* cmdFile = nullptr;
    PictureButton* cmdStampa = nullptr;
    PictureButton* cmdPrimo = nullptr;
    PictureButton* cmdIndietro = nullptr;
    PictureButton* cmdAvanti = nullptr;
    PictureButton* cmdUltimo = nullptr;
    PictureButton* cmdEsporta = nullptr;
    PictureButton* cmdIncompleti = nullptr;
    PictureButton* cmdGuida = nullptr;
    PictureButton* cmdEsci = nullptr;
    PictureButton* impLavoratore = nullptr;
    PictureButton* btnCodFisc = nullptr;
    PictureButton* impData = nullptr;
    PictureButton* btnIstruzioni = nullptr;

    // Puts one register record onto the card (no focus moves); the caller then
    // writes the record's number into lblPosizione. The list windows load the
    // record they find the same way.
    void LoadWorkCard(const Record& record);
    // The open year's register, as the year window named it (trimmed).
    QString RegisterPath() const;

    // The blank card dated today, focus on the surname.
    void subNuovoRecord();

    void cmdNuovoClick();
    void cmdDuplicaClick();
    void cmdSalvaClick();
    void cmdPrimoClick();
    void cmdIndietroClick();
    void cmdAvantiClick();
    void cmdUltimoClick();
    void cmdEsciClick();
    void cmdTrovaClick();
    void cmdFileClick();
    void cmdStampaClick();
    void cmdEsportaClick();
    void cmdIncompletiClick();
    void cmdGuidaClick();
    void impLavoratoreClick();
    void btnCodFiscClick();
    void impDataClick();
    void btnIstruzioniClick();
    void btnCalcolaOreClick();
    void btnCalcolaDovutoClick();

protected:
    void FormShow() override;
    void FormClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void applyFieldBehaviour();
    void fieldEnter(QWidget* field);
    void fieldExit(QWidget* field);
    void txtCompensoOraExit();
    // Returns true when the key must not reach the field.
    bool txtDataKeyDown(QKeyEvent* event);
    void browse(BrowseStep step);

    WorkCardTexts cardTexts() const;
    ShiftTimes shiftTimes() const;
    QWidget* controlOf(int workField) const;

    FieldBehaviour* m_behaviour = nullptr;
    QSet<QWidget*> m_highlighted; // the edits that turn yellow with the focus
};

extern TfrmLavori* frmLavori;
