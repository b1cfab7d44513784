/*
 * Scripted fakes for the program's outside services. Each fake records what it was asked and
 * answers from fields the test sets beforehand. FakeServices installs all of them and the fixed
 * clock when it is built, and puts the real ones back when it is destroyed.
 */
#include "support/FakeServices.h"

#include <QPageRanges>
#include <QPrinter>

Answer FakeMessages::show(QWidget*, MessageKind kind, const QString& text)
{
    // The message is recorded before whileShown runs, so the callback sees it as shown.last().
    shown.append({kind, text});
    if (whileShown)
        whileShown(shown.last());
    // Queued answers come first; once they run out, a confirmation gets Yes and every other kind
    // gets Ok.
    if (!answers.isEmpty())
        return answers.dequeue();
    return kind == MessageKind::Confirmation ? Answer::Yes : Answer::Ok;
}

std::unique_ptr<QPrinter> FakePrinting::defaultPrinter()
{
    // A null printer means the system has no printer.
    if (!hasPrinter)
        return nullptr;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdfPath);
    return printer;
}

bool FakePrinting::printDialog(QWidget*, QPrinter* printer, int pageCount)
{
    ++dialogs;
    offeredPages = pageCount;
    // A refused dialog returns before touching the printer, so its copy count and range stay as
    // they were.
    if (!dialogAccepts)
        return false;
    printer->setCopyCount(dialogCopies);
    // As the real dialog leaves the choice: "all" clears the range.
    if (dialogFrom > 0) {
        printer->setPrintRange(QPrinter::PageRange);
        printer->setFromTo(dialogFrom, dialogTo);
    } else {
        printer->setPrintRange(QPrinter::AllPages);
        printer->setPageRanges(QPageRanges());
    }
    return true;
}

bool FakePrinting::inputText(QWidget*, const QString&, const QString& prompt, QString& value)
{
    prompts.append(prompt);
    // The value is changed only when the input is accepted.
    if (inputAccepts)
        value = inputAnswer;
    return inputAccepts;
}

FakeServices::FakeServices()
{
    installServices({&messages, &opener, &fileDialog, &printing, &application});
    setAppClock(&clock);
}

FakeServices::~FakeServices()
{
    restoreRealServices();
    setAppClock(nullptr);
}
