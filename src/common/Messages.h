#pragma once

#include <QString>

// Texts that several windows show.

// The line breaks are LF CR LF CR, as the program has always shown them.
inline const QString ArchiveErrorText =
    QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                   "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del programma.");

// Reading stopped before the end of a file (it could not be opened, another
// program kept its lock past the wait, memory ran out): what a window shows or
// loaded is not the whole of it.
inline const QString msgArchivioNonAccessibile =
    QStringLiteral("Attenzione: il file di archivio non risulta accessibile.");

inline const QString msgArchivioVuoto = QStringLiteral("L'archivio non contiene nessuna scheda.");
inline const QString msgSchedaModificata =
    QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
inline const QString msgSchedaInserita = QStringLiteral("La scheda corrente è stata inserita in archivio.");

// Both cards need a worker's surname and first name before a save.
inline const QString msgMancaCognome = QStringLiteral(
    "Attenzione: per salvare la scheda è necessario indicare il cognome del lavoratore.");
inline const QString msgMancaNome = QStringLiteral(
    "Attenzione: per salvare la scheda è necessario indicare il nome del lavoratore.");
