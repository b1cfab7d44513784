#include "common/Services.h"

#include <algorithm>

#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>

#include "common/QtTexts.h"
#include "common/WindowBase.h"

using namespace Qt::Literals::StringLiterals;

namespace {

class BoxMessages final : public MessageService
{
public:
    Answer show(QWidget* parent, MessageKind kind, const QString& text) override
    {
        QMessageBox box(parent);
        box.setWindowFlags(FixedWindowFlags);
        box.setWindowTitle(QCoreApplication::applicationName());
        // Messages quote what the user typed: never read as markup, which
        // would also drop their line breaks.
        box.setTextFormat(Qt::PlainText);
        box.setText(text);
        QPushButton* first = nullptr;
        switch (kind) {
        case MessageKind::Warning:
            box.setIcon(QMessageBox::Warning);
            break;
        case MessageKind::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case MessageKind::Error:
            box.setIcon(QMessageBox::Critical);
            break;
        case MessageKind::Notice:
            box.setIcon(QMessageBox::NoIcon);
            break;
        case MessageKind::Confirmation:
            box.setIcon(QMessageBox::Question);
            break;
        }
        // Button texts are set by hand: the platform's own would be English.
        if (kind == MessageKind::Confirmation) {
            first = box.addButton(u"Sì"_s, QMessageBox::YesRole);
            box.addButton(u"No"_s, QMessageBox::NoRole);
        } else {
            first = box.addButton(u"OK"_s, QMessageBox::AcceptRole);
            if (kind != MessageKind::Notice)
                box.addButton(u"Annulla"_s, QMessageBox::RejectRole);
        }
        box.setDefaultButton(first);
        box.exec();
        const bool firstChosen = box.clickedButton() == first;
        if (kind == MessageKind::Confirmation)
            return firstChosen ? Answer::Yes : Answer::No;
        return firstChosen ? Answer::Ok : Answer::Cancel;
    }
};

// The window the user is working in, for a box that no window asked for.
QWidget* TopWindow()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return nullptr;
    QWidget* modal = QApplication::activeModalWidget();
    return modal ? modal : QApplication::activeWindow();
}

class DesktopOpener final : public Opener
{
public:
    void open(const QString& target) override
    {
        // One argument, never a shell command line: a typed address or a path
        // with quotes or $(...) must not be able to run anything.
        // Once started, the opener's own failures (no such file, no mail
        // program) are the desktop's to report; only a missing opener is ours.
        if (!QProcess::startDetached(u"xdg-open"_s, {OpenerArgument(target)}))
            services().messages->show(TopWindow(), MessageKind::Warning, msgOpenerMancante);
    }
};

class QtFileDialog final : public FileDialogService
{
public:
    QString getOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                            const QString& filter) override
    {
        // Qt's own dialog, the same on every desktop, showing each filter by
        // its label alone: a filter ends with the patterns that count, so a
        // label may promise "(*.*)" while "(*)" also lists names without a dot.
        QFileDialog dialog(parent, caption, dir, filter);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails);
        ShowFileListInDefaultLocale(dialog);
        if (dialog.exec() != QDialog::Accepted)
            return {};
        return dialog.selectedFiles().value(0);
    }
};

class SystemPrinting final : public PrintService
{
public:
    std::unique_ptr<QPrinter> defaultPrinter() override
    {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull())
            return nullptr;
        return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    }

    bool printDialog(QWidget* parent, QPrinter* printer, int pageCount) override
    {
        const int lastPage = std::max(1, pageCount);
        QPrintDialog dialog(printer, parent);
        dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        dialog.setMinMax(1, lastPage);
        // The range boxes start on the whole document; "all pages" stays the
        // choice until the user picks the range.
        printer->setPrintRange(QPrinter::AllPages);
        printer->setFromTo(1, lastPage);
        // The free page list beside the range is refused by the dialog
        // whatever is typed in it, so it is not offered.
        for (const QString& name : {u"pagesRadioButton"_s, u"pagesLineEdit"_s}) {
            if (QWidget* pageList = dialog.findChild<QWidget*>(name))
                pageList->hide();
        }
        return dialog.exec() == QDialog::Accepted;
    }

    bool inputText(QWidget* parent, const QString& caption, const QString& prompt,
                   QString& value) override
    {
        QInputDialog dialog(parent, FixedWindowFlags);
        dialog.setInputMode(QInputDialog::TextInput);
        dialog.setWindowTitle(caption);
        dialog.setLabelText(prompt);
        dialog.setTextValue(value);
        dialog.setOkButtonText(u"OK"_s);
        dialog.setCancelButtonText(u"Annulla"_s);
        // The window manager cuts a title wider than the window ("Nume...
        // mpare"): leave room for the whole title in a bold title-bar font,
        // the window's icon and the close button.
        QFont titleFont = dialog.font();
        titleFont.setBold(true);
        // The dialog's layout sets its size from its children, so the width
        // goes on the prompt's label.
        const int width = QFontMetrics(titleFont).horizontalAdvance(caption) * 5 / 4 + 120;
        if (QLabel* label = dialog.findChild<QLabel*>()) {
            label->setMinimumWidth(width);
            label->setTextFormat(Qt::PlainText);
        }
        if (dialog.exec() != QDialog::Accepted)
            return false;
        value = dialog.textValue();
        return true;
    }
};

class QtApplication final : public ApplicationControl
{
public:
    void terminate() override { QCoreApplication::quit(); }
};

BoxMessages realMessages;
DesktopOpener realOpener;
QtFileDialog realFileDialog;
SystemPrinting realPrinting;
QtApplication realApplication;

Services realServices()
{
    return {&realMessages, &realOpener, &realFileDialog, &realPrinting, &realApplication};
}

Services current = realServices();

} // namespace

Services& services() { return current; }

void installServices(const Services& replacements)
{
    const Services real = realServices();
    current.messages = replacements.messages ? replacements.messages : real.messages;
    current.opener = replacements.opener ? replacements.opener : real.opener;
    current.fileDialog = replacements.fileDialog ? replacements.fileDialog : real.fileDialog;
    current.printing = replacements.printing ? replacements.printing : real.printing;
    current.application = replacements.application ? replacements.application : real.application;
}

void restoreRealServices() { current = realServices(); }

void ShowWarning(QWidget* parent, const QString& text)
{
    services().messages->show(parent, MessageKind::Warning, text);
}

void ShowInformation(QWidget* parent, const QString& text)
{
    services().messages->show(parent, MessageKind::Information, text);
}

void ShowError(QWidget* parent, const QString& text)
{
    services().messages->show(parent, MessageKind::Error, text);
}

void ShowNotice(QWidget* parent, const QString& text)
{
    services().messages->show(parent, MessageKind::Notice, text);
}

bool AskConfirmation(QWidget* parent, const QString& text)
{
    return services().messages->show(parent, MessageKind::Confirmation, text) == Answer::Yes;
}
