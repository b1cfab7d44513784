/*
 * Checks the register's help title and that its text is exactly ten non-empty, single-line
 * paragraphs joined by a double CRLF, with no blanks around any of them.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "register/RegisterHelp.h"

using namespace Qt::Literals::StringLiterals;

TEST(RegisterHelp, TenParagraphsSeparatedByOneEmptyLine)
{
    EXPECT_EQ(RegisterHelpTitle, u"Applicazione Registrazione lavori."_s);
    const QString text = RegisterHelpText();
    const QStringList paragraphs = text.split(u"\r\n\r\n"_s);
    // Three breaks in a row would leave an empty piece, which the isEmpty check below catches.
    ASSERT_EQ(paragraphs.size(), 10);
    for (const QString& p : paragraphs) {
        EXPECT_FALSE(p.isEmpty());
        // No stray breaks: every paragraph is one line, with no blank around it.
        EXPECT_FALSE(p.contains(u'\r') || p.contains(u'\n')) << p.toStdString();
        EXPECT_EQ(p, p.trimmed()) << p.toStdString();
    }
    EXPECT_TRUE(paragraphs.first().startsWith(u"Quirendola "_s));
    EXPECT_TRUE(paragraphs.at(8).contains(u"\"Lavoro incompleto\""_s));
}
