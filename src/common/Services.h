#pragma once

#include <memory>

#include <QString>

class QPrinter;
class QWidget;

// Everything a window does that reaches outside the program goes through one of
// these, so that tests never block on a modal box and never touch the desktop.

enum class MessageKind {
    Warning,      // OK + Annulla, answer not used
    Information,  // OK + Annulla, answer not used
    Error,        // OK + Annulla, answer not used
    Notice,       // OK alone
    Confirmation, // Sì + No
};

enum class Answer { Ok, Cancel, Yes, No };

class MessageService
{
public:
    virtual ~MessageService() = default;
    virtual Answer show(QWidget* parent, MessageKind kind, const QString& text) = 0;
};

// Hands a document, a mail link or a web address to the desktop, as one
// argument and never through a shell (see OpenerArgument). What the opened
// application then does is not reported; an opener that cannot be started at
// all (xdg-open missing) gives a warning box, so that the user knows why
// nothing opened.
class Opener
{
public:
    virtual ~Opener() = default;
    virtual void open(const QString& target) = 0;
};

// The one argument the desktop's opener gets for a target. A target that
// begins with '-' would be read by the opener as an option; as "./-..." it can
// only be the file of that name.
inline QString OpenerArgument(const QString& target)
{
    return target.startsWith(u'-') ? QStringLiteral("./") + target : target;
}

inline const QString msgOpenerMancante =
    QStringLiteral("Attenzione: impossibile aprire il file o l'indirizzo richiesto, perché il "
                   "programma xdg-open non è installato (pacchetto xdg-utils).");

class FileDialogService
{
public:
    virtual ~FileDialogService() = default;
    // Empty when the user cancels. The filter's label is shown without its
    // patterns; the patterns in the last brackets are the ones that match.
    virtual QString getOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                                    const QString& filter) = 0;
};

class PrintService
{
public:
    virtual ~PrintService() = default;
    // The default printer, or nullptr when the system has none.
    virtual std::unique_ptr<QPrinter> defaultPrinter() = 0;
    // The print dialog on the given printer, for a document of `pageCount`
    // pages: it offers every page or a range among them (never a current page
    // or a selection, which a printed card or list does not have) and leaves
    // the choice on the printer, as its print range and page ranges. False
    // when cancelled.
    virtual bool printDialog(QWidget* parent, QPrinter* printer, int pageCount) = 0;
    // The one-line input prompt; false when cancelled.
    virtual bool inputText(QWidget* parent, const QString& caption, const QString& prompt,
                           QString& value) = 0;
};

// Ending the program: a seam too, since a test cannot let it really quit.
class ApplicationControl
{
public:
    virtual ~ApplicationControl() = default;
    virtual void terminate() = 0;
};

struct Services
{
    MessageService* messages = nullptr;
    Opener* opener = nullptr;
    FileDialogService* fileDialog = nullptr;
    PrintService* printing = nullptr;
    ApplicationControl* application = nullptr;
};

// The real services unless a test installed replacements.
Services& services();
// Install replacements (tests); any member left nullptr keeps the real one.
void installServices(const Services& replacements);
void restoreRealServices();

// Shorthands with the buttons the program uses for each kind of box.
void ShowWarning(QWidget* parent, const QString& text);
void ShowInformation(QWidget* parent, const QString& text);
void ShowError(QWidget* parent, const QString& text);
void ShowNotice(QWidget* parent, const QString& text);
bool AskConfirmation(QWidget* parent, const QString& text);
