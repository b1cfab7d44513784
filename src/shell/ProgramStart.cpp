#include "shell/ProgramStart.h"

#include <csignal>

#include <QApplication>

#include "common/HeapTuning.h"
#include "common/QtTexts.h"
#include "shell/WindowSet.h"

namespace {

void KeepWriting(int) {}

} // namespace

void PrepareProcess()
{
    KeepFreedHeap();
    // By default the signal a write past the limit raises kills the process
    // in the middle of the write; caught, the write returns EFBIG. Caught by a
    // handler that does nothing rather than ignored: an ignored signal stays
    // ignored in every program started from here (the opener of documents and
    // whatever it starts), while a handled one is back to its default there.
    struct sigaction action = {};
    action.sa_handler = KeepWriting;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGXFSZ, &action, nullptr);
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
