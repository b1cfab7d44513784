#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/RecordFileSeam.h"
#include "shell/Crypt.h"
#include "shell/IniFile.h"
#include "shell/PasswordStore.h"
#include "common/TextCase.h"
#include "support/FileBytes.h"
#include "support/PowerCut.h"
#include "support/ShortWrite.h"
#include "support/TestFolder.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QByteArray kShippedStore = "[Accesso]\r\nValore=B771F1D1073779F0DB620EA2A875\r\n";

// Whether typing `typed` in the access window opens the program: the store
// read and unscrambled as that window does it.
bool Opens(const QString& typed)
{
    return TrimControls(TCrypt::Desencripta(ReadPasswordValue())) == CanonicalPassword(typed);
}

// The program folder as an ordinary user finds an installation folder: no new
// file can be made in it, while the store itself is writable.
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(const TestFolder& folder) : m_path(folder.path())
    {
        QFile::setPermissions(folder.file(PasswordStoreName), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                  | QFileDevice::ReadOther | QFileDevice::WriteOther);
        QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                  | QFileDevice::ExeOther);
    }
    ~ReadOnlyFolder()
    {
        QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

private:
    QString m_path;
};

// What a child reports back.
enum ChildResult { Thrown = 0, NotThrown = 1, NoOrdinaryUser = 77 };

// The canonical password the store holds, or "<error>".
QString StoredPassword()
{
    try {
        return TrimControls(TCrypt::Desencripta(ReadPasswordValue()));
    } catch (const PasswordStoreError&) {
        return u"<error>"_s;
    }
}

// Runs `body` in a forked child that SIGALRM ends after `seconds`: a call that
// hangs fails the test (-1) instead of stopping the suite.
int RunInChildWithin(unsigned seconds, const std::function<int()>& body)
{
    return RunInChild([&] {
        alarm(seconds);
        return body();
    });
}

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Another program holding a lock on the whole store, as the access window
// (F_RDLCK) or a change (F_WRLCK) takes it. With `whileHeld`, the program runs
// it and then lets go by itself; without, it holds on until destroyed.
class OtherProgramLock
{
public:
    OtherProgramLock(const QString& path, short type, const std::function<void()>& whileHeld = {})
    {
        int locked[2];
        if (pipe(locked) != 0 || pipe(m_release) != 0)
            return;
        m_child = fork();
        if (m_child == 0) {
            ::close(locked[0]);
            ::close(m_release[1]);
            const int fd = ::open(QFile::encodeName(path).constData(), type == F_WRLCK ? O_RDWR : O_RDONLY);
            struct flock lock = {};
            lock.l_type = type;
            lock.l_whence = SEEK_SET;
            const char ok = fd >= 0 && fcntl(fd, F_OFD_SETLK, &lock) == 0 ? 1 : 0;
            if (write(locked[1], &ok, 1) != 1)
                _exit(1);
            if (whileHeld) {
                whileHeld();
                _exit(0);
            }
            char end = 0;
            const ssize_t ignored = read(m_release[0], &end, 1); // returns when the parent closes its end
            (void)ignored;
            _exit(0);
        }
        ::close(locked[1]);
        ::close(m_release[0]);
        char ok = 0;
        m_held = m_child > 0 && read(locked[0], &ok, 1) == 1 && ok == 1;
        ::close(locked[0]);
    }
    ~OtherProgramLock()
    {
        ::close(m_release[1]);
        if (m_child > 0)
            waitpid(m_child, nullptr, 0);
    }
    OtherProgramLock(const OtherProgramLock&) = delete;
    OtherProgramLock& operator=(const OtherProgramLock&) = delete;

    bool held() const { return m_held; }

private:
    int m_release[2] = {-1, -1};
    pid_t m_child = -1;
    bool m_held = false;
};

QByteArray StoreHolding(const QString& password, const QByteArray& after = "\r\n")
{
    return "[Accesso]\r\nValore=" + TCrypt::Encripta(password).toLatin1() + after;
}

// Past the other results a child gives.
constexpr int kStopped = 2;

// A change run in a forked child with `hook` watching its steps; as an
// ordinary user where `ordinaryUser`, so that a read-only folder holds. The
// child's result, or kStopped where the hook ended it.
int ChangeInChild(bool ordinaryUser, const QString& oldPassword, const QString& newPassword,
                  const SaveStepHook& hook = {})
{
    return RunInChildWithin(30, [&] {
        if (ordinaryUser && !BecomeOrdinaryUser())
            return int(NoOrdinaryUser);
        SetSaveStepHook(hook);
        try {
            return ChangePassword(oldPassword, newPassword, newPassword).result == PasswordChange::Changed
                       ? int(NotThrown)
                       : -1;
        } catch (const PasswordStoreError&) {
            return int(Thrown);
        }
    });
}

// A hook that models a power cut at `stop` and ends the child there.
SaveStepHook PowerCutAt(SaveStep stop, unsigned seed)
{
    return [=](SaveStep step, const Unsynced& unsynced) {
        if (step != stop)
            return;
        std::mt19937 random(seed);
        if (!PowerCut(unsynced, random))
            _exit(3);
        _exit(kStopped);
    };
}

