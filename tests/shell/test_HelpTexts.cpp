#include <gtest/gtest.h>

#include <QSet>
#include <QStringList>

#include "shell/HelpTexts.h"

using namespace Qt::Literals::StringLiterals;

namespace {

std::string s(const QString& text) { return text.toStdString(); }

const QStringList& P(HelpTopic topic) { return Help(topic).paragraphs; }

} // namespace

// Each window's help: its title and how many paragraphs it has.
TEST(HelpTexts, TitlesAndParagraphCounts)
{
    struct Row { HelpTopic topic; QString title; qsizetype paragraphs; };
    const Row rows[] = {
        {HelpTopic::Overview, u"Uno sguardo a Quirendola."_s, 32},
        {HelpTopic::WorkerCard, u"Applicazione Anagrafica lavoratori."_s, 8},
        {HelpTopic::WorkerExport, u"Esportazione archivio lavoratori in Microsoft Excel."_s, 3},
        {HelpTopic::Register, u"Applicazione Registrazione lavori."_s, 10},
        {HelpTopic::RegisterExport, u"Esportazione registro lavori in Microsoft Excel."_s, 3},
        {HelpTopic::PayMenu, u"Riepilogo compensi e statistiche rimunerazioni mensili."_s, 7},
        {HelpTopic::PaySummary, u"Applicazione Riepilogo compensi."_s, 2},
        {HelpTopic::PayCharts, u"Grafici statistici rimunerazioni mensili."_s, 4},
    };
    for (const Row& r : rows) {
        const HelpEntry& help = Help(r.topic);
        EXPECT_EQ(s(help.title), s(r.title));
        ASSERT_EQ(help.paragraphs.size(), r.paragraphs) << s(r.title);
        for (const QString& p : help.paragraphs) {
            // Every paragraph is one line with no blank around it: the help
            // window's empty lines come from the joining alone.
            EXPECT_FALSE(p.isEmpty()) << s(r.title);
            EXPECT_FALSE(p.contains(u'\r') || p.contains(u'\n')) << s(p);
            EXPECT_EQ(s(p), s(p.trimmed()));
        }
        const QString text = HelpText(r.topic);
        EXPECT_EQ(text.split(u"\r\n\r\n"_s), help.paragraphs) << s(r.title);
        EXPECT_FALSE(text.startsWith(u'\r') || text.endsWith(u'\n')) << s(r.title);
    }
    EXPECT_EQ(s(HelpText(QStringList{u"a"_s, u"b"_s, u"c"_s})), "a\r\n\r\nb\r\n\r\nc");
    EXPECT_EQ(s(HelpText(QStringList{u"solo"_s})), "solo");
}

// Where helps tell the same thing they use the very same words.
TEST(HelpTexts, SharedParagraphsAreIdentical)
{
    const QStringList& overview = P(HelpTopic::Overview);
    EXPECT_EQ(P(HelpTopic::WorkerCard), overview.mid(12, 8));
    EXPECT_EQ(P(HelpTopic::PayMenu), overview.mid(20, 7));
    EXPECT_EQ(P(HelpTopic::PaySummary), P(HelpTopic::PayMenu).mid(1, 2));
    EXPECT_EQ(P(HelpTopic::PayCharts), P(HelpTopic::PayMenu).mid(3, 4));

    // The register help is overview paragraphs 2 to 10 and 12, save the
    // opening words of its first and fourth paragraphs.
    const QStringList& reg = P(HelpTopic::Register);
    const QStringList told = overview.mid(1, 9) << overview.at(11);
    ASSERT_EQ(told.size(), reg.size());
    for (qsizetype i = 0; i < reg.size(); ++i) {
        if (i == 0) {
            EXPECT_EQ(s(reg.at(0).mid(10)), s(told.at(0).mid(35)));
            EXPECT_TRUE(reg.at(0).startsWith(u"Quirendola "_s));
            EXPECT_TRUE(told.at(0).startsWith(u"L'applicazione Registrazione lavori "_s));
        } else if (i == 3) {
            EXPECT_EQ(s(reg.at(3).mid(21)), s(told.at(3).mid(21)));
            EXPECT_TRUE(reg.at(3).startsWith(u"I dati del dipendente "_s));
            EXPECT_TRUE(told.at(3).startsWith(u"I dati del lavoratore "_s));
        } else {
            EXPECT_EQ(s(reg.at(i)), s(told.at(i))) << i;
        }
    }

    // The two exports differ only in what they write.
    const QStringList& workers = P(HelpTopic::WorkerExport);
    const QStringList& works = P(HelpTopic::RegisterExport);
    EXPECT_EQ(works.mid(1), workers.mid(1));
    EXPECT_NE(works.at(0), workers.at(0));
}

TEST(HelpTexts, QuotedNamesAndThePassword)
{
    EXPECT_TRUE(P(HelpTopic::Register).at(8).contains(u"\"Lavoro incompleto\""_s));
    EXPECT_TRUE(P(HelpTopic::PayMenu).at(6).contains(u"\"Stampa grafico\""_s));
    EXPECT_TRUE(P(HelpTopic::PayMenu).at(1).contains(u"\"Riepilogo compensi\""_s));
    // The first access password, between quotation marks, to be typed without them.
    EXPECT_TRUE(P(HelpTopic::Overview).at(29).contains(u"\"pianoforteblue\""_s));
}

// The manual holds every help paragraph, and none of its chapters twice.
TEST(HelpTexts, ManualCoversEveryHelpOnce)
{
    QStringList manual;
    QSet<QString> titles;
    for (HelpTopic topic : ManualTopics()) {
        manual << P(topic);
        titles.insert(Help(topic).title);
    }
    EXPECT_EQ(titles.size(), ManualTopics().size());
    for (HelpTopic topic : {HelpTopic::Overview, HelpTopic::WorkerCard, HelpTopic::WorkerExport,
                            HelpTopic::Register, HelpTopic::RegisterExport, HelpTopic::PayMenu,
                            HelpTopic::PaySummary, HelpTopic::PayCharts})
        for (const QString& p : P(topic))
            EXPECT_TRUE(manual.contains(p)) << s(p);
    EXPECT_EQ(s(ManualFileName), "Guida.pdf");
}
