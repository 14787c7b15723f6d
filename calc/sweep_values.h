// SPDX-License-Identifier: MIT
#pragma once

// The values one input takes: a single number, a list "50,100,400", or a range "20:200:10"
// (start:stop:step, stop included). A range's values are exact decimals, start + i * step worked
// out in decimal, so a step of 0.1 gives the same singles as typing each value. Every front end
// that sweeps reads its values here, so the same text makes the same designs everywhere.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// 128-bit integers hold a range's values exactly (36 digits with room to spare).
__extension__ typedef __int128 TWideInt;
__extension__ typedef unsigned __int128 TWideUnsigned;

// The most designs one run makes; a range of more values is refused.
inline constexpr std::int64_t MaxDesigns = 100000000;
// The most digits a range may need to step exactly: they fit TWideInt with room for
// start + count * step.
inline constexpr int MaxRangeDigits = 36;

// Why a written value was refused. The front ends word each kind in their own language.
enum class TSweepRefusalKind
{
    None,
    NoValue,            // nothing but blanks
    NotANumber,         // Item: a number the grammar refuses
    TooSmallForSingle,  // Item: a value other than 0 that single precision would make 0
    BeyondSingleRange,  // Item: a value single precision cannot hold
    DecimalCommaNumber, // a list that reads as one decimal with a comma, where the locale writes so
    ListAndRange,       // a comma and a colon both
    EmptyListItem,
    NotThreeRangeParts,
    TooManyDigits, // the range needs more than MaxRangeDigits to step exactly
    ZeroStep,
    NegativeStep,
    StopBelowStart,
    StepDoesNotDivide, // Detail: the exact text of the value the last whole step ends at
    TooManyValues,     // Detail: the range's count in decimal, more than MaxDesigns
};

struct TSweepRefusal
{
    TSweepRefusalKind Kind = TSweepRefusalKind::None;
    std::string Item;   // the list item or range part refused, as written (blanks and all)
    std::string Detail; // see the kinds
};

class TSweepValues;

// Reads Written (blanks around each number allowed) into Values, or leaves them as they were and
// says why not. Where the locale writes decimals with a comma (DecimalCommaLocale), a list that
// reads as one such decimal ("0,35") is refused: its user means the number, and taken as the list
// of 0 and 35 it would calculate something else without a word.
TSweepRefusal ReadSweepValues(std::string_view Written, TSweepValues &Values,
                              bool DecimalCommaLocale = false);

class TSweepValues
{
public:
    std::int64_t Count() const { return FCount; }
    // A list or a range, rather than a single number.
    bool Swept() const { return FSwept; }
    // The I-th value as exact decimal text (a bare number, fit for a CSV field), and as the
    // single it reads as.
    void Value(std::int64_t I, std::string &Text, float &Single) const;

private:
    friend TSweepRefusal ReadSweepValues(std::string_view Written, TSweepValues &Values,
                                         bool DecimalCommaLocale);

    bool FSwept = false;
    bool FRange = false;
    std::int64_t FCount = 0;
    std::vector<std::string> FTexts; // a number or a list
    std::vector<float> FSingles;
    TWideInt FStart = 0; // a range: (FStart + I * FStep) * 10^FScale
    TWideInt FStep = 0;
    int FScale = 0;
};
