// SPDX-License-Identifier: MIT
#pragma once

// The values one input takes: a single number, a list "50,100,400", or a range "20:200:10"
// (start:stop:step, stop included). A range's values are exact decimals, start + i * step worked
// out in decimal, so a step of 0.1 gives the same singles as typing each value.

#include "calc/filter_calculation.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// 128-bit integers hold a range's values exactly (36 digits with room to spare).
__extension__ typedef __int128 TWideInt;
__extension__ typedef unsigned __int128 TWideUnsigned;

inline constexpr std::int64_t MaxDesigns = 100000000;

class TInputValues
{
public:
    // Throws TUsageError naming Name for no value, a text that is not a number or that single
    // precision would make 0 or cannot hold, an empty list item, a step that is zero, negative
    // or does not divide stop - start, or more than MaxDesigns values. Where the locale writes
    // decimals with a comma (DecimalCommaLocale), a list that reads as one such decimal ("0,35")
    // is refused too: its user means the number.
    TInputValues(std::string_view Name, std::string_view Written, bool DecimalCommaLocale = false);

    std::int64_t Count() const { return FCount; }
    bool Swept() const { return FSwept; }
    // The I-th value as exact decimal text, and as the single it reads as.
    void Value(std::int64_t I, std::string &Text, float &Single) const;

private:
    bool FSwept = false;
    bool FRange = false;
    std::int64_t FCount = 0;
    std::vector<std::string> FTexts; // a number or a list
    std::vector<float> FSingles;
    TWideInt FStart = 0; // a range: (FStart + I * FStep) * 10^FScale
    TWideInt FStep = 0;
    int FScale = 0;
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
