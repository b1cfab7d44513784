#pragma once

#include <QString>

// Trimming and case folding as the program means them: only U+0000-U+0020 count
// as blanks, and only the letters a-z / A-Z change case. QString::trimmed and
// toUpper would also touch U+00A0 and accented letters.

QString TrimControls(const QString& text);
QString UpperAZ(const QString& text);
QString LowerAZ(const QString& text);
