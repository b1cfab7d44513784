#pragma once

#include "common/WindowBase.h"

class FieldBehaviour;
class PictureButton;
class QLabel;
class QLineEdit;
class QPushButton;

// The doorway to the work register: the user types a calendar year and the
// work card opens on that year's register file.
class TfrmMenuLavori : public LongLivedWindow
{
    Q_OBJECT

public:
    explicit TfrmMenuLavori(QWidget* parent = nullptr);

    QLineEdit* txtAnnoPreventivi = nullptr;
    QPushButton* btnApriPreventivi = nullptr;
    PictureButton* imgGuida = nullptr;
    PictureButton* imgEsci = nullptr;
    QLabel* lblMemory = nullptr; // destination word

protected:
    void FormShow() override;
    void FormClose() override;
    void paintEvent(QPaintEvent* event) override;

private:
    void btnApriPreventiviClick();
    void imgGuidaClick();
    void imgEsciClick();

    FieldBehaviour* m_fields = nullptr;
};

extern TfrmMenuLavori* frmMenuLavori;
