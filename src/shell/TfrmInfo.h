#pragma once

#include "shell/InfoLook.h"

class QLabel;

// About the program: its logo and the maker's support mail address, which
// opens a mail to the maker with subject and body already written.
class TfrmInfo : public LinkWindow
{
    Q_OBJECT

public:
    explicit TfrmInfo(QWidget* owner = nullptr);

    QLabel* imgLogo = nullptr;
    PictureButton* imgEmail = nullptr;

protected:
    QString linkTarget() const override;
    void paintEvent(QPaintEvent* event) override;
};

extern TfrmInfo* frmInfo;
