// SPDX-License-Identifier: MIT
// Text <-> number in the locale the test process was started with. CTest runs this program in
// four: the C locale (decimal point), a Russian one (decimal comma, digits grouped with a
// non-breaking space), a German one (decimal comma, digits grouped with a point) and a French one
// (decimal comma, digits grouped with a narrow non-breaking space).

#include "tests/support/filter_table.h"

#include "calc/errors.h"
#include "calc/float_env.h"
#include "calc/single_rounding.h"
#include "platform/numeric_text.h"

#include <QLocale>
#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{

bool LocaleIs(const char *Language)
{
    const char *All = std::getenv("LC_ALL");
    return All != nullptr && std::strncmp(All, Language, 2) == 0;
}

// Russian, German and French write a decimal comma; German also groups digits with a point.
bool DecimalComma()
{
    return LocaleIs("ru") || LocaleIs("de") || LocaleIs("fr");
}

// Writes a C-locale number text with the user's separator.
QString Local(const char *Text)
{
    QString S = QString::fromUtf8(Text);
    if (DecimalComma())
        S.replace(QLatin1Char('.'), QLatin1Char(','));
    return S;
}

// A field's value as the Calculate command takes it.
float StrToSingle(const QString &S)
{
    return RoundToSingle(StrToFloat(S));
}

class NumericText : public ::testing::Test
{
protected:
    void SetUp() override { LoadFloatingPointEnvironment(); }
};

TEST_F(NumericText, SeparatorFollowsTheLocale)
{
    EXPECT_EQ(QLocale::system().decimalPoint(),
              DecimalComma() ? QStringLiteral(",") : QStringLiteral("."));
}

TEST_F(NumericText, AcceptedTexts)
{
    struct Case
    {
        const char *Text;  // '.' stands for the user's separator
        long double Value; // the decimal rounded to a 64-bit significand, whatever long double is
    };
    const Case Cases[] = {
        {"1.5", 1.5L},
        {"  1.5\t", 1.5L},
        {"+2", 2.0L},
        {"-0.25", -0.25L},
        {".5", 0.5L},
        {"5.", 5.0L},
        {"1e3", 1000.0L},
        {"1E-3", 0x8.3126e978d4fdf3bp-13L},
        {"1.5e+2", 150.0L},
        {"0", 0.0L},
        {"00012", 12.0L},
        {"0.1", 0xc.ccccccccccccccdp-7L},
        {"1e-5000", 0.0L},
        {"1e4000", 0xd.1ba8323fe558c61p+13284L},
        {"1.2", 0x9.99999999999999ap-3L},
        {"0.015", 0xf.5c28f5c28f5c28fp-10L},
        {"0.0002", 0xd.1b71758e219652cp-16L},
        {"3.5e38", 0x8.3a7c6269e6bd7d6p+125L},
    };
    for (const Case &C : Cases)
    {
        SCOPED_TRACE(C.Text);
        EXPECT_EQ(StrToFloat(Local(C.Text)), C.Value);
    }
    EXPECT_TRUE(std::signbit(StrToFloat(QStringLiteral("-0"))));
    // The point is accepted as well as the user's separator, unless it groups digits there.
    if (LocaleIs("de"))
        EXPECT_THROW(StrToFloat(QStringLiteral("1.000")), EConvertError);
    else
        EXPECT_EQ(StrToFloat(QStringLiteral("2.75")), 2.75L);
}

TEST_F(NumericText, RefusedTextsQuoteTheText)
{
    const char *Cases[] = {"",
                           " ",
                           "abc",
                           "1 000",
                           "1.5.2",
                           "inf",
                           "nan",
                           "0x10",
                           "1e",
                           "1e+",
                           "--1",
                           "+-1",
                           "12abc",
                           "4k7",
                           ".",
                           "e5",
                           "-",
                           "1e99999",
                           "1.5e3x",
                           "\xd9\xa1\xd9\xa2",
                           "\xef\xbc\x95",
                           "1\n2"};
    for (const char *Text : Cases)
    {
        SCOPED_TRACE(Text);
        const QString S = QString::fromUtf8(Text);
        try
        {
            StrToFloat(S);
            ADD_FAILURE() << "accepted";
        }
        catch (const EConvertError &E)
        {
            // Printable texts are quoted as typed; control characters are shown as replacements.
            const std::string Typed(Text);
            const bool Printable = std::all_of(Typed.begin(), Typed.end(),
                                               [](char C) { return C >= 0x20 && C < 0x7f; });
            if (Printable)
            {
                EXPECT_NE(std::string(E.what()).find(Typed), std::string::npos) << E.what();
            }
        }
    }
    // A group separator or the other locale's separator is refused, never read as something else.
    EXPECT_THROW(StrToFloat(DecimalComma() ? QStringLiteral("1,5,2") : QStringLiteral("1,5")),
                 EConvertError);
}

