#pragma once

#include <span>

#include <QList>
#include <QString>

class FieldBehaviour;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class ResultList;

// The two pages both search windows are made of. The criteria page: three
// instruction lines, the criteria with their captions, highlights and a closed
// Return chain, Cerca and Chiudi, the hidden count of filled criteria and the
// wait notice. The results page, hidden until a search has run: the count of
// listed lines, the shared list and Chiudi. Plus the hidden caller word.
struct Criterion
{
    const char16_t* name;    // objectName of the edit
    const char16_t* caption; // its label
};

struct SearchPages
{
    QFrame* panAvvio = nullptr;
    QList<QLineEdit*> criteria; // in tab and Return order
    QPushButton* btnCerca = nullptr;
    QPushButton* btnAnnulla = nullptr;
    QLabel* lblConta = nullptr;
    QLabel* lblAttendere = nullptr;
    QLabel* lblMemory = nullptr;

    QFrame* panContainer = nullptr;
    QLabel* lblTrovate = nullptr;
    ResultList* list = nullptr;
    QPushButton* btnChiudi = nullptr;

    // What the search button does once the scan's lines are in the list:
    // their number into the count, and the results page in place of the
    // criteria page, for good, with the focus in the find-next field.
    void showResults() const;
};

// Builds both pages on `window` (862 x 560); `picture` decorates them.
SearchPages MakeSearchPages(QWidget* window, FieldBehaviour& fields, std::span<const Criterion> criteria,
                            const QString& picture, QString& lastFindKey);
