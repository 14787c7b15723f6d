// SPDX-License-Identifier: MIT
// The locale-free number reader: its quick path (one exact multiplication or division) must give
// the same bits as the C library's correctly rounded strtold for every text, and its grammar
// must refuse what the window refuses.

#include "calc/decimal_text.h"
#include "calc/float_env.h"

#include <QString>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <random>
#include <string>
#include <vector>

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

// The C library's strtold, read in the "C" locale whatever the user's: glibc's with a locale of
// its own; on Windows MinGW's (its gdtoa code, not the system's), in the "C" locale a program
// starts in.
class TReferenceReader
{
public:
#ifdef _WIN32
    long double operator()(const char *Text) const
    {
        return std::strtold(Text, nullptr);
    }
#else
    TReferenceReader() : FC(newlocale(LC_ALL_MASK, "C", locale_t{})) {}
    ~TReferenceReader()
    {
        freelocale(FC);
    }
    TReferenceReader(const TReferenceReader &) = delete;
    TReferenceReader &operator=(const TReferenceReader &) = delete;
    long double operator()(const char *Text) const
    {
        return strtold_l(Text, nullptr, FC);
    }

private:
    locale_t FC;
#endif
};

// The digits of 5 * 5^16446: "0." + (16446 - their count) zeros + them is exactly 5 * 2^-16446,
// halfway between two and three times the smallest subnormal, with 11,496 significant digits.
std::string SmallestMidpointText()
{
    std::vector<std::uint32_t> Limbs{5}; // base 10^9, least significant first
    for (int I = 0; I < 16446; ++I)
    {
        std::uint64_t Carry = 0;
        for (std::uint32_t &Limb : Limbs)
        {
            const std::uint64_t Product = std::uint64_t{Limb} * 5 + Carry;
            Limb = static_cast<std::uint32_t>(Product % 1'000'000'000);
            Carry = Product / 1'000'000'000;
        }
        if (Carry != 0)
            Limbs.push_back(static_cast<std::uint32_t>(Carry));
    }
    std::string Digits = std::to_string(Limbs.back());
    for (auto Limb = Limbs.rbegin() + 1; Limb != Limbs.rend(); ++Limb)
    {
        const std::string Part = std::to_string(*Limb);
        Digits += std::string(9 - Part.size(), '0') + Part;
    }
    return "0." + std::string(16446 - Digits.size(), '0') + Digits;
}

// Texts longer than the digits that can decide the rounding are cut before they are read: the
// cut must round every one of them as the whole text does, on both sides of the longest
// midpoint there is, and with the digit that decides far past the cut.
TEST(ReadDecimal, LongTextsRoundAsTheirWholeDigits)
{
    LoadFloatingPointEnvironment();
    const TReferenceReader Strtold;
    const std::string Midpoint = SmallestMidpointText();
    std::string JustBelow = Midpoint;
    JustBelow.back() = static_cast<char>(JustBelow.back() - 1);
    const std::string Zeros(30000, '0');
    const std::string Nines(30000, '9');
    for (const std::string &Text :
         {Midpoint, Midpoint + Zeros, Midpoint + Zeros + "1", JustBelow + Nines,
          "-" + Midpoint + Zeros + "1", "1." + Zeros + "1", Zeros + "12345." + Zeros + "9",
          Midpoint + Zeros + "1e-5"})
    {
        long double Value = 0;
        ASSERT_TRUE(ReadDecimal(Text, Point, Value)) << Text.size() << " characters";
        EXPECT_TRUE(SameBits(Value, Strtold(Text.c_str())))
            << Text.size() << " characters, ending " << Text.substr(Text.size() - 12);
    }
    // Long digits with a long exponent, against the short text that rounds alike: MinGW's strtold
    // takes at most 19999 for an exponent and misreads these.
    const struct
    {
        std::string Long;
        const char *Short;
    } Alike[] = {{Nines + "e-30000", "1"}, {"00" + Nines + "e-34000", "1e-4000"}};
    for (const auto &Case : Alike)
    {
        long double Long = 0;
        long double Short = 0;
        ASSERT_TRUE(ReadDecimal(Case.Long, Point, Long)) << Case.Short;
        ASSERT_TRUE(ReadDecimal(Case.Short, Point, Short));
        EXPECT_TRUE(SameBits(Long, Short)) << Case.Short;
    }
    // The reading must tell these apart: ties to even go down, anything above goes up.
    long double Tie = 0;
    long double Above = 0;
    ASSERT_TRUE(ReadDecimal(Midpoint + Zeros, Point, Tie));
    ASSERT_TRUE(ReadDecimal(Midpoint + Zeros + "1", Point, Above));
    EXPECT_LT(Tie, Above);
}

TEST(ReadDecimal, AgreesWithStrtoldBitForBit)
{
    LoadFloatingPointEnvironment();
    const TReferenceReader Strtold;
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
        const long double Expected = Strtold(Text.c_str());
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
        EXPECT_TRUE(SameBits(Value, Strtold(Text))) << Text;
    }
}
#endif

// Digits grouped by three with a locale's space ('_' here, U+00A0 to the function) read as plain
// digits; any other grouping is left for the grammar to refuse.
TEST(UngroupedDigits, OnlyGroupsOfThreeInTheIntegerPart)
{
    const std::string Space = "\u00A0";
    // Built character by character: std::string::replace trips GCC 12's -Wrestrict false
    // positive at -O3.
    const auto Ungrouped = [&Space](std::string_view Text)
    {
        std::string Written;
        for (char C : Text)
            Written += C == '_' ? Space : std::string(1, C);
        const std::string Plain = UngroupedDigits(Written, Space);
        std::string Shown;
        for (std::size_t I = 0; I < Plain.size();)
            if (Plain.compare(I, Space.size(), Space) == 0)
            {
                Shown += '_';
                I += Space.size();
            }
            else
                Shown += Plain[I++];
        return Shown;
    };
    const struct
    {
        const char *Written;
        const char *Read;
    } Cases[] = {
        {"1_000", "1000"},
        {"12_345_678,5", "12345678,5"},
        {"\u22121_000.25", "\u22121000.25"},
        {"+999_999", "+999999"},
        {"1_000e3", "1000e3"},
        {"1000", "1000"},
        {"+_1_000", "+_1_000"},
        {"1_00", "1_00"},
        {"1000_000", "1000_000"},
        {"1__000", "1__000"},
        {"1_000_,5", "1_000_,5"},
        {"1,000_5", "1,000_5"},
        {"1.5e1_000", "1.5e1_000"},
        {"1_000_00", "1_000_00"},
    };
    for (const auto &Case : Cases)
        EXPECT_EQ(Ungrouped(Case.Written), Case.Read) << Case.Written;
    EXPECT_EQ(UngroupedDigits("1 000", ""), "1 000") << "without a group separator, nothing goes";
}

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
