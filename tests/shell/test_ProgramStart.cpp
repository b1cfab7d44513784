#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QLabel>
#include <QTimer>

#include "common/CardWindow.h"
#include "common/Messages.h"
#include "common/RecordLayout.h"
#include "shell/ProgramStart.h"
#include "support/FakeServices.h"
#include "support/FileBytes.h"
#include "support/ShortWrite.h"
#include "support/TestFolder.h"
#include "workers/WorkerRecord.h"

using namespace Qt::Literals::StringLiterals;

// The program as started by main, under a file-size limit of the kind a shared
// host sets. Unlike the other short-write tests, nothing here ignores the
// signal such a limit raises: the program's own start-up must.

namespace {

QString g_archive;
FakeServices* g_fakes = nullptr;

Record Card(const QString& surname)
{
    Record record(WorkerRecordLayout());
    record.setField(WorkerField::Cognome, surname);
    return record;
}

// Once the program's event loop runs: save a card over record 3, as the worker
// card does, then leave with 0 when exactly the archive error was shown.
void SaveOverThirdCardOnceRunning()
{
    QTimer::singleShot(0, [] {
        QLabel position(u"3"_s);
        SaveCard(nullptr, g_archive, &position, Card(u"Nuovo"_s));
        const QList<RecordedMessage>& shown = g_fakes->messages.shown;
        const bool reported = shown.size() == 1 && shown.first().kind == MessageKind::Error
                              && shown.first().text == ArchiveErrorText;
        QCoreApplication::exit(reported ? 0 : 1);
    });
}

// The signals a program started from this process ignores, as the kernel
// shows them for it (SigIgn in /proc/<pid>/status); -1 when it cannot be told.
long long SignalsIgnoredByAStartedProgram()
{
    int out[2];
    if (pipe(out) != 0)
        return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        execl("/bin/sh", "sh", "-c", "grep SigIgn /proc/self/status", static_cast<char*>(nullptr));
        _exit(127);
    }
    ::close(out[1]);
    QByteArray text;
    char buffer[256];
    ssize_t n = 0;
    while ((n = read(out[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, n);
    ::close(out[0]);
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    // "SigIgn:\t0000000000001000"
    bool ok = false;
    const long long mask = text.mid(text.indexOf(':') + 1).trimmed().toLongLong(&ok, 16);
    return ok ? mask : -1;
}

} // namespace

TEST(ProgramStart, ProgramsStartedLaterGetTheFileSizeSignalsDefault)
{
    // The program starts others (the opener of documents, and whatever that
    // starts in turn); none of them may inherit a file-size signal that is
    // ignored, or a write past a limit would no longer stop them.
    const long long bit = 1LL << (SIGXFSZ - 1);
    const int rc = RunInChild([bit] {
        // Even when whoever started the program ignored it.
        std::signal(SIGXFSZ, SIG_IGN);
        PrepareProcess();
        const long long ignored = SignalsIgnoredByAStartedProgram();
        if (ignored < 0)
            return 2;
        return (ignored & bit) != 0 ? 1 : 0;
    });
    EXPECT_EQ(rc, 0) << "1: ignored, 2: could not be told";
}

TEST(ProgramStart, FileSizeLimitStopsAnOverwriteWithTheErrorAndEveryOldByte)
{
    TestFolder folder;
    g_archive = folder.file(u"Tarvolenzi.pro"_s);
    QByteArray before;
    for (int n = 1; n <= 4; ++n)
        before += Card(u"Vecchio %1"_s.arg(n)).bytes();
    ASSERT_TRUE(WriteFileBytes(g_archive, before));
    const int size = WorkerRecordLayout().size();

    const int rc = RunInChild([size] {
        // The limit falls inside record 3.
        rlimit limit = {};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = rlim_t(2 * size + size / 2);
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 2;
        FakeServices fakes;
        g_fakes = &fakes;
        qAddPreRoutine(SaveOverThirdCardOnceRunning);
        char name[] = "quirendola";
        char* argv[] = {name, nullptr};
        return RunProgram(1, argv);
    });
    // -1: the child was killed by the signal in the middle of the write.
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(ReadFileBytes(g_archive), before);
}
