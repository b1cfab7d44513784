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
class ResultList;

// The worker search: finds workers in the archive by up to ten criteria, lists
// them one line each, and hands a double-clicked worker to the window that
// asked, told by the caller word in lblMemory: the worker card ("istruttori"),
// the work card ("lavori") or the pay selection ("riep_pagamenti").
class TfrmTrovaIstruttori : public FreshWindow, public ListControls
{
    Q_OBJECT

public:
    explicit TfrmTrovaIstruttori(QWidget* owner = nullptr);

    // The find-next key of the last press of Trova, shared by every opening
    // of the window and emptied each time one is shown.
    static inline QString LastFindKey;

    // Criteria page.
    QFrame* panAvvio = nullptr;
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

extern TfrmTrovaIstruttori* frmTrovaIstruttori;