const char* StepName(SaveStep step)
{
    switch (step) {
    case SaveStep::StoreCommitted: return "renamed";
    case SaveStep::StoreFolderSynced: return "folder synced";
    case SaveStep::StoreBlanksWritten: return "blanks written";
    case SaveStep::StoreBlanksSynced: return "blanks synced";
    case SaveStep::StoreWritten: return "written";
    case SaveStep::StoreSynced: return "synced";
    default: return "a card's step";
    }
}

// Which password a stopped change may leave: the old, either, or the new one.
enum class Leaves { Old, Either, New };

// The store reads, exactly one of the two passwords opens it, and the one
// `leaves` allows; that one, or "<none>".
QString CheckOnePasswordOpens(const QString& oldPassword, const QString& newPassword, Leaves leaves)
{
    const QString stored = StoredPassword();
    const bool oldOpens = stored == CanonicalPassword(oldPassword);
    const bool newOpens = stored == CanonicalPassword(newPassword);
    EXPECT_NE(oldOpens, newOpens) << "stored " << stored.toStdString();
    if (leaves == Leaves::Old) {
        EXPECT_TRUE(oldOpens);
    }
    if (leaves == Leaves::New) {
        EXPECT_TRUE(newOpens);
    }
    return oldOpens ? oldPassword : newOpens ? newPassword : u"<none>"_s;
}

// Another program that takes no lock writes the store's last byte, leaving its
// password as it is: the read-back finds the store changed all the same.
void TouchLastByte(const QString& path)
{
    const QByteArray bytes = ReadFileBytes(path);
    const char last = bytes.endsWith(' ') ? ';' : ' ';
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY);
    if (fd < 0 || pwrite(fd, &last, 1, off_t(bytes.size() - 1)) != 1 || fsync(fd) != 0)
        _exit(4);
    ::close(fd);
}

const QString kOldPassword = u"pianoforteblue"_s;
const QString kLonger = u"una password nuova ben piu lunga di prima"_s;
const QString kShorter = u"nuova"_s;

} // namespace

TEST(IniFile, ReadsValueOfSectionAndKey)
{
    struct Row { QByteArray file; QString expected; };
    const Row rows[] = {
        {kShippedStore, u"B771F1D1073779F0DB620EA2A875"_s},
        {"[Accesso]\nValore=AB\n", u"AB"_s},                                 // LF only
        {"[Accesso]\r\nValore=AB", u"AB"_s},                                 // no final line end
        {"  [ accesso ]  \r\n  VALORE \t=  ab \t\r\n", u"ab"_s},            // case, blanks
        {"[Altro]\r\nValore=11\r\n[Accesso]\r\nValore=22\r\n", u"22"_s},     // other section first
        {"[Accesso]\r\n; Valore=11\r\nChiave=1\r\n\r\nValore=22\r\n", u"22"_s},
        {"[Accesso]\r\n[Altro]\r\nValore=11\r\n", u"<none>"_s},              // key of another section
        {"Valore=11\r\n", u"<none>"_s},
        {"", u"<none>"_s},
        {"[Accesso]\r\nValore=\r\n", u""_s},
        // What a save in place leaves after the content, and a power cut in
        // its middle: blanks, or zeros where they had not reached the disk.
        {"[Accesso]\r\nValore=AB\r\n      ", u"AB"_s},
        {"[Accesso]\r\nValore=AB      ", u"AB"_s},
        {QByteArray("[Accesso]\r\nValore=AB\r\n\0\0\0  ", 26), u"AB"_s},
        {QByteArray("[Accesso]\r\nValore=AB\0\0\0", 22), u"AB"_s},
    };
    TestFolder folder;
    for (const Row& r : rows) {
        ASSERT_TRUE(WriteFileBytes(folder.file(u"store.ini"_s), r.file));
        const IniFile ini(folder.file(u"store.ini"_s));
        EXPECT_EQ(ini.readString(u"Accesso"_s, u"Valore"_s, u"<none>"_s), r.expected) << r.file.constData();
    }
}

TEST(IniFile, WritingChangesOnlyTheKeyLine)
{
    struct Row { QByteArray before; QByteArray after; };
    const Row rows[] = {
        {kShippedStore, "[Accesso]\r\nValore=0A1B\r\n"},
        {"; installato\r\n[Altro]\r\nValore=1\r\n[ACCESSO]\r\nvalore = vecchio \r\nAltro=2\r\n\r\n[Fine]\n",
         "; installato\r\n[Altro]\r\nValore=1\r\n[ACCESSO]\r\nvalore=0A1B\r\nAltro=2\r\n\r\n[Fine]\n"},
        // Key missing: added at the end of its section, in the file's own line ends.
        {"[Accesso]\nAltro=2\n\n[Fine]\n", "[Accesso]\nAltro=2\nValore=0A1B\n\n[Fine]\n"},
        // Section missing: appended.
        {"[Altro]\r\nX=1", "[Altro]\r\nX=1\r\n[Accesso]\r\nValore=0A1B\r\n"},
        {"", "[Accesso]\r\nValore=0A1B\r\n"},
        // A last line ending in a lone CR keeps it: the new line end comes after.
        {"[Altro]\nX=1\r", "[Altro]\nX=1\r\r\n[Accesso]\nValore=0A1B\n"},
    };
    TestFolder folder;
    for (const Row& r : rows) {
        const QString path = folder.file(u"store.ini"_s);
        ASSERT_TRUE(WriteFileBytes(path, r.before));
        IniFile ini(path);
        ini.writeString(u"Accesso"_s, u"Valore"_s, u"0A1B"_s);
        EXPECT_EQ(ReadFileBytes(path), r.before) << "written before save";
        ini.save();
        EXPECT_EQ(ReadFileBytes(path), r.after) << r.before.constData();
    }
}

