// SPDX-License-Identifier: MIT
#pragma once

// The rounding that ends every step of the calculation and the reading of every field: an
// extended value to the nearest single (ties to even), with its overflow rule.

#include <cmath>

// Raised when a rounding to single precision gives no finite value: not a number is an invalid
// operation, anything else an overflow.
[[noreturn]] void RaiseNonFiniteSingle(float Result);

// A long double holds a field's value exactly (its 64-bit significand fits every long double
// this program is built with), so one IEEE conversion rounds it correctly on any processor.
inline float ToSingle(long double Value)
{
    return static_cast<float>(Value);
}

// Rounds to the nearest single (ties to even). A magnitude that the rounding takes past the
// largest finite single is an overflow, never an infinity; too small a magnitude becomes a
// denormal or zero without any fault. Works for every extended type that has a ToSingle.
template <class TValue> float RoundToSingle(const TValue &Value)
{
    const float Result = ToSingle(Value);
    if (!std::isfinite(Result)) [[unlikely]]
        RaiseNonFiniteSingle(Result);
    return Result;
}
