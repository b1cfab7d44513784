#pragma once

#include <gtest/gtest.h>

#include <QLocale>

// The program runs with Italian as the default locale, where Qt reads "1.234"
// as 1234 and writes 1234,5 as "1.234,5". The program's own number and date
// rules keep their fixed forms whatever the default is, so a suite that
// includes this header runs all its tables under that default, as in the
// program.
class ItalianDefaultLocale final : public ::testing::Environment
{
public:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy)); }
};

inline const ::testing::Environment* const kItalianDefaultLocale =
    ::testing::AddGlobalTestEnvironment(new ItalianDefaultLocale);
