#pragma once

#include <QDateTime>
#include <QString>

// The two outside facts the core needs: what time it is and where the program's
// files live. Tests replace both; the program uses the real ones.

class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

class ProgramFolder
{
public:
    virtual ~ProgramFolder() = default;
    // The folder of the executable, always ending with '/'.
    virtual QString path() const = 0;
};

const Clock& appClock();
const ProgramFolder& programFolder();

// Install a replacement (tests); nullptr puts the real one back. The caller keeps ownership.
void setAppClock(const Clock* replacement);
void setProgramFolder(const ProgramFolder* replacement);

// Shorthands used throughout.
inline QDate Today() { return appClock().now().date(); }
inline QString ProgramPath(const QString& fileName) { return programFolder().path() + fileName; }
