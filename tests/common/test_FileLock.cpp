/*
 * Checks when LockBytes tells the registered LockWaitWatcher about a wait. Each row writes a
 * 16-byte file, may hold it through a HeldLock on another handle in this process, may let that
 * lock go from a second thread, then asks for a write lock with a bounded LockWait and compares
 * the outcome and the recorded calls with the row.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <QFile>

#include "common/FileLock.h"
#include "support/FileBytes.h"
#include "support/HeldLock.h"
#include "support/TestFolder.h"

using namespace std::chrono_literals;
using namespace Qt::Literals::StringLiterals;

namespace {

// What the windows are told about waits, and on which thread.
class RecordingWatcher final : public LockWaitWatcher
{
public:
    // Registers itself for its lifetime; the destructor passes nullptr so the registration does
    // not outlive the object.
    RecordingWatcher() { WatchLockWaits(this); }
    ~RecordingWatcher() override { WatchLockWaits(nullptr); }

    // The thread id is kept so the test can check that both calls come on the thread that waited.
    void WaitBegins() override { calls.push_back({true, std::this_thread::get_id()}); }
    void WaitEnds() override { calls.push_back({false, std::this_thread::get_id()}); }

    struct Call
    {
        bool begins;
        std::thread::id thread;
    };
    std::vector<Call> calls;
};

enum class Other { None, LetsGo, KeepsIt, NoFile };

} // namespace

// Told once when a wait begins and once when it ends, however it ends, on the
// waiting thread; a lock had at once, or refused outright, tells nothing (the
// windows would otherwise drop the user's clicks on every read).
TEST(LockWaitWatcher, ToldAroundEachWaitOnly)
{
    struct Row { const char* name; Other other; LockResult::Outcome outcome; bool told; };
    const Row rows[] = {
        {"free", Other::None, LockResult::Taken, false},
        {"held, then let go", Other::LetsGo, LockResult::Taken, true},
        {"held past the wait", Other::KeepsIt, LockResult::HeldTooLong, true},
        {"no file", Other::NoFile, LockResult::NotLocked, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const TestFolder folder;
        const QString path = folder.file(u"2024.lav"_s);
        ASSERT_TRUE(WriteFileBytes(path, QByteArray(16, 'x')));
        // The no-file row passes -1, so there is no descriptor to lock and the outcome must be
        // NotLocked.
        const int fd = r.other == Other::NoFile ? -1 : ::open(QFile::encodeName(path).constData(), O_RDWR);
        ASSERT_TRUE(r.other == Other::NoFile || fd >= 0);

        auto held = std::make_unique<HeldLock>(path, Holder::OtherHandleHere);
        // The lock is let go at once for the free and no-file rows, so only the other two rows
        // meet a held lock.
        if (r.other == Other::None || r.other == Other::NoFile)
            held.reset();
        std::thread lettingGo;
        if (r.other == Other::LetsGo)
            lettingGo = std::thread([&held] {
                std::this_thread::sleep_for(100ms);
                held.reset();
            });

        RecordingWatcher watcher;
        int command = FirstLockCommand();
        // A 50 ms wait makes the held-past-the-wait row end quickly; 3 s leaves ample room for the
        // release at 100 ms.
        LockWait wait(r.other == Other::KeepsIt ? 50ms : 3s);
        const LockResult result = LockBytes(fd, command, F_WRLCK, 0, 0, wait);
        if (lettingGo.joinable())
            lettingGo.join();
        if (fd >= 0)
            ::close(fd);

        EXPECT_EQ(result.outcome, r.outcome);
        if (!r.told) {
            EXPECT_TRUE(watcher.calls.empty());
            continue;
        }
        ASSERT_EQ(watcher.calls.size(), 2u);
        EXPECT_TRUE(watcher.calls[0].begins);
        EXPECT_FALSE(watcher.calls[1].begins);
        EXPECT_EQ(watcher.calls[0].thread, std::this_thread::get_id());
        EXPECT_EQ(watcher.calls[1].thread, std::this_thread::get_id());
    }
}
