#include "support/FakeServices.h"

#include <QPrinter>

Answer FakeMessages::show(QWidget*, MessageKind kind, const QString& text)
{
    shown.append({kind, text});
    if (whileShown)
        whileShown(shown.last());
    if (!answers.isEmpty())
        return answers.dequeue();
    return kind == MessageKind::Confirmation ? Answer::Yes : Answer::Ok;
}

std::unique_ptr<QPrinter> FakePrinting::defaultPrinter()
{
    if (!hasPrinter)
        return nullptr;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdfPath);
    return printer;
}

bool FakePrinting::printDialog(QWidget*, QPrinter* printer)
{
    ++dialogs;
    if (dialogAccepts)
        printer->setCopyCount(dialogCopies);
    return dialogAccepts;
}

bool FakePrinting::inputText(QWidget*, const QString&, const QString& prompt, QString& value)
{
    prompts.append(prompt);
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