TEST(PasswordStore, MissingStoreReadsEmptyAndIsNeverCreated)
{
    TestFolder folder;
    EXPECT_EQ(ReadPasswordValue(), QString());
    EXPECT_EQ(ChangePassword(u"pianoforteblue"_s, u"nuova"_s, u"nuova"_s).result, PasswordChange::OldPasswordWrong);
    // Only an empty old password matches the missing store; the window never
    // sends one, and even then nothing is created.
    EXPECT_THROW(ChangePassword(QString(), u"nuova"_s, u"nuova"_s), PasswordStoreError);
    EXPECT_FALSE(QFile::exists(folder.file(PasswordStoreName)));
}

TEST(PasswordStore, ReadsAndWritesTheShippedStore)
{
    TestFolder folder;
    ASSERT_TRUE(WriteFileBytes(folder.file(PasswordStoreName), kShippedStore));
    EXPECT_EQ(ReadPasswordValue(), u"B771F1D1073779F0DB620EA2A875"_s);

    const QString value = TCrypt::Encripta(u"NUOVA"_s);
    EXPECT_EQ(ChangePassword(u"pianoforteblue"_s, u"nuova"_s, u"nuova"_s).result, PasswordChange::Changed);
    EXPECT_EQ(ReadFileBytes(folder.file(PasswordStoreName)), "[Accesso]\r\nValore=" + value.toLatin1() + "\r\n");
    EXPECT_EQ(ReadPasswordValue(), value);
}

TEST(PasswordStore, UnreadableStoreIsAnError)
{
    TestFolder folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir(PasswordStoreName));
    EXPECT_THROW(ReadPasswordValue(), PasswordStoreError);
    EXPECT_THROW(ChangePassword(u"pianoforteblue"_s, u"nuova"_s, u"nuova"_s), PasswordStoreError);
    EXPECT_TRUE(QFileInfo(folder.file(PasswordStoreName)).isDir());
}

TEST(PasswordStore, OverLongValueIsDamage)
{
    // 255 characters is the longest password; anything longer was not written
    // by the program and would unscramble into a wrong text.
    TestFolder folder;
    const QString longest = TCrypt::Encripta(QString(255, u'A'));
    ASSERT_EQ(longest.size(), 510);
    struct Row { QString value; bool accepted; };
    const Row rows[] = {
        {longest, true},
        {longest + u"0"_s, false},
        {longest + u"00"_s, false},
        {longest + longest, false},
    };
    for (const Row& r : rows) {
        ASSERT_TRUE(WriteFileBytes(folder.file(PasswordStoreName), "[Accesso]\r\nValore=" + r.value.toLatin1() + "\r\n"));
        if (r.accepted)
            EXPECT_EQ(ReadPasswordValue(), r.value);
        else
            EXPECT_THROW(ReadPasswordValue(), PasswordStoreError) << r.value.size();
    }
}

TEST(PasswordStore, FailedWriteKeepsTheOldStore)
{
    TestFolder folder;
    const QString path = folder.file(PasswordStoreName);
    ASSERT_TRUE(WriteFileBytes(path, kShippedStore));
    {
        const FileSizeLimit limit(16);
        EXPECT_THROW(ChangePassword(u"pianoforteblue"_s, u"nuova password"_s, u"nuova password"_s),
                     PasswordStoreError);
    }
    EXPECT_EQ(ReadFileBytes(path), kShippedStore);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{PasswordStoreName});
}

TEST(PasswordStore, FailedWriteIntoVanishedFolder)
{
    TestFolder folder;
    const QString path = folder.file(PasswordStoreName);
    ASSERT_TRUE(WriteFileBytes(path, kShippedStore));
    IniFile store(path);
    // The program folder is removed between reading and writing.
    ASSERT_TRUE(QDir(folder.path()).removeRecursively());
    store.writeString(u"Accesso"_s, u"Valore"_s, u"0A"_s);
    EXPECT_THROW(store.save(), IniFileError);
    EXPECT_FALSE(QFile::exists(path));
}

