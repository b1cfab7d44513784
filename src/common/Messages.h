#pragma once

#include <QString>

// Texts that several windows show.

// The line breaks are LF CR LF CR, as the program has always shown them.
inline const QString ArchiveErrorText =
    QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                   "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del programma.");

inline const QString msgArchivioVuoto = QStringLiteral("L'archivio non contiene nessuna scheda.");
inline const QString msgSchedaModificata =
    QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
inline const QString msgSchedaInserita = QStringLiteral("La scheda corrente è stata inserita in archivio.");

// Both cards need a worker's surname and first name before a save.
inline const QString msgMancaCognome = QStringLiteral(
    "Attenzione: per salvare la scheda è necessario indicare il cognome del lavoratore.");
inline const QString msgMancaNome = QStringLiteral(
    "Attenzione: per salvare la scheda è necessario indicare il nome del lavoratore.");