// How a refused text is quoted. The quote is isolated from the message only when it holds
// right-to-left characters, which could otherwise reorder the words around it (elsewhere the
// invisible marks would only be copied along with the message), and the Russian sentence reads
// left to right whatever it quotes, as a message box lays it out. Half a character shows as
// U+FFFD, like a control character; a whole one outside the basic plane shows as it is.
TEST_F(NumericText, HowRefusedTextsAreQuoted)
{
    const struct
    {
        const char16_t *Text;
        const char16_t *Shown; // nullptr: the text as it is
        bool Isolated;
    } Cases[] = {
        {u"abc", nullptr, false},
        {u"\u0434\u0432\u0430", nullptr, false},              // Cyrillic letters
        {u"12 \u20ac", nullptr, false},                       // a currency sign
        {u"\u05e9\u05dc\u05d5\u05dd", nullptr, true},         // Hebrew letters
        {u"1\u0628", nullptr, true},                          // an Arabic letter after a digit
        {u"\u0661\u0662", nullptr, true},                     // Arabic-Indic digits
        {u"\u0645\u0631\u062d\u0628\u0627 5", nullptr, true}, // begins right to left
        {u"5\xD800", u"5\uFFFD", false},                      // an unpaired high surrogate
        {u"\xDC00"
         u"5",
         u"\uFFFD5", false},                // an unpaired low surrogate
        {u"5\xD83D\xDE00", nullptr, false}, // a whole emoji
        {u"5\u0007", u"5\uFFFD", false},    // a control character
    };
    for (const auto &C : Cases)
    {
        const QString Text = QString::fromUtf16(C.Text);
        const QString Shown = C.Shown != nullptr ? QString::fromUtf16(C.Shown) : Text;
        SCOPED_TRACE(Text.toStdString());
        try
        {
            StrToFloat(Text);
            ADD_FAILURE() << "accepted";
        }
        catch (const EConvertError &E)
        {
            const QString Message = QString::fromUtf8(E.what());
            const QString Quote = C.Isolated ? QChar(0x2068) + Shown + QChar(0x2069) : Shown;
            EXPECT_TRUE(Message.contains(QChar(0x00AB) + Quote + QChar(0x00BB))) << E.what();
            EXPECT_EQ(Message.contains(QChar(0x2068)), C.Isolated) << E.what();
            EXPECT_EQ(Message.contains(QChar(0x2069)), C.Isolated) << E.what();
            const QTextDocument Laid(Message);
            EXPECT_EQ(Laid.firstBlock().textDirection(), Qt::LeftToRight) << E.what();
        }
    }
}

// Numbers as documents write them: the Unicode minus wherever a sign may stand, and digits grouped
// by three with the locale's own group separator where that is a kind of space, which nothing
// could misread. Whatever could be misread stays refused.
TEST_F(NumericText, PastedNumbers)
{
    const QString Group = QLocale::system().groupSeparator();
    const bool SpaceGroups = LocaleIs("ru") || LocaleIs("fr");
    struct Case
    {
        const char *Text; // '.' stands for the user's separator, '_' for the locale's group one
        long double Value;
        bool Grouped; // read only where the locale groups with a space
    };
    const Case Accepted[] = {
        {"\u22125", -5.0L, false},
        {"\u22120.25", -0.25L, false},
        {"1.5e\u22123", 0xc.49ba5e353f7ced9p-13L, false},      // 64 bits of 1.5e-3
        {"\u22121e\u22122", -0xa.3d70a3d70a3d70ap-10L, false}, // and of 1e-2
        {" \u22122 ", -2.0L, false},
        {"1_000", 1000.0L, true},
        {"12_345_678.5", 12345678.5L, true},
        {"\u22121_000.25", -1000.25L, true},
        {"+999_999", 999999.0L, true},
        {"1_000e3", 1e6L, true},
    };
    const char *Refused[] = {
        "5\u2212",    "1\u22122", "\u2212\u22125", "+\u22125",  "\u2212",
        "1.5\u22123", "+_1_000",  "1_00",          "1000_000",  "1_0000",
        "1__000",     "1_000_.5", "1.000_5",       "1.5e1_000", "1_000_00",
    };
    const auto Written = [&](const char *Text)
    {
        QString S = Local(Text);
        S.replace(QLatin1Char('_'), Group);
        return S;
    };
    for (const Case &C : Accepted)
    {
        SCOPED_TRACE(C.Text);
        if (C.Grouped && !SpaceGroups)
            EXPECT_THROW(StrToFloat(Written(C.Text)), EConvertError);
        else
            EXPECT_EQ(StrToFloat(Written(C.Text)), C.Value);
    }
    for (const char *Text : Refused)
    {
        SCOPED_TRACE(Text);
        EXPECT_THROW(StrToFloat(Written(Text)), EConvertError);
    }
    // Another kind of space is not the locale's group separator, and a refused text is quoted as
    // the user wrote it, minus sign and all.
    EXPECT_THROW(StrToFloat(QStringLiteral("1 000")), EConvertError);
    EXPECT_THROW(StrToFloat(QString::fromUtf8("1\u2009000")), EConvertError);
    try
    {
        StrToFloat(QString::fromUtf8("\u2212x"));
        ADD_FAILURE() << "accepted";
    }
    catch (const EConvertError &E)
    {
        EXPECT_NE(std::string(E.what()).find("\u2212x"), std::string::npos) << E.what();
    }
}

