#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include "common/Services.h"
#include "shell/OpenTargets.h"
#include "shell/TMisc.h"
#include "support/FakeServices.h"
#include "support/TestFolder.h"

using namespace Qt::Literals::StringLiterals;

namespace {

std::string s(const QString& text) { return text.toStdString(); }

// The desktop's opener replaced, for one test, by what `script` does, found
// on PATH as xdg-open is (no script: no xdg-open on PATH at all). The real
// opener runs; messages are the fakes'.
class OpenerOnPath : public ::testing::Test
{
protected:
    void useOpener(const QByteArray& script)
    {
        if (!script.isEmpty()) {
            QFile opener(folder.file(u"xdg-open"_s));
            ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
            opener.write("#!/bin/sh\nPATH=/usr/bin:/bin\n" + script);
            opener.close();
            opener.setPermissions(opener.permissions() | QFile::ExeOwner);
        }
        qputenv("PATH", folder.path().toLocal8Bit());
        installServices({&fakes.messages, nullptr, nullptr, nullptr, nullptr});
    }

    void TearDown() override
    {
        qputenv("PATH", m_path);
        restoreRealServices();
    }

    // What the opener wrote into `name`, once it has written it.
    QString written(const QString& name) const
    {
        QFile file(folder.file(name));
        for (QDeadlineTimer deadline(10000); !deadline.hasExpired(); QThread::msleep(20)) {
            if (file.exists() && file.size() > 0 && file.open(QIODevice::ReadOnly))
                return QString::fromUtf8(file.readAll());
        }
        return u"<nothing written>"_s;
    }

    FakeServices fakes;
    TestFolder folder;

private:
    const QByteArray m_path = qgetenv("PATH");
};

} // namespace

// Targets go to the desktop as they are: no quotation marks, no
// percent-encoding, blanks kept.
TEST(OpenTargets, ExactTargets)
{
    EXPECT_EQ(s(SupportMailLink()),
              "mailto:assistenza@example.com?subject=Software Quirendola&body=Salve, desidererei avere "
              "le seguenti informazioni sul software in oggetto:");
    EXPECT_EQ(s(MakerWebAddress), "https://www.example.com");
}

TEST(OpenTargets, ManualBesideTheProgram)
{
    TestFolder folder;
    EXPECT_EQ(s(ManualPath()), s(folder.file(u"Guida.pdf"_s)));
}

// Only a leading '-' is changed, and only so far that the opener reads a file
// of that name instead of an option.
TEST(OpenTargets, NothingReachesTheOpenerAsAnOption)
{
    struct Row { QString target; QString argument; };
    const Row rows[] = {
        {u"-x.pdf"_s, u"./-x.pdf"_s},
        {u"--help"_s, u"./--help"_s},
        {u"--manual"_s, u"./--manual"_s},
        {u"-"_s, u"./-"_s},
        {u"- spazio.doc"_s, u"./- spazio.doc"_s},
        {u"/tmp/-x.pdf"_s, u"/tmp/-x.pdf"_s},
        {u"doc/-x.pdf"_s, u"doc/-x.pdf"_s},
        {u" -x.pdf"_s, u" -x.pdf"_s},
        {u"mailto:a@example.com"_s, u"mailto:a@example.com"_s},
        {u"https://www.example.com"_s, u"https://www.example.com"_s},
        {QString(), QString()},
    };
    for (const Row& r : rows)
        EXPECT_EQ(s(OpenerArgument(r.target)), s(r.argument)) << s(r.target);
}

// The real opener, started on a target that looks like an option: one
// argument, the file's name made safe, and no shell on the way (the quote
// and $(...) arrive as they are).
TEST_F(OpenerOnPath, GetsOneArgumentThatCannotBeAnOption)
{
    useOpener("printf '%s\\n' \"$#\" \"$@\" > \"$(dirname \"$0\")/args.part\"\n"
              "mv \"$(dirname \"$0\")/args.part\" \"$(dirname \"$0\")/args\"\n");
    TMisc::Open(u"--dry-run \"$(touch x)\".pdf"_s);
    EXPECT_EQ(s(written(u"args"_s)), "1\n./--dry-run \"$(touch x)\".pdf\n");
    EXPECT_TRUE(fakes.messages.shown.isEmpty());
}

TEST_F(OpenerOnPath, MissingOpenerIsReported)
{
    useOpener(QByteArray());
    TMisc::Open(u"/tmp/lettera.pdf"_s);
    ASSERT_EQ(fakes.messages.shown.size(), 1);
    EXPECT_EQ(fakes.messages.shown[0].kind, MessageKind::Warning);
    EXPECT_EQ(s(fakes.messages.shown[0].text), s(msgOpenerMancante));
}

// An opener that starts and then fails (no such file, no application) is
// the desktop's business: the program says nothing.
TEST_F(OpenerOnPath, OpenerThatStartsAndFailsIsSilent)
{
    useOpener("echo ran > \"$(dirname \"$0\")/ran\"\nexit 4\n");
    TMisc::Open(u"/non/esiste.pdf"_s);
    EXPECT_EQ(s(written(u"ran"_s)), "ran\n");
    EXPECT_TRUE(fakes.messages.shown.isEmpty());
}
