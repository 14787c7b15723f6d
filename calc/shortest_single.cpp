// SPDX-License-Identifier: MIT
#include "calc/shortest_single.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

// Built on the C library's conversions, which are exact: printf("%.*e") rounds a value to any
// number of significant digits correctly (ties to even), and strtof reads a text as the single
// nearest to it. Both take a double, which holds every single exactly.

namespace
{

struct TDigits
{
    std::string Digits; // significant digits, the first not 0
    int Exponent = 0;   // of the first digit: the value is 0.d1d2... * 10^(Exponent + 1)
};

TDigits Rounded(float Value, int Count)
{
    char Buffer[64];
    std::snprintf(Buffer, sizeof Buffer, "%.*e", Count - 1, static_cast<double>(Value));
    const std::string Text(Buffer);
    const std::size_t E = Text.find('e');
    TDigits D;
    for (std::size_t I = 0; I < E; ++I)
        if (Text[I] >= '0' && Text[I] <= '9')
            D.Digits += Text[I];
    D.Exponent = std::atoi(Text.c_str() + E + 1);
    return D;
}

std::string Scientific(const TDigits &D)
{
    std::string Text(1, D.Digits[0]);
    if (D.Digits.size() > 1)
        Text += '.' + D.Digits.substr(1);
    char Exponent[16];
    std::snprintf(Exponent, sizeof Exponent, "e%c%02d", D.Exponent < 0 ? '-' : '+',
                  std::abs(D.Exponent));
    return Text + Exponent;
}

bool ReadsBack(const TDigits &D, float Value)
{
    return std::strtof(Scientific(D).c_str(), nullptr) == Value;
}

// The next larger number of as many digits: 1.99 -> 2.00 (kept at three digits as 2.00e+0).
TDigits NextUp(TDigits D)
{
    std::size_t I = D.Digits.size();
    while (I > 0 && D.Digits[I - 1] == '9')
        D.Digits[--I] = '0';
    if (I == 0)
    {
        D.Digits.insert(D.Digits.begin(), '1');
        D.Digits.pop_back();
        ++D.Exponent;
    }
    else
        ++D.Digits[I - 1];
    return D;
}

// The shortest digits that read back as Value (positive and finite), the nearest of them to it.
TDigits ShortestDigits(float Value)
{
    int Binary = 0;
    const bool PowerOfTwo = std::frexp(Value, &Binary) == 0.5f && Value >= 0x1p-125f;
    for (int Count = 1;; ++Count)
    {
        // The digits nearest to the value read back if any of their length do, except where the
        // singles below are twice as dense as those above (at a power of two): there the nearest
        // digits may lie below and out of reach while the next digits above read back.
        const TDigits Nearest = Rounded(Value, Count);
        if (ReadsBack(Nearest, Value))
            return Nearest;
        if (PowerOfTwo)
        {
            const TDigits Above = NextUp(Nearest);
            if (ReadsBack(Above, Value))
                return Above;
        }
    }
}

} // namespace

std::string ShortestSingle(float Value)
{
    if (std::isnan(Value))
        return std::signbit(Value) ? "-nan" : "nan";
    const std::string Sign = std::signbit(Value) ? "-" : "";
    if (std::isinf(Value))
        return Sign + "inf";
    if (Value == 0)
        return Sign + "0";
    TDigits D = ShortestDigits(std::fabs(Value));
    // Strip the zeros a carry may leave at the end: they are no significant digits.
    while (D.Digits.size() > 1 && D.Digits.back() == '0')
        D.Digits.pop_back();

    const std::string Exponential = Scientific(D);
    const int Count = static_cast<int>(D.Digits.size());
    std::string Fixed;
    if (D.Exponent < 0)
        Fixed = "0." + std::string(static_cast<std::size_t>(-D.Exponent - 1), '0') + D.Digits;
    else if (D.Exponent + 1 >= Count)
    {
        // A whole number: written in full it is as long with the exact digits as with the
        // shortest ones and zeros after them, and nearer, so the exact digits it is.
        char Buffer[64];
        std::snprintf(Buffer, sizeof Buffer, "%.0f", static_cast<double>(std::fabs(Value)));
        Fixed = Buffer;
    }
    else
        Fixed = D.Digits.substr(0, static_cast<std::size_t>(D.Exponent + 1)) + '.' +
                D.Digits.substr(static_cast<std::size_t>(D.Exponent + 1));
    return Sign + (Fixed.size() <= Exponential.size() ? Fixed : Exponential);
}
