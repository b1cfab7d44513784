#include <QApplication>

#include "shell/WindowSet.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    CreateWindowSet();
    const int rc = app.exec();
    DestroyWindowSet();
    return rc;
}
