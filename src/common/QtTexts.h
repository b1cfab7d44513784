#pragma once

// Qt's own texts (standard buttons, the edits' context menu, the print and file
// dialogs) in Italian, like the rest of the program. Loads Debian's
// qt6-translations-l10n copy of qtbase_it into the application; false when it
// is not installed, and the texts stay English.
bool InstallItalianQtTexts();