TEST(PasswordStore, CanonicalForm)
{
    struct Row { QString typed; QString canonical; };
    const Row rows[] = {
        {u"pianoforteblue"_s, u"PIANOFORTEBLUE"_s},
        {u" \t PianoForte Blue\r\n "_s, u"PIANOFORTE BLUE"_s},
        {u"perché\u00A0"_s, u"PERCHé\u00A0"_s},        // accented letters and U+00A0 kept
        {u"\u0001x\u001F"_s, u"X"_s},
        {u"   "_s, u""_s},
    };
    for (const Row& r : rows)
        EXPECT_EQ(CanonicalPassword(r.typed), r.canonical) << r.typed.toStdString();
}

TEST(PasswordStore, StorablePasswords)
{
    struct Row { QString canonical; bool storable; };
    const Row rows[] = {
        {u"PIANOFORTEBLUE"_s, true},
        {QString(255, u'A'), true},
        {QString(256, u'A'), false},
        {u"PERCHé\u00FF\u0001"_s, true},
        {u"PREZZO€"_s, false},
        {u"\u0100"_s, false},
        {u"A\U0001F600"_s, false},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(IsStorablePassword(r.canonical), r.storable) << r.canonical.toStdString();
        // Exactly the storable ones come back from the scrambling unchanged.
        EXPECT_EQ(TCrypt::Desencripta(TCrypt::Encripta(r.canonical)) == r.canonical, r.storable);
    }
}

TEST(PasswordStore, ReadOnlyFolderRewritesTheStoreInPlace)
{
    TestFolder folder;
    const QString path = folder.file(PasswordStoreName);
    const QByteArray before = "; installato\r\n[Accesso]\r\nValore=B771F1D1073779F0DB620EA2A875\r\n[Altro]\r\nX=1\r\n";
    ASSERT_TRUE(WriteFileBytes(path, before));
    const QString value = TCrypt::Encripta(u"NUOVA"_s);
    int result = 0;
    {
        const ReadOnlyFolder readOnly(folder);
        result = RunInChild([&] {
            if (!BecomeOrdinaryUser())
                return int(NoOrdinaryUser);
            try {
                return ChangePassword(u"pianoforteblue"_s, u"nuova"_s, u"nuova"_s).result == PasswordChange::Changed
                           ? int(NotThrown)
                           : -1;
            } catch (const PasswordStoreError&) {
                return int(Thrown);
            }
        });
    }
    if (result == NoOrdinaryUser)
        GTEST_SKIP() << "cannot switch to an ordinary user";
    EXPECT_EQ(result, NotThrown);
    // The shorter store is padded with blanks to the old length: the file
    // never gets shorter in place.
    const QByteArray after = "; installato\r\n[Accesso]\r\nValore=" + value.toLatin1() + "\r\n[Altro]\r\nX=1\r\n";
    ASSERT_LT(after.size(), before.size());
    EXPECT_EQ(ReadFileBytes(path), after + QByteArray(before.size() - after.size(), ' '));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{PasswordStoreName});
    EXPECT_TRUE(Opens(u"nuova"_s));
}

TEST(PasswordStore, ShortWriteInPlaceKeepsTheOldPassword)
{
    // A full disk stops the in-place rewrite of a longer store where the file
    // cannot grow at all, cannot even hold what it held, and where it can
    // grow only part of the way: the old store stays, at most followed by the
    // blanks that got there.
    TestFolder folder;
    const QString path = folder.file(PasswordStoreName);
    const QString newPassword = u"una nuova password lunga"_s;
    struct Row { rlim_t limit; QByteArray after; };
    const Row rows[] = {
        {0, kShippedStore},
        {16, kShippedStore},
        {rlim_t(kShippedStore.size()), kShippedStore},
        {60, kShippedStore + QByteArray(60 - kShippedStore.size(), ' ')},
    };
    ASSERT_GT(StoreHolding(CanonicalPassword(newPassword)).size(), 60);
    for (const auto& [limit, after] : rows) {
        ASSERT_TRUE(WriteFileBytes(path, kShippedStore));
        int result = 0;
        {
            const ReadOnlyFolder readOnly(folder);
            result = RunInChild([&] {
                if (!BecomeOrdinaryUser())
                    return int(NoOrdinaryUser);
                const FileSizeLimit full(limit);
                try {
                    ChangePassword(u"pianoforteblue"_s, newPassword, newPassword);
                    return int(NotThrown);
                } catch (const PasswordStoreError&) {
                    return int(Thrown);
                }
            });
        }
        if (result == NoOrdinaryUser)
            GTEST_SKIP() << "cannot switch to an ordinary user";
        EXPECT_EQ(result, Thrown) << "limit " << limit;
        EXPECT_EQ(ReadFileBytes(path), after) << "limit " << limit;
        EXPECT_TRUE(Opens(u"pianoforteblue"_s)) << "limit " << limit;
        EXPECT_FALSE(Opens(newPassword)) << "limit " << limit;
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{PasswordStoreName});
    }
}

