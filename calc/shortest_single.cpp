// SPDX-License-Identifier: MIT
#include "calc/shortest_single.h"

#include <double-conversion/double-to-string.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace
{

// A whole number written in full: a single's digits are exact in decimal, and it has at most 39
// of them (FLT_MAX), within what double-conversion writes in fixed notation.
std::string WholeNumber(float Value)
{
    char Buffer[64];
    double_conversion::StringBuilder Text(Buffer, sizeof Buffer);
    double_conversion::DoubleToStringConverter::EcmaScriptConverter().ToFixed(Value, 0, &Text);
    return Text.Finalize();
}

} // namespace

std::string ShortestSingle(float Value)
{
    if (std::isnan(Value))
        return std::signbit(Value) ? "-nan" : "nan";
    const bool Negative = std::signbit(Value);
    if (std::isinf(Value))
        return Negative ? "-inf" : "inf";
    if (Value == 0)
        return Negative ? "-0" : "0";

    // The shortest digits that read back as the value, the nearest of them to it. Every text is
    // put together in arrays on the stack: a sweep writes hundreds of thousands of them.
    char Digits[32];
    bool Ignored = false;
    int Length = 0;
    int Point = 0; // the value is 0.d1d2... * 10^Point
    double_conversion::DoubleToStringConverter::DoubleToAscii(
        std::fabs(Value), double_conversion::DoubleToStringConverter::SHORTEST_SINGLE, 0, Digits,
        sizeof Digits, &Ignored, &Length, &Point);

    char Exponential[32];
    int E = 0;
    Exponential[E++] = Digits[0];
    if (Length > 1)
    {
        Exponential[E++] = '.';
        for (int I = 1; I < Length; ++I)
            Exponential[E++] = Digits[I];
    }
    const int Exponent = Point - 1;
    const int Magnitude = std::abs(Exponent);
    Exponential[E++] = 'e';
    Exponential[E++] = Exponent < 0 ? '-' : '+';
    Exponential[E++] = static_cast<char>('0' + Magnitude / 10);
    Exponential[E++] = static_cast<char>('0' + Magnitude % 10);

    // In fixed notation: 0.000ddd, ddd.ddd, or a whole number.
    const int FixedLength = Point <= 0 ? 2 - Point + Length : Point >= Length ? Point : Length + 1;
    const std::string Sign = Negative ? "-" : "";
    if (FixedLength > E)
        return Sign + std::string(Exponential, static_cast<std::size_t>(E));
    if (Point >= Length)
        // A whole number: written in full it is as long with the exact digits as with the
        // shortest ones and zeros after them, and nearer, so the exact digits it is.
        return Sign + WholeNumber(std::fabs(Value));
    char Fixed[64];
    int F = 0;
    if (Point <= 0)
    {
        Fixed[F++] = '0';
        Fixed[F++] = '.';
        for (int I = 0; I < -Point; ++I)
            Fixed[F++] = '0';
    }
    for (int I = 0; I < Length; ++I)
    {
        if (Point > 0 && I == Point)
            Fixed[F++] = '.';
        Fixed[F++] = Digits[I];
    }
    return Sign + std::string(Fixed, static_cast<std::size_t>(F));
}
