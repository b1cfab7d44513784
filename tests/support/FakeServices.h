#pragma once

#include <QDateTime>
#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>

#include "common/CoreServices.h"
#include "common/Services.h"

// Stand-ins for everything outside the program. Constructing FakeServices
// installs them; destroying it puts the real ones back.

struct RecordedMessage
{
    MessageKind kind;
    QString text;
};

class FakeMessages final : public MessageService
{
public:
    Answer show(QWidget* parent, MessageKind kind, const QString& text) override;

    QList<RecordedMessage> shown;
    // Answers to give, in order; when none is scripted: OK or Sì.
    QQueue<Answer> answers;
    // Runs while the "box" is up, as the user would act before answering.
    std::function<void(const RecordedMessage&)> whileShown;

    QString lastText() const { return shown.isEmpty() ? QString() : shown.last().text; }

    // The texts shown, in order; one shown in any box but a notice is marked,
    // so that a comparison with the notices expected fails on it.
    QStringList notices() const
    {
        QStringList texts;
        for (const RecordedMessage& m : shown)
            texts << (m.kind == MessageKind::Notice ? m.text : QStringLiteral("<not a notice> ") + m.text);
        return texts;
    }
};

class FakeOpener final : public Opener
{
public:
    void open(const QString& target) override { opened.append(target); }
    QStringList opened;
};

class FakeFileDialog final : public FileDialogService
{
public:
    QString getOpenFileName(QWidget*, const QString& caption, const QString& dir,
                            const QString& filter) override
    {
        ++calls;
        lastCaption = caption;
        lastDir = dir;
        lastFilter = filter;
        return nextFileName;
    }
    QString nextFileName; // empty: the user cancels
    int calls = 0;
    QString lastCaption, lastDir, lastFilter;
};

// Prints into a PDF file instead of a printer.
class FakePrinting final : public PrintService
{
public:
    std::unique_ptr<QPrinter> defaultPrinter() override;
    bool printDialog(QWidget* parent, QPrinter* printer, int pageCount) override;
    bool inputText(QWidget* parent, const QString& caption, const QString& prompt,
                   QString& value) override;

    QString pdfPath;          // where the default printer writes
    bool hasPrinter = true;   // false: the system has no printer
    bool dialogAccepts = true;
    int dialogCopies = 1;     // what the user sets in the print dialog
    int dialogFrom = 0;       // the range of pages chosen there; 0: every page
    int dialogTo = 0;
    int offeredPages = 0;     // how many pages the last dialog was told of
    bool inputAccepts = true;
    QString inputAnswer;
    QStringList prompts;
    int dialogs = 0;
};

class FakeApplication final : public ApplicationControl
{
public:
    void terminate() override { ++terminations; }
    int terminations = 0;
};

class FixedClock final : public Clock
{
public:
    QDateTime now() const override { return when; }
    QDateTime when{QDate(2024, 6, 15), QTime(10, 30, 0)};
};

class FakeServices
{
public:
    FakeServices();
    ~FakeServices();

    FakeMessages messages;
    FakeOpener opener;
    FakeFileDialog fileDialog;
    FakePrinting printing;
    FakeApplication application;
    FixedClock clock;
};
