/*
 * Defines the yearly register's record: 31 named fields with their capacities, in file order.
 * WorkField indexes the same positions, so the two orders must match. It also checks a year text
 * and builds the path of that year's register.
 */
#include "register/WorkRecord.h"

#include "common/CoreServices.h"
#include "common/TextCase.h"

const RecordLayout& WorkRecordLayout()
{
    // In file order; the order must follow WorkField.
    static const RecordLayout layout{
        {"Cognome", 50},     {"Nome", 50},        {"CodFisc", 16},     {"Recapito", 50},
        {"Mansione", 50},    {"Categoria", 50},   {"Data", 10},        {"Luogo", 50},
        {"Attivita", 250},   {"DaOre", 2},        {"DaMin", 2},        {"AOre", 2},
        {"AMin", 2},         {"OraInizio", 5},    {"OraFine", 5},      {"TotOre", 6},
        {"CompensoOra", 15}, {"TotDovuto", 15},   {"NomeProg", 120},   {"CodiceProg", 30},
        {"AmbitoProg", 50},  {"Postazione", 50},  {"Materiali", 250},  {"Note", 250},
        {"Incompleto", 2},   {"File01", 250},     {"File02", 250},     {"File03", 250},
        {"Desc01", 250},     {"Desc02", 250},     {"Desc03", 250},
    };
    return layout;
}

bool IsRegisterYear(const QString& yearText)
{
    // Not trimmed here, so a year with a blank around it fails, although RegisterFileName would
    // trim it.
    if (yearText.size() != 4)
        return false;
    for (const QChar c : yearText) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

QString RegisterFileName(const QString& yearText)
{
    // The file lies in the program folder and is named after the trimmed year with the ".lav"
    // extension.
    return ProgramPath(TrimControls(yearText) + u".lav");
}