TEST(PasswordStore, OnlyASmallRegularFileIsRead)
{
    // Neither the access window nor a change may hang on a FIFO or read a
    // device to the end of memory: both give the store's read error, at once,
    // and leave the store as it is.
    const auto padded = [](qint64 size) -> QByteArray {
        const QByteArray start = kShippedStore + ";";
        return start + QByteArray(size - start.size() - 2, 'x') + "\r\n";
    };
    struct Row
    {
        const char* name;
        std::function<bool(const QString& store)> make;
        bool accepted;
    };
    const Row rows[] = {
        {"FIFO", [](const QString& store) { return mkfifo(QFile::encodeName(store).constData(), 0666) == 0; }, false},
        {"link to /dev/zero", [](const QString& store) { return QFile::link(u"/dev/zero"_s, store); }, false},
        {"64 KiB + 1 byte", [&](const QString& store) { return WriteFileBytes(store, padded(MaxIniFileBytes + 1)); },
         false},
        {"64 KiB", [&](const QString& store) { return WriteFileBytes(store, padded(MaxIniFileBytes)); }, true},
        {"link to a regular store",
         [](const QString& store) {
             return WriteFileBytes(store + u".vero"_s, kShippedStore) && QFile::link(store + u".vero"_s, store);
         },
         true},
    };
    enum : int { ReadThrew = 1, ChangeThrew = 2, ReadOtherwise = 4, ChangeOtherwise = 8, Slow = 16 };
    for (const Row& r : rows) {
        TestFolder folder;
        const QString path = folder.file(PasswordStoreName);
        ASSERT_TRUE(r.make(path)) << r.name;
        struct stat before = {};
        ASSERT_EQ(lstat(QFile::encodeName(path).constData(), &before), 0);

        const int result = RunInChildWithin(10, [] {
            const auto start = std::chrono::steady_clock::now();
            int told = 0;
            try {
                if (ReadPasswordValue() != u"B771F1D1073779F0DB620EA2A875"_s)
                    told |= ReadOtherwise;
            } catch (const PasswordStoreError&) {
                told |= ReadThrew;
            }
            try {
                if (ChangePassword(u"pianoforteblue"_s, u"nuova"_s, u"nuova"_s).result != PasswordChange::Changed)
                    told |= ChangeOtherwise;
            } catch (const PasswordStoreError&) {
                told |= ChangeThrew;
            }
            if (SecondsSince(start) > 1.0)
                told |= Slow;
            return told;
        });
        if (r.accepted) {
            EXPECT_EQ(result, 0) << r.name;
            EXPECT_EQ(StoredPassword(), u"NUOVA"_s) << r.name;
            // A link stays one: the change goes to the file it names.
            EXPECT_EQ(QFileInfo(path).isSymLink(), S_ISLNK(before.st_mode)) << r.name;
            continue;
        }
        EXPECT_EQ(result, ReadThrew | ChangeThrew) << r.name;
        struct stat after = {};
        ASSERT_EQ(lstat(QFile::encodeName(path).constData(), &after), 0);
        EXPECT_EQ(after.st_mode, before.st_mode) << r.name;
        EXPECT_EQ(after.st_ino, before.st_ino) << r.name;
        if (S_ISREG(before.st_mode)) {
            EXPECT_EQ(ReadFileBytes(path), padded(MaxIniFileBytes + 1)) << r.name;
        }
    }
}

TEST(PasswordStore, WaitsForAnotherProgramsChangeThenGivesUp)
{
    TestFolder folder;
    const QString path = folder.file(PasswordStoreName);
    ASSERT_TRUE(WriteFileBytes(path, kShippedStore));
    {
        // A change in another program that never ends.
        const OtherProgramLock stuck(path, F_WRLCK);
        ASSERT_TRUE(stuck.held());
        for (const bool change : {false, true}) {
            const auto start = std::chrono::steady_clock::now();
            if (change)
                EXPECT_THROW(ChangePassword(u"pianoforteblue"_s, u"nuova"_s, u"nuova"_s), PasswordStoreError);
            else
                EXPECT_THROW(ReadPasswordValue(), PasswordStoreError);
            const double waited = SecondsSince(start);
            EXPECT_GE(waited, 2.9) << "change " << change;
            EXPECT_LT(waited, 5.0) << "change " << change;
        }
    }
    {
        // Access windows reading at the same moment do not wait for each other.
        const OtherProgramLock reading(path, F_RDLCK);
        ASSERT_TRUE(reading.held());
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(ReadPasswordValue(), u"B771F1D1073779F0DB620EA2A875"_s);
        EXPECT_LT(SecondsSince(start), 1.0);
    }
    EXPECT_EQ(ReadFileBytes(path), kShippedStore);
}

