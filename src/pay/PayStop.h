#pragma once

#include <QString>

class Record;
class RecordFile;

// Why a reading of a year's register gave the pay summary or the charts no
// figures. Each stop is told in words of its own: a card the user can correct
// is named, so that it can be found on the work card.
enum class PayStopKind
{
    None,
    Unreadable,       // the register could not be opened, created or read through
    AmountNotANumber, // a counted card's pay due does not convert to a number
    DateNotADate,     // a card the summary had to place in its period has no date
    TotalNotFinite,   // a total beyond every number the program can write
};

struct PayStop
{
    PayStopKind kind = PayStopKind::None;
    qint64 card = 0; // the card's number in the register, from 1
    QString date{};  // the card's date and pay due as stored, trimmed
    QString amount{};
};

// A stop at the work card `record`, just read from `file`.
PayStop CardStop(PayStopKind kind, const RecordFile& file, const Record& record);

// The text the user is shown for a stop (empty for None). A stop at a card or
// at the register is a notice; a total that cannot be written is an error.
QString PayStopText(const PayStop& stop);
bool PayStopIsError(const PayStop& stop);
