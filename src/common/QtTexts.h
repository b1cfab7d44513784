#pragma once

// Qt's own texts (standard buttons, the edits' context menu, the print and file
// dialogs) in Italian, like the rest of the program, and Italian as the default
// locale, so that those dialogs also show dates, sizes and numbers the Italian
// way. Loads Debian's qt6-translations-l10n copy of qtbase_it into the
// application; false when it is not installed, and the texts stay English.
//
// The program's own number and date rules never go through the default
// locale: they read and write their fixed forms whatever it is.
bool InstallItalianQtTexts();

class QFileDialog;

// Qt's file dialog writes sizes and dates in the system's locale, whatever the
// default; this makes its list show them in the default locale too, and its
// column headers wide enough for their Italian names.
void ShowFileListInDefaultLocale(QFileDialog& dialog);
