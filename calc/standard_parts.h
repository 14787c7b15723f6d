// SPDX-License-Identifier: MIT
#pragma once

// Standard values for the base resistor and capacitor: the nearest value of an IEC 60063 series,
// and what the filter achieves when it is built with those two parts.

#include "calc/filter_calculation.h"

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

// "E6" ... "E192"; nothing for any other text.
std::optional<TSeries> SeriesFromName(std::string_view Name);
std::string_view SeriesName(TSeries Series);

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
