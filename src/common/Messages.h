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