TEST(PasswordStore, StoreReplacedWhileWaitingIsTheOneUsed)
{
    // Another program's change holds the store while this one waits for it,
    // renames its new store over it and lets go: what counts is the new store,
    // not the old file this program was waiting on.
    TestFolder folder;
    const QString path = folder.file(PasswordStoreName);
    const QByteArray replacement = StoreHolding(u"ALTRA"_s);
    struct Row
    {
        const char* name;
        std::function<bool()> call;
        QByteArray after;
    };
    const Row rows[] = {
        {"read", [] { return ReadPasswordValue() == TCrypt::Encripta(u"ALTRA"_s); }, replacement},
        {"change from the replaced password",
         [] {
             return ChangePassword(u"pianoforteblue"_s, u"nuova"_s, u"nuova"_s).result
                 == PasswordChange::OldPasswordWrong;
         },
         replacement},
        {"change from the new password",
         [] { return ChangePassword(u"altra"_s, u"nuova"_s, u"nuova"_s).result == PasswordChange::Changed; },
         StoreHolding(u"NUOVA"_s)},
    };
    for (const Row& r : rows) {
        ASSERT_TRUE(WriteFileBytes(path, kShippedStore));
        bool told = false;
        {
            const OtherProgramLock other(path, F_WRLCK, [&] {
                // Long enough for this program to open the old store and wait on it.
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                const QString next = path + u".nuovo"_s;
                if (!WriteFileBytes(next, replacement)
                    || ::rename(QFile::encodeName(next).constData(), QFile::encodeName(path).constData()) != 0)
                    _exit(1);
            });
            ASSERT_TRUE(other.held()) << r.name;
            told = r.call();
        }
        EXPECT_TRUE(told) << r.name;
        EXPECT_EQ(ReadFileBytes(path).toStdString(), r.after.toStdString()) << r.name;
    }
}

TEST(PasswordStore, RacingChangesEachSeeTheOther)
{
    // Two programs change the password at the same moment, many times over,
    // while a third reads it: each is told exactly what happened, as if one
    // had run after the other, and the reader only ever sees whole stores.
    // The value line comes last without a line end, so that a reader seeing a
    // rewrite in place half done would find a mix of the old and new values.
    struct Row
    {
        const char* name;
        bool inPlace;
        QString secondOld; // the first always changes VECCHIA to PRIMA
    };
    const Row rows[] = {
        {"same old password, store renamed", false, u"vecchia"_s},
        {"one after the other, store renamed", false, u"prima"_s},
        {"same old password, rewritten in place", true, u"vecchia"_s},
        {"one after the other, rewritten in place", true, u"prima"_s},
    };
    enum Told { Changed = 0, OldWrong = 1, Otherwise = 2, Threw = 3 };
    constexpr int kRounds = 200;
    const QByteArray start = StoreHolding(u"VECCHIA"_s, "");

    for (const Row& r : rows) {
        TestFolder folder;
        const QString path = folder.file(PasswordStoreName);
        ASSERT_TRUE(WriteFileBytes(path, start));
        std::optional<ReadOnlyFolder> readOnly;
        if (r.inPlace)
            readOnly.emplace(folder);
        int wrong = 0;
        std::string first;
        for (int round = 0; round < kRounds; ++round) {
            ASSERT_TRUE(WriteFileBytes(path, start));
            int go[2];
            ASSERT_EQ(pipe(go), 0);
            // Each waits at the pipe until the parent closes it, then runs.
            const auto startChild = [&](const std::function<int()>& body) {
                const pid_t pid = fork();
                if (pid == 0) {
                    ::close(go[1]);
                    alarm(30);
                    if (r.inPlace && !BecomeOrdinaryUser())
                        _exit(NoOrdinaryUser);
                    char end = 0;
                    const ssize_t ignored = read(go[0], &end, 1);
                    (void)ignored;
                    _exit(body() & 0xFF);
                }
                return pid;
            };
            const auto change = [](const QString& oldPassword, const QString& newPassword) {
                return [=] {
                    try {
                        const PasswordChange result = ChangePassword(oldPassword, newPassword, newPassword).result;
                        return result == PasswordChange::Changed ? int(Changed)
                             : result == PasswordChange::OldPasswordWrong ? int(OldWrong)
                                                                          : int(Otherwise);
                    } catch (const PasswordStoreError&) {
                        return int(Threw);
                    }
                };
            };
            const pid_t pids[] = {
                startChild(change(u"vecchia"_s, u"prima"_s)),
                startChild(change(r.secondOld, u"seconda"_s)),
                startChild([] {
                    for (int i = 0; i < 50; ++i) {
                        const QString seen = StoredPassword();
                        if (seen != u"VECCHIA"_s && seen != u"PRIMA"_s && seen != u"SECONDA"_s)
                            return 1;
                    }
                    return 0;
                }),
            };
            ::close(go[0]);
            ::close(go[1]);
            int rc[3] = {-1, -1, -1};
            for (int i = 0; i < 3; ++i) {
                int status = 0;
                if (pids[i] > 0 && waitpid(pids[i], &status, 0) == pids[i] && WIFEXITED(status))
                    rc[i] = WEXITSTATUS(status);
            }
            if (rc[0] == NoOrdinaryUser)
                GTEST_SKIP() << "cannot switch to an ordinary user";
            const QString stored = StoredPassword();
            const bool sameOld = r.secondOld == u"vecchia"_s;
            const bool consistent = sameOld
                ? (rc[0] == Changed && rc[1] == OldWrong && stored == u"PRIMA"_s)
                      || (rc[0] == OldWrong && rc[1] == Changed && stored == u"SECONDA"_s)
                : rc[0] == Changed
                      && ((rc[1] == Changed && stored == u"SECONDA"_s)
                          || (rc[1] == OldWrong && stored == u"PRIMA"_s));
            if ((!consistent || rc[2] != 0) && wrong++ == 0)
                first = "round " + std::to_string(round) + ": told " + std::to_string(rc[0]) + " and "
                      + std::to_string(rc[1]) + ", reader " + std::to_string(rc[2]) + ", stored "
                      + stored.toStdString();
        }
        EXPECT_EQ(wrong, 0) << r.name << "; first " << first;
    }
}

