#pragma once

#include <QStringList>

#include "common/WindowBase.h"

class QLabel;
class QPushButton;
class Report;

// The small window in front of a card's printing or preview: a white panel
// with a title, what the operation does and how to go on beside a printer
// picture, and below it "Annulla" and the button that starts the operation.
// The window holds its card's report layout, repDocumento.
class CardPrintWindow : public FreshWindow
{
    Q_OBJECT

public:
    QPushButton* btnAnnulla = nullptr;
    QPushButton* btnStampa = nullptr;
    Report* repDocumento = nullptr;

protected:
    struct Look
    {
        QString objectName;
        QString caption;
        QString title;
        QStringList description; // beside nothing, under the title
        QStringList guidance;    // beside the printer picture
        QString actionText;      // btnStampa's text
        int width = 364;         // client area
        int height = 287;
    };

    // Builds the look; the derived window creates repDocumento and connects
    // btnStampa to its own handler.
    CardPrintWindow(QWidget* owner, const Look& look);

    void btnAnnullaClick();

    void paintEvent(QPaintEvent* event) override;
};
