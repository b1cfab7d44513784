#pragma once

#include "common/ResultList.h"
#include "common/SearchPages.h"
#include "common/WindowBase.h"

class FieldBehaviour;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class Record;
class ResultList;

// The work search: finds the cards of the year open on the work card by up to
// ten criteria, lists them one line each, and loads a double-clicked card back
// into the work card. The caller writes its word into lblMemory.
class TfrmTrovaLavori : public FreshWindow, public ListControls
{
    Q_OBJECT

public:
    explicit TfrmTrovaLavori(QWidget* owner = nullptr);

    // The find-next key of the last press of Trova, shared by every opening
    // of the window and emptied each time one is shown.
    static inline QString LastFindKey;

    // Criteria page.
    QFrame* panAvvio = nullptr;
    QLineEdit* txtData = nullptr;
    QLineEdit* txtLuogo = nullptr;
    QLineEdit* txtAttivita = nullptr;
    QLineEdit* txtPostazione = nullptr;
    QLineEdit* txtCognome = nullptr;
    QLineEdit* txtNome = nullptr;
    QLineEdit* txtCodFisc = nullptr;
    QLineEdit* txtMansione = nullptr;
    QLineEdit* txtCodiceProg = nullptr;
    QLineEdit* txtNote = nullptr;
    QPushButton* btnAnnulla = nullptr;
    QPushButton* btnCerca = nullptr;
    QLabel* lblConta = nullptr;     // how many criteria the last search used
    QLabel* lblAttendere = nullptr; // wait notice
    QLabel* lblMemory = nullptr;    // caller word

    // Results page.
    QFrame* panContainer = nullptr;
    QLabel* lblTrovate = nullptr;
    QPushButton* btnChiudi = nullptr;

    void btnCercaClick();
    void btnAnnullaClick();
    void btnChiudiClick();
    void btnTrovaClick();
    void btnStampaClick();
    void lstRecordsDblClick();

    // Every way of closing the window ends here.

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow() override;
    void FormClose() override;
    void btnCercaMouseDown();
    bool txtTrovaKeyDown(QKeyEvent* event);

    FieldBehaviour* m_fields = nullptr;
    SearchPages m_pages;
    ResultList* m_list = nullptr;
};

extern TfrmTrovaLavori* frmTrovaLavori;
