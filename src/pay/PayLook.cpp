/*
 * Gives the pay windows a fixed-size stage centred in the window, picture buttons loaded from the
 * pay resources, and the message box for a stop.
 */
#include "pay/PayLook.h"

#include <QGridLayout>
#include "common/PictureButton.h"
#include "common/Services.h"
#include "pay/PayStop.h"

// Outside any namespace, as the resource system requires.
static void initPayPictures() { Q_INIT_RESOURCE(pay); }

namespace PayLook {

QWidget* centredStage(QWidget* window, int width, int height)
{
    // The layout is installed on the window itself, and its zero margins let the stage centre on
    // the window's whole area.
    auto* layout = new QGridLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* stage = new QWidget(window);
    stage->setFixedSize(width, height);
    layout->addWidget(stage, 0, 0, Qt::AlignCenter);
    return stage;
}

PictureButton* pictureButton(QWidget* parent, const QString& objectName, const QString& picture)
{
    // The static initialiser registers the pay resources once, on the first button, before any
    // QPixmap is loaded from them.
    static const bool pictures = (initPayPictures(), true);
    Q_UNUSED(pictures);
    auto* button = new PictureButton(QPixmap(picture), parent);
    button->setObjectName(objectName);
    return button;
}

void showStop(QWidget* window, const PayStop& stop)
{
    if (PayStopIsError(stop))
        ShowError(window, PayStopText(stop));
    else
        ShowNotice(window, PayStopText(stop));
}

} // namespace PayLook
