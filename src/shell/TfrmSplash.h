#pragma once

#include "shell/InfoLook.h"

class QLabel;

// The credits: a picture, the maker's name in the caption and a link to the
// maker's web site.
class TfrmSplash : public LinkWindow
{
    Q_OBJECT

public:
    explicit TfrmSplash(QWidget* owner = nullptr);

    QLabel* imgLogo = nullptr;
    PictureButton* imgWeb = nullptr;

protected:
    QString linkTarget() const override;
    void paintEvent(QPaintEvent* event) override;
};

// The caption: the program's name and the credit line.
inline const QString kCreditsCaption = QStringLiteral(" Quirendola - Realizzato da Studio Esempio");

extern TfrmSplash* frmSplash;
