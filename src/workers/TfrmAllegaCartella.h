#pragma once

#include <array>

#include "common/WindowBase.h"

class PictureButton;
class QLabel;
class QLineEdit;
class QPushButton;

// The six hidden labels in which a card keeps its attachments, in the order
// the window reads and writes them: path 1, description 1, path 2, ...
struct AttachmentLabels
{
    std::array<QLabel*, 6> labels{};
};

// The labels of either card: both name them alike.
template <typename Card>
AttachmentLabels CardAttachmentLabels(Card* card)
{
    return {{card->lblFile01, card->lblDesc01, card->lblFile02, card->lblDesc02, card->lblFile03,
             card->lblDesc03}};
}

// Up to three files attached to the card that opened the window, each with a
// description. The caller writes its word into lblMemory and its attachments
// into the six fields; "Applica e chiudi" writes them back into that card's
// global instance, "Annulla" writes nothing. No file is copied: the card keeps
// the full path.
class TfrmAllegaCartella : public FreshWindow
{
    Q_OBJECT

public:
    explicit TfrmAllegaCartella(QWidget* owner = nullptr);

    QLabel* lblRigo01 = nullptr;
    QLabel* lblRigo02 = nullptr;
    QLabel* lblRigo03 = nullptr;

    QLineEdit* txtFile01 = nullptr;
    QLineEdit* txtFile02 = nullptr;
    QLineEdit* txtFile03 = nullptr;
    PictureButton* imgCancella01 = nullptr;
    PictureButton* imgCancella02 = nullptr;
    PictureButton* imgCancella03 = nullptr;
    QPushButton* btnSfoglia01 = nullptr;
    QPushButton* btnSfoglia02 = nullptr;
    QPushButton* btnSfoglia03 = nullptr;
    QPushButton* btnApri01 = nullptr;
    QPushButton* btnApri02 = nullptr;
    QPushButton* btnApri03 = nullptr;
    QLineEdit* txtDesc01 = nullptr;
    QLineEdit* txtDesc02 = nullptr;
    QLineEdit* txtDesc03 = nullptr;

    QPushButton* btnApplica = nullptr;
    QPushButton* btnAnnulla = nullptr;
    QLabel* lblMemory = nullptr; // caller word

    // Fills the six fields from a card's labels, trimmed.
    void LoadAttachments(const AttachmentLabels& card);

    void btnSfoglia01Click();
    void btnSfoglia02Click();
    void btnSfoglia03Click();
    void imgCancella01Click();
    void imgCancella02Click();
    void imgCancella03Click();
    void txtFile01Change();
    void txtFile02Change();
    void txtFile03Change();
    void btnApri01Click();
    void btnApri02Click();
    void btnApri03Click();
    void btnApplicaClick();
    void btnAnnullaClick();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Slot
    {
        QLineEdit* file;
        QPushButton* open;
    };
    Slot slot(int index) const;
    void chooseFile(int index);
    void updateOpenButton(int index);
    void openFile(int index);
    std::array<QLineEdit*, 6> fields() const;
};

extern TfrmAllegaCartella* frmAllegaCartella;

// Opens the window over a card: the caller word and the card's six labels go
// in, and the window itself writes back on "Applica e chiudi".
void OpenAttachments(QWidget* owner, const QString& callerWord, const AttachmentLabels& card);