TEST_F(NumericText, LongTextsAreQuotedShortAndReadFast)
{
    const QString Digits(1'000'000, QLatin1Char('7'));
    EXPECT_THROW(StrToFloat(Digits), EConvertError); // beyond the extended range
    EXPECT_EQ(StrToFloat(Local("0.") + Digits), 0xc.71c71c71c71c71cp-4L); // 64 bits of 7/9
    try
    {
        StrToFloat(Digits + QLatin1Char('x'));
        FAIL();
    }
    catch (const EConvertError &E)
    {
        EXPECT_LT(std::strlen(E.what()), 200u);
    }
}

TEST_F(NumericText, FieldValueRoundsThroughTheExtendedFormat)
{
    // 1 + 2^-24 + 2^-60 lies just above the midpoint of two singles. Read into the 64-bit
    // significand it stays above and rounds up; read into a double it becomes the midpoint itself
    // and the tie goes down to 1.
    const char *Above =
        "1.000000059604644776317112360934357351077403565189852751791477203369140625";
    EXPECT_EQ(StrToSingle(Local(Above)), 1.00000011920928955078125f);
    EXPECT_EQ(static_cast<float>(std::strtod(Above, nullptr)), 1.0f);
    // 1 + 3 * 2^-24 - 2^-70 lies just below a midpoint; the 64-bit reading lands on the midpoint
    // and the tie goes to the even single above, where a direct reading would go below.
    const char *Below = "1.00000017881393432617187415296950284285573235495363086462020874023437500";
    EXPECT_EQ(StrToSingle(Local(Below)), 1.0000002384185791015625f);
}

TEST_F(NumericText, FieldValueRange)
{
    EXPECT_THROW(StrToSingle(Local("3.5e38")), EOverflow);
    EXPECT_THROW(StrToSingle(Local("-1e39")), EOverflow);
    EXPECT_EQ(StrToSingle(Local("3.4028235e38")), FLT_MAX);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(StrToSingle(Local("1e-46"))), 0u);
    EXPECT_EQ(StrToSingle(Local("1e-40")), 1e-40f);
    EXPECT_THROW(StrToSingle(QStringLiteral("x")), EConvertError);
}

TEST_F(NumericText, WorkedExampleTexts)
{
    for (const Support::TInputRow &Row : Support::Inputs)
        EXPECT_EQ(Support::Bits(StrToSingle(Local(Row.ExampleText))), Row.ExampleBits) << Row.Name;
    for (const Support::TResultRow &Row : Support::Results)
        EXPECT_EQ(FloatToStrF(Support::FromBits(Row.ExampleBits), ffFixed, 8, Row.Decimals),
                  Local(Row.ExampleText))
            << Row.Name;
}

TEST_F(NumericText, FixedFormatLimits)
{
    struct Case
    {
        long double Value;
        int Digits;
        const char *Text;
    };
    const Case Cases[] = {
        {1234567.891L, 2, "1234567.90"},    // eight significant digits, zeros beyond
        {0.333333343L, 10, "0.3333333400"}, // the same below one
        {12345678.4L, 1, "12345678.0"},
        {123456789.0L, 2, "1.2345679E+08"}, // integer part wider than the precision
        {3.40282347e38L, 1, "3.4028235E+38"},
        {-80.0000076L, 1, "-80.0"},
        {-0.001L, 2, "0.00"}, // no sign on a value shown as zero
        {1e-40L, 1, "0.0"},
        {0.0L, 0, "0"},
        {999999.996L, 2, "1000000.00"},
        {0.0821428522L, 2, "0.08"},
    };
    for (const Case &C : Cases)
        EXPECT_EQ(FloatToStrF(C.Value, ffFixed, 8, C.Digits), Local(C.Text)) << C.Text;
}

TEST_F(NumericText, PrintedValuesReadBack)
{
    // What the window prints with enough decimals reads back to the same single.
    const float Values[] = {80.0000076f, 0.788571417f, 1e-3f, 6.2831854f, -2.5f};
    for (float V : Values)
        EXPECT_EQ(StrToSingle(FloatToStrF(V, ffExponent, 9, 2)), V);
}

} // namespace
