// SPDX-License-Identifier: MIT
#pragma once

// The kinds of error a Calculate can end in, their names, and which error class is which kind.

#include "calc/errors.h"
#include "calc/filter_calculation.h"

#include <array>
#include <bit>
#include <cstdint>
#include <exception>
#include <ostream>

namespace Support
{

enum class Fault
{
    None,
    InvalidOp,
    ZeroDivide,
    Overflow,
    ConvertError, // a field that is not a number
    Other,        // any other error: an Exception of no finer class, or not an Exception at all
};

inline const char *FaultName(Fault Kind)
{
    switch (Kind)
    {
    case Fault::None:
        return "none";
    case Fault::InvalidOp:
        return "invalid operation";
    case Fault::ZeroDivide:
        return "division by zero";
    case Fault::Overflow:
        return "overflow";
    case Fault::ConvertError:
        return "conversion error";
    case Fault::Other:
        return "other error";
    }
    return "?";
}

inline void PrintTo(Fault Kind, std::ostream *Out)
{
    *Out << FaultName(Kind);
}

inline Fault FaultOf(const std::exception &E)
{
    if (dynamic_cast<const EInvalidOp *>(&E) != nullptr)
        return Fault::InvalidOp;
    if (dynamic_cast<const EZeroDivide *>(&E) != nullptr)
        return Fault::ZeroDivide;
    if (dynamic_cast<const EOverflow *>(&E) != nullptr)
        return Fault::Overflow;
    if (dynamic_cast<const EConvertError *>(&E) != nullptr)
        return Fault::ConvertError;
    return Fault::Other;
}

// CalculateFilter with its error caught: the kind, and the results when there is none.
struct TCalculation
{
    Fault Kind = Fault::None;
    TFilterResults Results{};
};

// The same with any evaluation of the steps, such as TFilterSteps<long double>::Calculate.
template <class TCalculate>
TCalculation CalculateWith(TCalculate Calculate, const TFilterInputs &In)
{
    try
    {
        return {Fault::None, Calculate(In)};
    }
    catch (const std::exception &E)
    {
        return {FaultOf(E), {}};
    }
}

inline TCalculation Calculate(const TFilterInputs &In)
{
    return CalculateWith(CalculateFilter, In);
}

// The same fault, or the same thirteen bit patterns.
inline bool SameBits(const TCalculation &A, const TCalculation &B)
{
    using TPatterns = std::array<std::uint32_t, sizeof(TFilterResults) / sizeof(float)>;
    return A.Kind == B.Kind && (A.Kind != Fault::None || std::bit_cast<TPatterns>(A.Results) ==
                                                             std::bit_cast<TPatterns>(B.Results));
}

} // namespace Support
