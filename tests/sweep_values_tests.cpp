// SPDX-License-Identifier: MIT
// The values of a swept input, as the core reads them for every front end: why a text is refused,
// and the exact decimals a range steps through. ormiza-calc's tests check the words of each
// refusal; these check what the core hands a front end to word.

#include "calc/float_env.h"
#include "calc/sweep_values.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace
{

using TKind = TSweepRefusalKind;

TEST(SweepValues, RefusalsNameTheirKindAndTheTextsOfTheirMessage)
{
    // The environment start-up loads is put in force before each reading, so the singles read here
    // come from the same rounding the program uses.
    LoadFloatingPointEnvironment();
    struct
    {
        const char *Written;
        // True reads the text as from a locale whose decimal separator is a comma: there " 0,35 "
        // is refused as a decimal-comma number, while "0, 35" in the next test is still a list.
        bool DecimalCommaLocale;
        TKind Kind;
        // The offending piece exactly as written, blanks kept: "1, x " gives " x ", and a range's
        // bad part is cut at its colons.
        const char *Item;
        // A number the message quotes. For StepDoesNotDivide it is the last value the step
        // reaches: 20 + 25 × 7 = 195, and the next, 202, passes 200. For TooManyValues it is the
        // count, 100000001 for 1 to 100000001 by 1.
        const char *Detail;
    } const Cases[] = {
        {" \t", false, TKind::NoValue, "", ""},
        {"abc", false, TKind::NotANumber, "abc", ""},
        {"1, x ", false, TKind::NotANumber, " x ", ""},
        {"1:2:0x10", false, TKind::NotANumber, "0x10", ""},
        {" 1e-50 ", false, TKind::TooSmallForSingle, " 1e-50 ", ""},
        {"1:2:1e-50", false, TKind::TooSmallForSingle, "1e-50", ""},
        {"1e39", false, TKind::BeyondSingleRange, "1e39", ""},
        {"1: 1e2147483648:1", false, TKind::BeyondSingleRange, " 1e2147483648", ""},
        {" 0,35 ", true, TKind::DecimalCommaNumber, "", ""},
        {"1,2:3:1", false, TKind::ListAndRange, "", ""},
        {"0.35,", false, TKind::EmptyListItem, "", ""},
        {"1,,2", false, TKind::EmptyListItem, "", ""},
        {"20:200", false, TKind::NotThreeRangeParts, "", ""},
        {"1:2:3:4", false, TKind::NotThreeRangeParts, "", ""},
        {"1:1e30:1e-10", false, TKind::TooManyDigits, "", ""},
        {"1e-40:1:1", false, TKind::TooManyDigits, "", ""},
        {"20:200:0", false, TKind::ZeroStep, "", ""},
        {"20:200:-10", false, TKind::NegativeStep, "", ""},
        {"200:20:10", false, TKind::StopBelowStart, "", ""},
        {"20:200:7", false, TKind::StepDoesNotDivide, "", "195"},
        {"-1:0.05:0.3", false, TKind::StepDoesNotDivide, "", "-0.1"},
        {"1:100000001:1", false, TKind::TooManyValues, "", "100000001"},
        {"0:1:1e-30", false, TKind::TooManyValues, "", "1000000000000000000000000000001"},
    };
    for (const auto &Case : Cases)
    {
        SCOPED_TRACE(Case.Written);
        TSweepValues Values;
        // "7,8" is read first so that Values holds two values, and the check below can show that a
        // refusal neither clears them nor overwrites them in part.
        ASSERT_EQ(ReadSweepValues("7,8", Values).Kind, TKind::None);
        const TSweepRefusal Refusal =
            ReadSweepValues(Case.Written, Values, Case.DecimalCommaLocale);
        EXPECT_EQ(Refusal.Kind, Case.Kind);
        EXPECT_EQ(Refusal.Item, Case.Item);
        EXPECT_EQ(Refusal.Detail, Case.Detail);
        // A refused text leaves the values read before.
        EXPECT_EQ(Values.Count(), 2);
    }
}

TEST(SweepValues, AcceptedTextsGiveExactDecimalsAndTheirSingles)
{
    LoadFloatingPointEnvironment();
    struct
    {
        const char *Written;
        bool DecimalCommaLocale;
        // False only for a single plain number such as " 0.35 "; a range of one value (" 5 : 5 : 1
        // ") and any list count as swept.
        bool Swept;
        std::vector<const char *> Texts;
        std::vector<float> Singles;
    } const Cases[] = {
        // Stepped in binary, 0.1 + 0.1 + 0.1 is not the single nearest 0.3.
        {"0.1:0.3:0.1", false, true, {"0.1", "0.2", "0.3"}, {0.1f, 0.2f, 0.3f}},
        {"-0.5:0.5:0.25",
         false,
         true,
         {"-0.5", "-0.25", "0", "0.25", "0.5"},
         {-0.5f, -0.25f, 0.0f, 0.25f, 0.5f}},
        {"1e-7:3e-7:1e-7",
         false,
         true,
         {"0.0000001", "0.0000002", "0.0000003"},
         {1e-7f, 2e-7f, 3e-7f}},
        {"1e21:3e21:1e21", false, true, {"1e21", "2e21", "3e21"}, {1e21f, 2e21f, 3e21f}},
        {" 5 : 5 : 1 ", false, true, {"5"}, {5.0f}},
        // A list echoes each number without the blanks around it.
        {"50\n, 1.5e2 ", false, true, {"50", "1.5e2"}, {50.0f, 150.0f}},
        {"0, 35", true, true, {"0", "35"}, {0.0f, 35.0f}},
        {"0,35", false, true, {"0", "35"}, {0.0f, 35.0f}},
        {" 0.35 ", true, false, {"0.35"}, {0.35f}},
    };
    for (const auto &Case : Cases)
    {
        SCOPED_TRACE(Case.Written);
        TSweepValues Values;
        ASSERT_EQ(ReadSweepValues(Case.Written, Values, Case.DecimalCommaLocale).Kind, TKind::None);
        EXPECT_EQ(Values.Swept(), Case.Swept);
        ASSERT_EQ(Values.Count(), static_cast<std::int64_t>(Case.Texts.size()));
        for (std::size_t I = 0; I < Case.Texts.size(); ++I)
        {
            std::string Text;
            float Single = 0;
            // Value fills both outputs for index I; each text is the exact decimal start + I ×
            // step, so -0.5 + 2 × 0.25 is written "0", and the single is read from that text.
            Values.Value(static_cast<std::int64_t>(I), Text, Single);
            EXPECT_EQ(Text, Case.Texts[I]);
            // Bits are compared, not floats, so a -0 single where +0 is expected fails, which ==
            // would let pass.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(Single),
                      std::bit_cast<std::uint32_t>(Case.Singles[I]))
                << Text;
        }
    }
    // The largest range allowed, stepped at its far end without walking it.
    TSweepValues Long;
    ASSERT_EQ(ReadSweepValues("0:9.9999999:1e-7", Long).Kind, TKind::None);
    ASSERT_EQ(Long.Count(), MaxDesigns);
    std::string Text;
    float Single = 0;
    // The last index is MaxDesigns - 1 = 99999999, and 0 + 99999999 × 1e-7 = 9.9999999, reached
    // without stepping through the values before it.
    Long.Value(MaxDesigns - 1, Text, Single);
    EXPECT_EQ(Text, "9.9999999");
    EXPECT_EQ(Single, 9.9999999f);
}

} // namespace
