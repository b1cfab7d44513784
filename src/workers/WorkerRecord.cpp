/*
 * Defines the worker archive's byte layout, built once and shared by every reader, and the
 * archive's path in the program folder.
 */
#include "workers/WorkerRecord.h"

#include "common/CoreServices.h"

// Fields are placed in table order, each with the capacity shown. Changing a capacity or the order
// moves every later field, and the existing archive files no longer line up with the layout.
const RecordLayout& WorkerRecordLayout()
{
    // In file order; the order must follow WorkerField.
    static const RecordLayout layout{
        {"Cognome", 50},        {"Nome", 50},           {"CodFisc", 16},
        {"Sesso", 1},           {"DataNasc", 10},       {"ComuneNasc", 50},
        {"ProvNasc", 2},        {"PartitaIva", 11},     {"Indirizzo", 50},
        {"Cap", 5},             {"ComuneRes", 50},      {"ProvRes", 2},
        {"StatoCivile", 50},    {"Disponibilita", 250}, {"Recapito", 50},
        {"TelCasa", 50},        {"TelCel", 50},         {"TelUff", 50},
        {"Fax", 50},            {"Email", 50},          {"Qualifiche", 250},
        {"AltriTitoli", 50},    {"Iban", 27},           {"Intestatario", 50},
        {"Banca", 50},          {"Carta", 50},          {"ScadeCarta", 10},
        {"Equipaggiamento", 250}, {"Pagamento", 120},   {"Note", 250},
        {"TipoDoc", 50},        {"NumDoc", 50},         {"EnteRil", 50},
        {"DataRil", 10},        {"DataSca", 10},        {"Mansione", 30},
        {"Categoria", 50},      {"Livello", 50},        {"TipoContratto", 50},
        {"Decorrenza", 10},     {"Scadenza", 10},       {"Preavviso", 3},
        {"Totale", 15},         {"Frazionamento", 50},  {"Rata", 50},
        {"File01", 250},        {"File02", 250},        {"File03", 250},
        {"Desc01", 250},        {"Desc02", 250},        {"Desc03", 250},
    };
    return layout;
}

// Resolved through ProgramPath on every call, so the result follows wherever that function places
// the program folder.
QString WorkerArchiveFileName()
{
    return ProgramPath(QStringLiteral("Tarvolenzi.pro"));
}
