#pragma once

#include "common/SearchWindow.h"

class QLineEdit;
class Record;

// The work search: finds the cards of the year open on the work card by up to
// ten criteria, lists them one line each, and loads a double-clicked card back
// into the work card. The caller writes its word into lblMemory.
class TfrmTrovaLavori : public SearchWindow
{
    Q_OBJECT

public:
    explicit TfrmTrovaLavori(QWidget* owner = nullptr);

    // The find-next key of the last press of Trova, shared by every opening
    // of the window and emptied each time one is shown.
    static inline QString LastFindKey;

    // The criteria, in tab order.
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

    void btnCercaClick() override;

private:
    bool pickSelectedLine() override;
};

extern TfrmTrovaLavori* frmTrovaLavori;
