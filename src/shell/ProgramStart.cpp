#include "shell/ProgramStart.h"

#include <csignal>

#include <QApplication>

#include "common/HeapTuning.h"
#include "common/QtTexts.h"
#include "shell/WindowSet.h"

void PrepareProcess()
{
    KeepFreedHeap();
    // By default the signal a write past the limit raises kills the process
    // in the middle of the write; ignored, the write returns EFBIG.
    std::signal(SIGXFSZ, SIG_IGN);
}

int RunProgram(int argc, char* argv[])
{
    PrepareProcess();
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
