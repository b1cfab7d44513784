#pragma once

#include "common/SearchWindow.h"

class QLineEdit;

// The worker search: finds workers in the archive by up to ten criteria, lists
// them one line each, and hands a double-clicked worker to the window that
// asked, told by the caller word in lblMemory: the worker card ("istruttori"),
// the work card ("lavori") or the pay selection ("riep_pagamenti").
class TfrmTrovaIstruttori : public SearchWindow
{
    Q_OBJECT

public:
    explicit TfrmTrovaIstruttori(QWidget* owner = nullptr);

    // The find-next key of the last press of Trova, shared by every opening
    // of the window and emptied each time one is shown.
    static inline QString LastFindKey;

    // The criteria, in tab order.
    QLineEdit* txtCognome = nullptr;
    QLineEdit* txtNome = nullptr;
    QLineEdit* txtCodice = nullptr;     // duty
    QLineEdit* txtCategoria = nullptr;
    QLineEdit* txtCodFisc = nullptr;
    QLineEdit* txtIva = nullptr;
    QLineEdit* txtFamiliari = nullptr;  // days and hours of availability
    QLineEdit* txtProdotti = nullptr;   // equipment assigned
    QLineEdit* txtAcquisto = nullptr;   // contract type
    QLineEdit* txtNote = nullptr;

    void btnCercaClick() override;

private:
    bool pickSelectedLine() override;
};

extern TfrmTrovaIstruttori* frmTrovaIstruttori;
