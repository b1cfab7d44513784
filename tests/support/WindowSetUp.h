#pragma once

#include <QString>

#include "register/TfrmLavori.h"
#include "shell/TfrmPassword.h"
#include "shell/WindowSet.h"
#include "support/FakeServices.h"
#include "support/TestFolder.h"
#include "support/WindowTest.h"

// Every window of the program over fake services and a temporary program
// folder, as after a correct password: the access window hidden again.
// Destroying it takes the windows down first, then the folder and the fakes.
class WindowSetUp
{
public:
    WindowSetUp()
    {
        CreateWindowSet();
        frmPassword->hide();
    }
    ~WindowSetUp() { DestroyWindowSet(); }

    WindowSetUp(const WindowSetUp&) = delete;
    WindowSetUp& operator=(const WindowSetUp&) = delete;

    FakeServices fakes;
    TestFolder folder;
};

// The window set with the work card over the register of 2024, as the year
// window leaves it before showing the card; printing goes into the folder.
class WorkCardSetUp : public WindowSetUp
{
public:
    WorkCardSetUp()
    {
        fakes.printing.pdfPath = folder.file(QStringLiteral("stampa.pdf"));
        frmLavori->lblFile->setText(registerPath);
    }

    const QString registerPath = folder.file(QStringLiteral("2024.lav"));
};
