#pragma once

#include <QString>

// The help shown for the work register, identical from the year window and
// from the work card.

inline const QString RegisterHelpTitle = QStringLiteral("Applicazione Registrazione lavori.");

// Ten paragraphs separated by an empty line (CR LF CR LF), with no break
// before the first or after the last.
QString RegisterHelpText();
