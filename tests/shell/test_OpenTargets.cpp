#include <gtest/gtest.h>

#include "shell/OpenTargets.h"
#include "support/TestFolder.h"

using namespace Qt::Literals::StringLiterals;

namespace {

std::string s(const QString& text) { return text.toStdString(); }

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
