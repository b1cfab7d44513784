/*
 * Shared helpers for the card windows: reading and writing a control's text whatever its widget
 * kind, and the browse and save steps, which pass the card number shown in a label to the archive
 * calls and report the outcome in a message box.
 */
#include "common/CardWindow.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "common/Messages.h"
#include "common/RecordLayout.h"
#include "common/Services.h"

QString CardControlText(const QWidget* control)
{
    if (auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text();
    if (auto* combo = qobject_cast<const QComboBox*>(control))
        return combo->currentText();
    if (auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    // Any other kind of widget gives an empty string.
    return QString();
}

void SetCardControlText(QWidget* control, const QString& text)
{
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        // Clearing the selection first keeps the edit text from being tied to an item of the list.
        combo->setCurrentIndex(-1);
        combo->setEditText(text);
    }
    else if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
}

void BrowseCard(QWidget* window, const QString& path, const RecordLayout& layout, BrowseStep step,
                QLabel* position, const std::function<void(const Record&, qint64)>& load)
{
    Record record(layout);
    const BrowseResult r = BrowseArchive(path, step, position->text(), record);
    if (r.outcome == BrowseResult::Loaded)
        load(record, r.number);
    // Clearing is decided apart from loading, so it can happen whether or not a record came back.
    if (r.clearPosition)
        position->clear();
    if (r.failed)
        ShowError(window, ArchiveErrorText);
    else if (r.outcome == BrowseResult::Empty)
        ShowInformation(window, msgArchivioVuoto);
}

void SaveCard(QWidget* window, const QString& path, QLabel* position, const Record& record)
{
    const SaveResult s = SaveToArchive(path, position->text(), record);
    // The label is updated before the failure check, so a number that came back is shown even when
    // an error follows.
    if (s.number)
        position->setText(QString::number(*s.number));
    if (s.failed) {
        ShowError(window, ArchiveErrorText);
        return;
    }
    ShowInformation(window, s.kind == SaveResult::Overwritten ? msgSchedaModificata : msgSchedaInserita);
}
