#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Every help text of the program, in one place: the help window shows them,
// and the PDF manual is printed from them at build time.

// The help topics. The year window and the work card show the same register
// help; the other windows with a help picture each have their own topic.
enum class HelpTopic {
    Overview,       // main menu
    WorkerCard,     // worker card
    WorkerExport,   // worker archive export
    Register,       // year window and work card
    RegisterExport, // register export
    PayMenu,        // pay menu
    PaySummary,     // pay summary
    PayCharts,      // pay charts
};

struct HelpEntry
{
    QString title;
    QStringList paragraphs;
};

const HelpEntry& Help(HelpTopic topic);

// The paragraphs as the help window shows them: joined by an empty line
// (CR LF CR LF), with no break before the first or after the last.
QString HelpText(const QStringList& paragraphs);
inline QString HelpText(HelpTopic topic) { return HelpText(Help(topic).paragraphs); }

// The chapters of the manual, in order. Topics whose paragraphs are all part
// of a larger topic (the pay summary's and the charts' helps lie within the
// pay menu's) are left out, so the manual says nothing twice.
QList<HelpTopic> ManualTopics();

// The manual beside the executable, opened from the help window.
inline const QString ManualFileName = QStringLiteral("Guida.pdf");
