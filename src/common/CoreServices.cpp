/*
 * Holds the two process-wide service pointers, which start at the real clock and executable folder
 * kept as file-scope objects; the getters dereference whichever is installed, so an installed
 * replacement must outlive its use.
 */
#include "common/CoreServices.h"

#include <QCoreApplication>

namespace {

class SystemClock final : public Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

class ExecutableFolder final : public ProgramFolder
{
public:
    QString path() const override
    {
        QString dir = QCoreApplication::applicationDirPath();
        // The slash is added only when missing, so ProgramPath can append a file name directly.
        if (!dir.endsWith(u'/'))
            dir += u'/';
        return dir;
    }
};

const SystemClock systemClock;
const ExecutableFolder executableFolder;
const Clock* currentClock = &systemClock;
const ProgramFolder* currentFolder = &executableFolder;

} // namespace

const Clock& appClock() { return *currentClock; }
const ProgramFolder& programFolder() { return *currentFolder; }

void setAppClock(const Clock* replacement) { currentClock = replacement ? replacement : &systemClock; }

void setProgramFolder(const ProgramFolder* replacement)
{
    currentFolder = replacement ? replacement : &executableFolder;
}
