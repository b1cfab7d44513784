#pragma once

#include <functional>

#include <QStringList>

#include "common/WindowBase.h"

class QLabel;
class QPushButton;
class Report;
enum class PrintOutcome;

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

    // The look of the windows that print a card on paper.
    static Look PrintCardLook(const QString& objectName);

    // What the action button does: repDocumento filled by `fill` from the card
    // on screen, then handed to `run` (print or preview). A cancelled dialog
    // closes the window as a print does; after a failure (no printer, pages not
    // painted) the error box has spoken and the window stays open.
    void runReport(const std::function<void(Report&)>& fill, PrintOutcome (*run)(QWidget*, Report&));

    void btnAnnullaClick();

    void paintEvent(QPaintEvent* event) override;
};
