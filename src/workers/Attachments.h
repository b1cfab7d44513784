#pragma once

#include <QString>

// The attachments window's rules that need no window.

// Who opened the window, told by the word in its hidden caller label.
enum class AttachmentCaller {
    None,       // any other word: nothing is written back
    WorkerCard, // "istruttori"
    WorkCard,   // "lavori"
};

inline const QString kAttachCallerWorkerCard = QStringLiteral("istruttori");
inline const QString kAttachCallerWorkCard = QStringLiteral("lavori");

// The caller of a label text: trimmed, then compared case-sensitively.
AttachmentCaller AttachmentCallerOf(const QString& callerLabel);

// Whether a path survives being stored in a record's attachment field as it
// is: trimmed the same, every character in Windows-1252, and at most 250
// bytes once encoded. A path that fails would name another file, or none,
// when read back.
bool AttachmentPathStorable(const QString& path);

// Shown when a chosen path fails the test above; the path is kept all the same.
inline const QString msgPercorsoNonArchiviabile = QStringLiteral(
    "Attenzione: il percorso del file scelto contiene caratteri che l'archivio non può conservare "
    "oppure supera i 250 caratteri, quindi salvando la scheda non verrà memorizzato per intero. "
    "Per allegarlo correttamente rinominare il file o spostarlo in una cartella dal percorso più breve.");

// The file dialog: its title, and a filter shown as "Tutti i file (*.*)" that
// matches every file, names without a dot included (the pattern that counts
// is the last one in brackets; the dialog hides it).
inline const QString kAttachDialogTitle = QStringLiteral("Selezionare il file da allegare:");
inline const QString kAttachDialogFilter = QStringLiteral("Tutti i file (*.*) (*)");
