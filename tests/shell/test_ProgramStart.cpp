#include <gtest/gtest.h>

#include <sys/resource.h>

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

} // namespace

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
