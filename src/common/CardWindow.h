#pragma once

#include <functional>

#include <QString>

#include "common/CardArchive.h"

class QLabel;
class QWidget;
class Record;
class RecordLayout;

// What the card windows do alike around their record file.

// The text a card control holds: an edit's text, an editable combo's edit text
// or a label's text.
QString CardControlText(const QWidget* control);
// Sets it whole (an edit's length limit is for the user's edits only) and, on a combo,
// without choosing any item of its list.
void SetCardControlText(QWidget* control, const QString& text);

// One browsing step of the card whose number `position` shows: a record found
// goes to `load` with its number, which puts it on the card number included;
// then the empty-file notice or the archive error, if any.
void BrowseCard(QWidget* window, const QString& path, const RecordLayout& layout, BrowseStep step,
                QLabel* position, const std::function<void(const Record&, qint64)>& load);

// Stores `record` over the card's number or after the last record, shows the
// number it now has, then the saved notice or the archive error.
void SaveCard(QWidget* window, const QString& path, QLabel* position, const Record& record);
