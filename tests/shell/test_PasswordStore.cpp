#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "shell/Crypt.h"
#include "shell/IniFile.h"
#include "shell/PasswordStore.h"
#include "common/TextCase.h"
#include "support/FileBytes.h"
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
    EXPECT_THROW(WritePasswordValue(TCrypt::Encripta(u"NUOVA"_s)), PasswordStoreError);
    EXPECT_FALSE(QFile::exists(folder.file(PasswordStoreName)));
}

TEST(PasswordStore, ReadsAndWritesTheShippedStore)
{
    TestFolder folder;
    ASSERT_TRUE(WriteFileBytes(folder.file(PasswordStoreName), kShippedStore));
    EXPECT_EQ(ReadPasswordValue(), u"B771F1D1073779F0DB620EA2A875"_s);

    const QString value = TCrypt::Encripta(u"NUOVA"_s);
    WritePasswordValue(value);
    EXPECT_EQ(ReadFileBytes(folder.file(PasswordStoreName)), "[Accesso]\r\nValore=" + value.toLatin1() + "\r\n");
    EXPECT_EQ(ReadPasswordValue(), value);
}

TEST(PasswordStore, UnreadableStoreIsAnError)
{
    TestFolder folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir(PasswordStoreName));
    EXPECT_THROW(ReadPasswordValue(), PasswordStoreError);
    EXPECT_THROW(WritePasswordValue(u"0A"_s), PasswordStoreError);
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
        EXPECT_THROW(WritePasswordValue(TCrypt::Encripta(u"NUOVA PASSWORD"_s)), PasswordStoreError);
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
                WritePasswordValue(value);
                return int(NotThrown);
            } catch (const PasswordStoreError&) {
                return int(Thrown);
            }
        });
    }
    if (result == NoOrdinaryUser)
        GTEST_SKIP() << "cannot switch to an ordinary user";
    EXPECT_EQ(result, NotThrown);
    EXPECT_EQ(ReadFileBytes(path),
              "; installato\r\n[Accesso]\r\nValore=" + value.toLatin1() + "\r\n[Altro]\r\nX=1\r\n");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{PasswordStoreName});
    EXPECT_TRUE(Opens(u"nuova"_s));
}

TEST(PasswordStore, ShortWriteInPlaceKeepsTheOldPassword)
{
    // A full disk stops the in-place rewrite before its start, in its middle,
    // and after every old byte was already overwritten by the longer new store.
    TestFolder folder;
    const QString path = folder.file(PasswordStoreName);
    const QString newPassword = u"una nuova password lunga"_s;
    for (const rlim_t limit : {rlim_t(0), rlim_t(16), rlim_t(kShippedStore.size())}) {
        ASSERT_TRUE(WriteFileBytes(path, kShippedStore));
        int result = 0;
        {
            const ReadOnlyFolder readOnly(folder);
            result = RunInChild([&] {
                if (!BecomeOrdinaryUser())
                    return int(NoOrdinaryUser);
                const FileSizeLimit full(limit);
                try {
                    WritePasswordValue(TCrypt::Encripta(CanonicalPassword(newPassword)));
                    return int(NotThrown);
                } catch (const PasswordStoreError&) {
                    return int(Thrown);
                }
            });
        }
        if (result == NoOrdinaryUser)
            GTEST_SKIP() << "cannot switch to an ordinary user";
        EXPECT_EQ(result, Thrown) << "limit " << limit;
        EXPECT_EQ(ReadFileBytes(path), kShippedStore) << "limit " << limit;
        EXPECT_TRUE(Opens(u"pianoforteblue"_s)) << "limit " << limit;
        EXPECT_FALSE(Opens(newPassword)) << "limit " << limit;
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{PasswordStoreName});
    }
}