TEST(PasswordStore, PowerCutDuringAChangeLeavesExactlyOnePassword)
{
    // A change stopped at each of its steps, what was not yet synced lost as a
    // power cut loses it: the store reads, exactly one of the two passwords
    // opens it, the new one once the change could have been reported, and
    // the next change from that one goes through.
    struct Stop { SaveStep step; Leaves leaves; };
    struct Row
    {
        const char* name;
        bool inPlace;
        QString newPassword;
        std::vector<Stop> stops;
    };
    const std::vector<Stop> renamed = {{SaveStep::StoreCommitted, Leaves::Either},
                                       {SaveStep::StoreFolderSynced, Leaves::New}};
    const Row rows[] = {
        {"renamed, longer", false, kLonger, renamed},
        {"renamed, shorter", false, kShorter, renamed},
        {"in place, longer",
         true,
         kLonger,
         {{SaveStep::StoreBlanksWritten, Leaves::Old},
          {SaveStep::StoreBlanksSynced, Leaves::Old},
          {SaveStep::StoreWritten, Leaves::Either},
          {SaveStep::StoreSynced, Leaves::New}}},
        {"in place, shorter",
         true,
         kShorter,
         {{SaveStep::StoreWritten, Leaves::Either}, {SaveStep::StoreSynced, Leaves::New}}},
    };
    for (const Row& r : rows) {
        TestFolder folder;
        const QString path = folder.file(PasswordStoreName);
        for (const Stop& stop : r.stops) {
            bool leftOld = false;
            bool leftNew = false;
            for (unsigned seed = 0; seed < 8; ++seed) {
                SCOPED_TRACE(testing::Message() << r.name << ", step " << StepName(stop.step) << ", seed " << seed);
                ASSERT_TRUE(WriteFileBytes(path, kShippedStore));
                std::optional<ReadOnlyFolder> readOnly;
                if (r.inPlace)
                    readOnly.emplace(folder);
                const int result = ChangeInChild(r.inPlace, kOldPassword, r.newPassword, PowerCutAt(stop.step, seed));
                if (result == NoOrdinaryUser)
                    GTEST_SKIP() << "cannot switch to an ordinary user";
                ASSERT_EQ(result, kStopped);
                const QString opens = CheckOnePasswordOpens(kOldPassword, r.newPassword, stop.leaves);
                leftOld |= opens == kOldPassword;
                leftNew |= opens == r.newPassword;
                EXPECT_EQ(ChangeInChild(r.inPlace, opens, u"terza"_s), NotThrown);
                EXPECT_EQ(StoredPassword(), u"TERZA"_s);
            }
            // Otherwise the tearing never reached what it is there to test.
            if (stop.leaves == Leaves::Either) {
                EXPECT_TRUE(leftOld && leftNew) << r.name << ", step " << StepName(stop.step);
            }
        }
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{PasswordStoreName});
    }
}

