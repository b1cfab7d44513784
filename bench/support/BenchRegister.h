#pragma once

#include <functional>
#include <memory>

#include <QString>
#include <QTemporaryDir>

class Record;

// A year's work register in a folder of its own, removed with it.
struct TempRegister
{
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("2024.lav"));
};

// Writes count work cards to path, card i filled in by fill. Every call gets
// the same card, still holding what the call before set, so fill sets each
// field it uses on every card. Any failure ends the program: a benchmark over
// half a register means nothing.
using CardFill = std::function<void(int i, Record& card)>;
void WriteRegister(const QString& path, int count, const CardFill& fill);

// A new register of count cards, written as WriteRegister does, for a
// benchmark that keeps it for the whole run.
std::unique_ptr<TempRegister> NewRegister(int count, const CardFill& fill);

// Reads the whole file in 1 MiB blocks and hands back the bytes read: what
// every scan of the register is set against.
qint64 PlainRead(const QString& path);
