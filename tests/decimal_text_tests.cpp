// SPDX-License-Identifier: MIT
// The locale-free number reader: its quick path (one exact multiplication or division) must give
// the same bits as the C library's correctly rounded strtold for every text, and its grammar
// must refuse what the window refuses.

#include "calc/decimal_text.h"
#include "calc/float_env.h"

#include <QString>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <random>
#include <string>

namespace
{

constexpr TDecimalSeparator Point{".", true};

// strtold reads at the x87 unit's 64 bits only where long double is its format; elsewhere the
// golden number texts (tests/golden) pin what the reader gives.
#if ORMIZA_HAVE_X87
bool SameBits(long double A, long double B)
{
    return std::memcmp(&A, &B, 10) == 0;
}

TEST(ReadDecimal, AgreesWithStrtoldBitForBit)
{
    LoadFloatingPointEnvironment();
    const locale_t C = newlocale(LC_ALL_MASK, "C", locale_t{});
    std::mt19937_64 Random(12);
    for (int Case = 0; Case < 300000; ++Case)
    {
        std::string Text;
        if (Random() % 4 == 0)
            Text += Random() % 2 ? '-' : '+';
        const int IntegerDigits = static_cast<int>(Random() % 12);
        const int FractionDigits = static_cast<int>(Random() % 14);
        for (int I = 0; I < IntegerDigits; ++I)
            Text += static_cast<char>('0' + Random() % 10);
        if (FractionDigits > 0 || IntegerDigits == 0)
        {
            Text += '.';
            for (int I = 0; I < std::max(FractionDigits, 1); ++I)
                Text += static_cast<char>('0' + Random() % 10);
        }
        if (Random() % 2)
        {
            // Appended in two steps: "e" + std::to_string(...) trips GCC 12's -Wrestrict false
            // positive inside std::string at -O3.
            Text += 'e';
            Text += std::to_string(static_cast<int>(Random() % 80) - 40);
        }
        long double Value = 0;
        ASSERT_TRUE(ReadDecimal(Text, Point, Value)) << Text;
        const long double Expected = strtold_l(Text.c_str(), nullptr, C);
        ASSERT_TRUE(SameBits(Value, Expected)) << Text;
    }
    // Where the quick path ends: 19 and 20 digits, the largest exact power of ten and the next.
    for (const char *Text :
         {"9999999999999999999", "18446744073709551615", "99999999999999999999", "1e27", "1e28",
          "1e-27", "1e-28", "123456789012345678.9e-8", "0.0000000000000000000000000001234", "-0",
          "0e99999", "1e-99999", "12345678901234567890123456789e-10"})
    {
        long double Value = 0;
        ASSERT_TRUE(ReadDecimal(Text, Point, Value)) << Text;
        EXPECT_TRUE(SameBits(Value, strtold_l(Text, nullptr, C))) << Text;
    }
    freelocale(C);
}
#endif

TEST(ReadDecimal, Grammar)
{
    struct
    {
        const char *Text;
        bool Read;
        long double Value; // the decimal rounded to a 64-bit significand, whatever long double is
    } const Cases[] = {
        {"1.2", true, 0x9.99999999999999ap-3L},
        {"-0.015", true, -0xf.5c28f5c28f5c28fp-10L},
        {"5.", true, 5.0L},
        {".5", true, 0.5L},
        {"2e3", true, 2000.0L},
        {"2E-3", true, 0x8.3126e978d4fdf3bp-12L},
        {"+7", true, 7.0L},
        {"1e4933", false, 0},
        {"1e-5000", true, 0.0L},
        {"", false, 0},
        {".", false, 0},
        {"-", false, 0},
        {"1e", false, 0},
        {"e5", false, 0},
        {"1,5", false, 0},
        {"1 000", false, 0},
        {"inf", false, 0},
        {"nan", false, 0},
        {"0x10", false, 0},
        {"1.5.2", false, 0},
        {" 1", false, 0},
        {"1k", false, 0},
        {"--1", false, 0},
        {"1e+-2", false, 0},
    };
    for (const auto &Case : Cases)
    {
        long double Value = 0;
        EXPECT_EQ(ReadDecimal(Case.Text, Point, Value), Case.Read) << Case.Text;
        if (Case.Read)
        {
            EXPECT_EQ(Value, Case.Value) << Case.Text;
        }
    }
    long double Value = 0;
    EXPECT_TRUE(ReadDecimal("1,5", {",", false}, Value));
    EXPECT_EQ(Value, 1.5L);
    EXPECT_FALSE(ReadDecimal("1.5", {",", false}, Value));
}

// The scanner hands its parts to whoever needs the digits themselves (a range steps exactly in
// decimal), so they must be the digits written.
TEST(ScanDecimal, Parts)
{
    struct
    {
        const char *Text;
        bool Negative;
        const char *Integer;
        const char *Fraction;
        int Exponent;
        bool ExponentFits;
    } const Cases[] = {
        {"-012.50e-3", true, "012", "50", -3, true},
        {"+5.", false, "5", "", 0, true},
        {".25E+04", false, "", "25", 4, true},
        {"7e0000000000000000003", false, "7", "", 3, true},
        {"1e1234567", false, "1", "", 0, false},
    };
    for (const auto &Case : Cases)
    {
        TDecimalParts Parts;
        ASSERT_TRUE(ScanDecimal(Case.Text, Point, Parts)) << Case.Text;
        EXPECT_EQ(Parts.Negative, Case.Negative) << Case.Text;
        EXPECT_EQ(Parts.Integer, Case.Integer) << Case.Text;
        EXPECT_EQ(Parts.Fraction, Case.Fraction) << Case.Text;
        EXPECT_EQ(Parts.ExponentFits, Case.ExponentFits) << Case.Text;
        if (Case.ExponentFits)
        {
            EXPECT_EQ(Parts.Exponent, Case.Exponent) << Case.Text;
        }
    }
}

// Every program takes the same blanks around a number: exactly the characters Qt counts as
// spaces, checked here for every code point against Qt's own tables.
TEST(TrimBlanks, TakesExactlyTheSpacesQtKnows)
{
    for (char32_t Code = 0; Code <= 0x10FFFF; ++Code)
    {
        if (Code >= 0xD800 && Code <= 0xDFFF)
            continue;
        const QByteArray Blank = QStringView(QChar::fromUcs4(Code)).toUtf8();
        const std::string Text = Blank.toStdString() + "1" + Blank.toStdString();
        const std::string_view Trimmed = TrimBlanks(Text);
        ASSERT_EQ(Trimmed == "1", QChar::isSpace(Code)) << std::hex << static_cast<unsigned>(Code);
    }
    EXPECT_EQ(TrimBlanks(" \t\u00A0 1 2\r\n\u3000"), "1 2");
    EXPECT_EQ(TrimBlanks("\u2028"), "");
    EXPECT_EQ(TrimBlanks("\xC2"), "\xC2") << "a broken sequence is not a blank";
}

} // namespace
