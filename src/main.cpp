#include <QApplication>

#include "common/HeapTuning.h"
#include "common/QtTexts.h"
#include "shell/WindowSet.h"

int main(int argc, char* argv[])
{
    KeepFreedHeap();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quirendola"));
    // Without it the standard dialogs and menus would speak English.
    InstallItalianQtTexts();
    // Windows are hidden and shown all the time: the program ends only where it
    // says so (the main menu's exit, closing the main menu, "Esci").
    QApplication::setQuitOnLastWindowClosed(false);
    CreateWindowSet();
    const int rc = app.exec();
    DestroyWindowSet();
    return rc;
}
