/*
 * Google Test cases for TCrypt, whose Encripta turns a text into upper-case hex with two digits
 * per character, and whose Desencripta reverses it. The tests check known pairs both ways, round
 * trips at every length up to 255, the lenient reading of stored hex, and ConversionError on any
 * non-hex pair. The last test reads the shipped store through IniFile and unscrambles its
 * Accesso/Valore value.
 */
#include <random>

#include <gtest/gtest.h>

#include "shell/Crypt.h"
#include "shell/IniFile.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The value the shipped store holds, paired with its plain text in the known-values test.
const QString kShipped = u"B771F1D1073779F0DB620EA2A875"_s;

// True for an empty text; only 0-9 and A-F pass, so lower-case digits fail.
bool isUpperHex(const QString& text)
{
    for (QChar c : text) {
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F')))
            return false;
    }
    return true;
}

} // namespace

TEST(Crypt, KnownValuesBothWays)
{
    struct Row { QString plain; QString hex; };
    const Row rows[] = {
        {u""_s, u""_s},
        {u"PIANOFORTEBLUE"_s, kShipped},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(TCrypt::Encripta(r.plain), r.hex) << r.plain.toStdString();
        EXPECT_EQ(TCrypt::Desencripta(r.hex), r.plain) << r.hex.toStdString();
    }
}

TEST(Crypt, RoundTripWithinLimits)
{
    // Every length from 0 to 255 with characters across U+0000-U+00FF, the
    // extremes included.
    std::mt19937 random(20240615);
    std::uniform_int_distribution<int> code(0, 255);
    for (int n = 0; n <= 255; ++n) {
        QString plain;
        for (int i = 0; i < n; ++i)
            plain += QChar(static_cast<char16_t>(i % 17 == 0 ? (i % 2 ? 0xFF : 0x00) : code(random)));
        const QString hex = TCrypt::Encripta(plain);
        // Two digits per character, so length 0 gives an empty text.
        ASSERT_EQ(hex.size(), 2 * n);
        ASSERT_TRUE(isUpperHex(hex)) << hex.toStdString();
        ASSERT_EQ(TCrypt::Desencripta(hex), plain) << "length " << n;
    }
}

TEST(Crypt, ReadsWhatAStoreMayHold)
{
    struct Row { QString hex; QString plain; };
    const Row rows[] = {
        {kShipped.toLower(), u"PIANOFORTEBLUE"_s},       // lower-case digits
        {u"b771F1d1073779f0DB620Ea2A875"_s, u"PIANOFORTEBLUE"_s},
        {kShipped + u"7"_s, u"PIANOFORTEBLUE"_s},        // odd final digit ignored
        {u"B"_s, u""_s},
    };
    // Whole pairs are read in either case, and a lone final digit is dropped, so "B" alone gives
    // an empty text.
    for (const Row& r : rows)
        EXPECT_EQ(TCrypt::Desencripta(r.hex), r.plain) << r.hex.toStdString();
}

TEST(Crypt, NonHexPairFails)
{
    // Any pair holding a non-hex character throws, blanks and a non-ASCII letter included, even
    // after valid pairs as in B7G1.
    const QString rows[] = {u"G1"_s, u" 1"_s, u"1 "_s, u"B7G1"_s, u"B771F1D1073779F0DB620EA2A8-5"_s,
                            u"B7\u00C11"_s};
    for (const QString& hex : rows)
        EXPECT_THROW(TCrypt::Desencripta(hex), ConversionError) << hex.toStdString();
}

TEST(Crypt, ShippedStoreHoldsTheFirstAccessPassword)
{
    const IniFile store(QStringLiteral(QUIRENDOLA_SOURCE_DIR "/data/unins000.dll"));
    ASSERT_TRUE(store.existed());
    EXPECT_EQ(TCrypt::Desencripta(store.readString(u"Accesso"_s, u"Valore"_s, QString())),
              u"PIANOFORTEBLUE"_s);
}
