#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include "shell/HelpTexts.h"

using namespace Qt::Literals::StringLiterals;

// The manual the build put beside the program, read back as text: every help
// paragraph is in it, under its chapter's title.
TEST(Manual, HoldsEveryHelpText)
{
    const QString path = QStringLiteral(QUIRENDOLA_MANUAL);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    EXPECT_TRUE(file.read(5) == "%PDF-");

    QProcess pdftotext;
    pdftotext.start(u"pdftotext"_s, {u"-enc"_s, u"UTF-8"_s, path, u"-"_s});
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    ASSERT_EQ(pdftotext.exitCode(), 0);
    QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    // Page numbers stand alone on their lines; ligatures come out as one
    // character; line breaks and justified blanks are just blanks.
    text.remove(QRegularExpression(u"(^|\\n)\\d+\\n"_s));
    text.replace(QChar(0xFB00), u"ff"_s).replace(QChar(0xFB01), u"fi"_s).replace(QChar(0xFB02), u"fl"_s);
    text.replace(QChar(0xFB03), u"ffi"_s).replace(QChar(0xFB04), u"ffl"_s).replace(u'\f', u' ');
    text = text.simplified();

    for (HelpTopic topic : {HelpTopic::Overview, HelpTopic::WorkerCard, HelpTopic::WorkerExport,
                            HelpTopic::Register, HelpTopic::RegisterExport, HelpTopic::PayMenu,
                            HelpTopic::PaySummary, HelpTopic::PayCharts}) {
        for (const QString& paragraph : Help(topic).paragraphs)
            EXPECT_TRUE(text.contains(paragraph.simplified())) << paragraph.toStdString();
    }
    for (HelpTopic topic : ManualTopics())
        EXPECT_TRUE(text.contains(Help(topic).title)) << Help(topic).title.toStdString();
}
