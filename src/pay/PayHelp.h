#pragma once

#include <QString>
#include <QStringList>

// The help of the pay menu. The pay summary's own help is the menu's second and
// third paragraphs, the pay charts' help its last four.

inline const QString PayMenuHelpTitle =
    QStringLiteral("Riepilogo compensi e statistiche rimunerazioni mensili.");

const QStringList& PayMenuHelpParagraphs();

// The paragraphs joined by an empty line (CR LF CR LF), none before the first
// or after the last.
QString PayMenuHelpText();

inline const QString PaySummaryHelpTitle = QStringLiteral("Applicazione Riepilogo compensi.");

// The menu's second and third paragraphs, joined the same way.
QString PaySummaryHelpText();

inline const QString PayChartsHelpTitle = QStringLiteral("Grafici statistici rimunerazioni mensili.");

// The menu's fourth to seventh paragraphs, joined the same way.
QString PayChartsHelpText();
