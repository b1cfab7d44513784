#pragma once

#include <QString>

#include "common/RecordLayout.h"

// One day's work of one worker in a yearly register file: 31 fixed-capacity
// fields, 2913 bytes.
namespace WorkField {
enum : int {
    Cognome, Nome, CodFisc, Recapito, Mansione, Categoria, Data, Luogo, Attivita,
    DaOre, DaMin, AOre, AMin, OraInizio, OraFine, TotOre, CompensoOra, TotDovuto,
    NomeProg, CodiceProg, AmbitoProg, Postazione, Materiali, Note, Incompleto,
    File01, File02, File03, Desc01, Desc02, Desc03,
    Count
};
}

const RecordLayout& WorkRecordLayout();

// "Sì" and "No" of the Incompleto field.
inline const QString IncompletoSi = QStringLiteral("Sì");
inline const QString IncompletoNo = QStringLiteral("No");

// Exactly four characters '0'-'9': the only year text that names a register.
bool IsRegisterYear(const QString& yearText);

// The full path of a year's register: program folder + trimmed year + ".lav".
QString RegisterFileName(const QString& yearText);

inline const QString msgAnnoQuattroCifre =
    QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre.");