TEST(PasswordStore, PowerCutWhileThePasswordIsPutBackLeavesExactlyOnePassword)
{
    // Another program that takes no lock writes to the new store as it is
    // about to be read back, so the change puts the old store back and is
    // not reported; that putting back is stopped at each of its steps by a
    // power cut, or runs to its end.
    struct Stop { SaveStep step; Leaves leaves; };
    struct Row
    {
        const char* name;
        bool inPlace;
        QString newPassword;
        SaveStep touchedAt; // the change's last step
        std::vector<Stop> stops;
        QByteArray putBack;
    };
    const auto padded = [](const QString& password) -> QByteArray {
        const QByteArray store = StoreHolding(CanonicalPassword(password));
        return kShippedStore + QByteArray(std::max<qsizetype>(0, store.size() - kShippedStore.size()), ' ');
    };
    const std::vector<Stop> sameLength = {{SaveStep::StoreWritten, Leaves::Either},
                                          {SaveStep::StoreSynced, Leaves::Old}};
    const QString tooLongInPlace(250, u'z');
    ASSERT_GT(StoreHolding(CanonicalPassword(tooLongInPlace)).size(), 512);
    const Row rows[] = {
        {"renamed, longer", false, kLonger, SaveStep::StoreFolderSynced, sameLength, padded(kLonger)},
        {"renamed, shorter",
         false,
         kShorter,
         SaveStep::StoreFolderSynced,
         {{SaveStep::StoreBlanksWritten, Leaves::New},
          {SaveStep::StoreBlanksSynced, Leaves::New},
          {SaveStep::StoreWritten, Leaves::Either},
          {SaveStep::StoreSynced, Leaves::Old}},
         kShippedStore},
        // Too long to be put back whole in place: it is renamed back.
        {"renamed, past one sector",
         false,
         tooLongInPlace,
         SaveStep::StoreFolderSynced,
         {{SaveStep::StoreCommitted, Leaves::Either}, {SaveStep::StoreFolderSynced, Leaves::Old}},
         kShippedStore},
        {"in place, longer", true, kLonger, SaveStep::StoreSynced, sameLength, padded(kLonger)},
        {"in place, shorter", true, kShorter, SaveStep::StoreSynced, sameLength, kShippedStore},
    };
    for (const Row& r : rows) {
        TestFolder folder;
        const QString path = folder.file(PasswordStoreName);
        const auto touchedThenCut = [&](std::optional<Stop> stop, unsigned seed) -> SaveStepHook {
            return [=, touched = false](SaveStep step, const Unsynced& unsynced) mutable {
                if (!touched) {
                    touched = step == r.touchedAt;
                    if (touched)
                        TouchLastByte(path);
                    return;
                }
                if (stop)
                    PowerCutAt(stop->step, seed)(step, unsynced);
            };
        };
        const auto run = [&](std::optional<Stop> stop, unsigned seed) {
            EXPECT_TRUE(WriteFileBytes(path, kShippedStore));
            std::optional<ReadOnlyFolder> readOnly;
            if (r.inPlace)
                readOnly.emplace(folder);
            return ChangeInChild(r.inPlace, kOldPassword, r.newPassword, touchedThenCut(stop, seed));
        };
        for (const Stop& stop : r.stops) {
            bool leftOld = false;
            bool leftNew = false;
            for (unsigned seed = 0; seed < 8; ++seed) {
                SCOPED_TRACE(testing::Message() << r.name << ", step " << StepName(stop.step) << ", seed " << seed);
                const int result = run(stop, seed);
                if (result == NoOrdinaryUser)
                    GTEST_SKIP() << "cannot switch to an ordinary user";
                ASSERT_EQ(result, kStopped);
                const QString opens = CheckOnePasswordOpens(kOldPassword, r.newPassword, stop.leaves);
                leftOld |= opens == kOldPassword;
                leftNew |= opens == r.newPassword;
            }
            if (stop.leaves == Leaves::Either) {
                EXPECT_TRUE(leftOld && leftNew) << r.name << ", step " << StepName(stop.step);
            }
        }
        EXPECT_EQ(run(std::nullopt, 0), Thrown) << r.name;
        EXPECT_EQ(ReadFileBytes(path), r.putBack) << r.name;
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{PasswordStoreName});
    }
}

TEST(PasswordStore, InPlaceTheStoreMustFitOneSector)
{
    // In place the whole store is written at once, which a power cut leaves
    // old or new only within one 512-byte sector. With the shipped layout (20
    // bytes around the value, 2 per character) that is 246 characters; lines
    // of its own leave the password less. Longer is refused with the write
    // error, the store unchanged. A store renamed into place has no such limit.
    const QByteArray commented = "; installato\r\n" + kShippedStore;
    struct Row { QByteArray before; qsizetype length; bool inPlace; bool stored; };
    const Row rows[] = {
        {kShippedStore, 246, true, true},
        {kShippedStore, 247, true, false},
        {commented, 239, true, true},
        {commented, 240, true, false},
        {kShippedStore, 255, false, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.length << " characters, in place " << r.inPlace);
        TestFolder folder;
        const QString path = folder.file(PasswordStoreName);
        ASSERT_TRUE(WriteFileBytes(path, r.before));
        const QString password(r.length, u'x');
        int result = 0;
        {
            std::optional<ReadOnlyFolder> readOnly;
            if (r.inPlace)
                readOnly.emplace(folder);
            result = ChangeInChild(r.inPlace, kOldPassword, password);
        }
        if (result == NoOrdinaryUser)
            GTEST_SKIP() << "cannot switch to an ordinary user";
        if (r.stored) {
            EXPECT_EQ(result, NotThrown);
            EXPECT_TRUE(Opens(password));
            if (r.inPlace) {
                EXPECT_EQ(QFileInfo(path).size(), 512);
            }
        } else {
            EXPECT_EQ(result, Thrown);
            EXPECT_EQ(ReadFileBytes(path), r.before);
        }
    }
}

TEST(PasswordStore, ChangeIsNotReportedUntilTheFolderIsSynced)
{
    // The folder takes new files but cannot be opened to be synced (writable,
    // not readable): the rename cannot be made sure of, so the change is not
    // reported and the old password is put back in the new file.
    TestFolder folder;
    const QString path = folder.file(PasswordStoreName);
    ASSERT_TRUE(WriteFileBytes(path, kShippedStore));
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther
                                                 | QFileDevice::WriteOther));
    const QByteArray dir = QFile::encodeName(folder.path());
    ASSERT_EQ(chmod(dir.constData(), 0333), 0);
    const int result = ChangeInChild(true, kOldPassword, kShorter);
    ASSERT_EQ(chmod(dir.constData(), 0700), 0);
    if (result == NoOrdinaryUser)
        GTEST_SKIP() << "cannot switch to an ordinary user";
    EXPECT_EQ(result, Thrown);
    EXPECT_TRUE(Opens(kOldPassword));
    EXPECT_EQ(ReadFileBytes(path), kShippedStore);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{PasswordStoreName});
}
