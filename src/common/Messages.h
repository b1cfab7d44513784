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

// A card of a work register whose pay due the pay summary or the charts must
// add and cannot read as a number. Named by its number and date, so that the
// user can find it on the work card and correct it. The line break is LF CR LF CR.
inline QString msgTotaleDovutoNonNumerico(qint64 card, const QString& date, const QString& amount)
{
    // One pass of arg(), so that a '%' in the stored texts is left alone.
    return QStringLiteral("Attenzione: il totale dovuto della scheda n. %1 del %2 non è un numero: \"%3\".\n\r\n\r"
                          "Per poter calcolare i compensi è necessario correggere l'importo sulla scheda.")
        .arg(QString::number(card), date, amount);
}

// A card the pay summary has to place in its period whose date is not a date.
inline QString msgDataSchedaNonValida(qint64 card, const QString& date)
{
    return QStringLiteral("Attenzione: la data della scheda n. %1 non è una data valida: \"%2\".\n\r\n\r"
                          "Per poter calcolare i compensi è necessario indicare sulla scheda una data nel "
                          "formato gg/mm/aaaa.")
        .arg(QString::number(card), date);
}

// The pay due added up past the largest number the program can write.
inline const QString msgTotaleNonRappresentabile = QStringLiteral(
    "Attenzione: la somma dei compensi è troppo grande per essere calcolata. Nessun totale è stato mostrato.");
