#pragma once

#include "common/WindowBase.h"

class QFrame;
class QLabel;
class PictureButton;

// The main menu: three entries (worker archive, work register, pay) drawn as
// pictures on a centred panel, with the about, help, credits, web site and
// exit pictures around them.
class TfrmAvvio : public LongLivedWindow
{
    Q_OBJECT

public:
    explicit TfrmAvvio(QWidget* parent = nullptr);

    QWidget* pnlMenu = nullptr;
    QFrame* shpSfondo = nullptr; // the white rectangle behind the pictures

    PictureButton* imgInfo = nullptr;
    QLabel* icoIcona = nullptr;
    QLabel* icoTitolo = nullptr;
    QLabel* icoSottotitolo = nullptr;
    PictureButton* imgGuida = nullptr;

    PictureButton* imgLavoratori = nullptr;
    PictureButton* btnLavoratori = nullptr;
    PictureButton* infLavoratori = nullptr;
    PictureButton* imgLavori = nullptr;
    PictureButton* btnLavori = nullptr;
    PictureButton* infLavori = nullptr;
    PictureButton* imgCompensi = nullptr;
    PictureButton* btnCompensi = nullptr;
    PictureButton* infCompensi = nullptr;

    PictureButton* icoSito = nullptr;
    PictureButton* imgCopyright = nullptr;
    PictureButton* imgEsci = nullptr;

protected:
    void FormClose() override;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void imgLavoratoriClick();
    void imgLavoriClick();
    void imgCompensiClick();
    void imgInfoClick();
    void imgCopyrightClick();
    void imgGuidaClick();
    void icoSitoClick();
    void imgEsciClick();

    PictureButton* addPicture(const QString& name, int x, int y, void (TfrmAvvio::*handler)());
    QLabel* addStillPicture(const QString& name, int x, int y);
};

extern TfrmAvvio* frmAvvio;
