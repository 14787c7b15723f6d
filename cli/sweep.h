// SPDX-License-Identifier: MIT
#pragma once

// The values of an input on the command line, read by the core (calc/sweep_values.h), with its
// refusals in ormiza-calc's words.

#include "calc/filter_calculation.h"
#include "calc/sweep_values.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TInputValues : public TSweepValues
{
public:
    // Throws TUsageError naming Name for no value, a text that is not a number or that single
    // precision would make 0 or cannot hold, an empty list item, a step that is zero, negative
    // or does not divide stop - start, or more than MaxDesigns values: every refusal of
    // ReadSweepValues.
    TInputValues(std::string_view Name, std::string_view Written, bool DecimalCommaLocale = false);
};

// An input of a sweep: its name as given, where its value goes, and the values it takes.
struct TSweptInput
{
    std::string Name;
    float TFilterInputs::*Member;
    TInputValues Values;
};

// The number of designs the inputs make together, or -1 beyond MaxDesigns; Exact gets the count
// in decimal either way.
std::int64_t DesignCount(const std::vector<TSweptInput> &Inputs, std::string &Exact);
