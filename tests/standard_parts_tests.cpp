// SPDX-License-Identifier: MIT
// Standard parts: the IEC 60063 tables, the nearest value in ratio decided exactly even next to
// the geometric mean of two neighbours, and steps 11 and 12 redone with the standard parts.

#include "calc/float_env.h"
#include "calc/standard_parts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

// Every value of a series in the decade [1, 10): each is the nearest value to itself, and every
// value has three significant digits at most, so the 900 decimals 1.00 ... 9.99 meet them all.
std::vector<float> Decade(TSeries Series)
{
    std::vector<float> Values;
    for (int N = 100; N < 1000; ++N)
    {
        const float S = NearestStandard(static_cast<float>(N / 100.0), Series);
        if (S < 10.0f && (Values.empty() || Values.back() != S))
            Values.push_back(S);
    }
    return Values;
}

TEST(StandardParts, SeriesHaveTheirSizeAndTheRoundedPowers)
{
    LoadFloatingPointEnvironment();
    const struct
    {
        TSeries Series;
        int Count;
    } Cases[] = {{TSeries::E6, 6},   {TSeries::E12, 12}, {TSeries::E24, 24},
                 {TSeries::E48, 48}, {TSeries::E96, 96}, {TSeries::E192, 192}};
    for (const auto &Case : Cases)
    {
        const std::vector<float> Values = Decade(Case.Series);
        ASSERT_EQ(static_cast<int>(Values.size()), Case.Count) << SeriesName(Case.Series);
        if (Case.Count < 48)
            continue; // E6 to E24 keep their historical values
        for (int I = 0; I < Case.Count; ++I)
        {
            // Three digits of 10^(i/n), except 9.20 in E192 where the rounding gives 9.19.
            double Expected = std::round(100 * std::pow(10.0, double(I) / Case.Count)) / 100;
            if (Case.Series == TSeries::E192 && I == 185)
                Expected = 9.20;
            EXPECT_EQ(Values[static_cast<std::size_t>(I)], static_cast<float>(Expected))
                << SeriesName(Case.Series) << " value " << I;
        }
    }
    const std::vector<float> E24 = Decade(TSeries::E24);
    EXPECT_EQ(E24[11], 3.0f);
    EXPECT_EQ(E24[16], 4.7f);
    EXPECT_EQ(E24[23], 9.1f);
}

TEST(StandardParts, NearestInRatioAcrossDecades)
{
    LoadFloatingPointEnvironment();
    const struct
    {
        float Value;
        TSeries Series;
        float Expected;
    } Cases[] = {
        {0.7885714f, TSeries::E24, 0.82f}, // the worked example's Rb, kOhm
        {322.9231f, TSeries::E24, 330.0f}, // and its Cb, uF
        {0.7885714f, TSeries::E6, 0.68f},  // 1.16 times 0.68 against 1.27 below 1.0
        {9.0f, TSeries::E6, 10.0f},        // into the next decade
        {8.5f, TSeries::E12, 8.2f},        {1e-40f, TSeries::E12, 1e-40f}, // a denormal single
        {3.4e38f, TSeries::E6, 3.3e38f},   {-322.9231f, TSeries::E24, -330.0f},
        {1.0f, TSeries::E192, 1.0f},
    };
    for (const auto &Case : Cases)
        EXPECT_EQ(NearestStandard(Case.Value, Case.Series), Case.Expected)
            << Case.Value << " in " << SeriesName(Case.Series);
    // Above the geometric mean of 3.32e38 and 3.48e38, and 3.48e38 is beyond the largest single.
    EXPECT_THROW(NearestStandard(3.4028e38f, TSeries::E48), EOverflow);
}

TEST(StandardParts, TieBreakIsExactNextToTheGeometricMean)
{
    LoadFloatingPointEnvironment();
    // sqrt(1.0 * 1.1) and sqrt(8.2 * 10) are irrational: the singles either side of them must
    // go to the neighbour on their side.
    for (const auto &[Low, High, Series] :
         {std::tuple{1.0, 1.1, TSeries::E24}, std::tuple{8.2, 10.0, TSeries::E12},
          std::tuple{1.0, 1.5, TSeries::E6}})
    {
        const float Mean = static_cast<float>(std::sqrt(Low * High));
        const float Below = std::sqrt(Low * High) > Mean ? Mean : std::nextafter(Mean, 0.0f);
        const float Above = std::nextafter(Below, 100.0f);
        EXPECT_EQ(NearestStandard(Below, Series), static_cast<float>(Low));
        EXPECT_EQ(NearestStandard(Above, Series), static_cast<float>(High));
    }
}

TEST(StandardParts, StepsElevenAndTwelveWithTheStandardParts)
{
    LoadFloatingPointEnvironment();
    const TFilterInputs In{1.2f, 0.015f, 2.2f, 45, 9, 0.35f, 100, 60, 0.8f, 125, 70, 0.0002f};
    const TFilterResults R = CalculateFilter(In);
    // With the sized parts the two steps give what CalculateFilter stored.
    const TAchievedFilter Same = CalculateAchieved(In, R, R.RbKilo, R.CbMicro);
    EXPECT_EQ(Same.Qcalc, R.Qcalc);
    EXPECT_EQ(Same.Rout, R.Rout);
    const TStandardParts Parts = CalculateStandardParts(In, R, TSeries::E24);
    EXPECT_EQ(Parts.RbStandard, 0.82f);
    EXPECT_EQ(Parts.CbStandard, 330.0f);
    // The formulas in double: close, though not the bits, which the extended steps decide.
    const double A = R.H11e * double(In.H22e) / (1 + double(In.H21e));
    const double W = 6.2831854 * In.Fp * 0.82 * 330.0;
    const double Q = (double(In.Uo) / R.Uin) / std::sqrt(A * A + 1e6 / (W * W));
    EXPECT_NEAR(Parts.QcalcStandard, Q, Q * 1e-6);
    EXPECT_EQ(Parts.QcalcStandard, 123.358154f);
    EXPECT_EQ(Parts.RoutStandard, 0.8040281f);
}

} // namespace
