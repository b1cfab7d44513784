/*
 * Holds the Italian messages the two password windows show. They are inline constants, so every
 * file that includes this one shares a single definition.
 */
#pragma once

#include <QString>

// What the access window and the change-password window tell the user.

inline const QString msgPasswordErrata = QStringLiteral("Attenzione: password errata.");
inline const QString msgErroreLetturaPassword = QStringLiteral(
    "Attenzione: si è verificato un errore durante la procedura di lettura della password. "
    "Si consiglia di reinstallare il software.");
inline const QString msgVecchiaPasswordErrata = QStringLiteral("Attenzione: vecchia password errata.");
// The confirmation is compared as typed, so it also differs when only letter case differs.
inline const QString msgConfermaErrata = QStringLiteral(
    "Attenzione: la nuova password non è stata confermata correttamente. "
    "E' necessario reinserire entrambi i valori.");
// These limits match IsStorablePassword: at most 255 characters, each within U+0000-U+00FF. That
// range leaves out the euro sign, U+20AC.
inline const QString msgPasswordNonAmmessa = QStringLiteral(
    "Attenzione: la nuova password non può superare i 255 caratteri e può contenere solo lettere, "
    "anche accentate, cifre e segni comuni (il simbolo € non è ammesso).");
inline const QString msgPasswordModificata = QStringLiteral("Modifica della password completata con successo.");
inline const QString msgErroreModificaPassword = QStringLiteral(
    "Attenzione: si è verificato un errore durante la procedura di modifica della password. "
    "Si consiglia di reinstallare il software.");
