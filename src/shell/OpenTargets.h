#pragma once

#include <QString>

// What the program hands to the desktop to open. Every target is passed on
// bare, as one argument: no quotation marks, no percent-encoding.

// The maker's web site (main menu banner, credits window) and support mail
// address (about window). Placeholders on a domain reserved for examples.
inline const QString MakerWebAddress = QStringLiteral("https://www.example.com");
inline const QString SupportMailAddress = QStringLiteral("assistenza@example.com");

// The about window's mail link: recipient, subject and body, the subject and
// body exactly as written, blanks, comma and colon included.
QString SupportMailLink();

// The manual beside the executable.
QString ManualPath();
