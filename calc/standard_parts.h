// SPDX-License-Identifier: MIT
#pragma once

// Standard values for the base resistor and capacitor: the nearest value of an IEC 60063 series,
// and what the filter achieves when it is built with those two parts.

#include "calc/filter_calculation.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

enum class TSeries
{
    E6,
    E12,
    E24,
    E48,
    E96,
    E192
};

// Every series, the coarsest first.
inline constexpr std::array<TSeries, 6> AllSeries{TSeries::E6,  TSeries::E12, TSeries::E24,
                                                  TSeries::E48, TSeries::E96, TSeries::E192};

// "E6" ... "E192". In the header, so that a program that writes pages or scripts at build time
// can name the series without the arithmetic behind them.
constexpr std::string_view SeriesName(TSeries Series)
{
    constexpr std::array<std::string_view, 6> Names{"E6", "E12", "E24", "E48", "E96", "E192"};
    return Names[static_cast<std::size_t>(Series)];
}

// The series named Name; nothing for any other text.
constexpr std::optional<TSeries> SeriesFromName(std::string_view Name)
{
    for (const TSeries Series : AllSeries)
        if (SeriesName(Series) == Name)
            return Series;
    return std::nullopt;
}

// The value of the series nearest to Value in ratio, in any decade: the one with the smallest
// max(Value / s, s / Value); a tie goes to the larger. A negative value takes the sign of its
// magnitude's nearest value. The standard value, a decimal such as 0.82, becomes a single the
// way a typed number does (correctly rounded to the 64-bit significand, then to single); one
// beyond the single range raises EOverflow. Value must be finite and not zero.
float NearestStandard(float Value, TSeries Series);

struct TStandardParts
{
    float RbStandard;    // nearest standard base resistor, kOhm
    float CbStandard;    // nearest standard base capacitor, uF
    float QcalcStandard; // smoothing factor achieved with the two standard parts
    float RoutStandard;  // output resistance achieved with them, ohm
};

// Steps 11 and 12 (CalculateAchieved) with the nearest standard Rb and Cb in place of RbKilo and
// CbMicro. Results are those CalculateFilter returned for Inputs. Throws as the steps do.
TStandardParts CalculateStandardParts(const TFilterInputs &Inputs, const TFilterResults &Results,
                                      TSeries Series);
