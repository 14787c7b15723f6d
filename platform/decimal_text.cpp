// SPDX-License-Identifier: MIT
#include "platform/decimal_text.h"

#include "platform/float_env.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace
{

locale_t CLocale()
{
    static const locale_t Locale = newlocale(LC_ALL_MASK, "C", locale_t{});
    return Locale;
}

bool IsDigit(char C)
{
    return C >= '0' && C <= '9';
}

// 10^0 .. 10^27: every one is exact in the 64-bit significand (5^27 < 2^63).
constexpr int MaxExactPower = 27;

long double PowerOfTen(int N)
{
    static const auto Table = [] {
        struct
        {
            long double P[MaxExactPower + 1];
        } T{};
        long double P = 1;
        for (int I = 0; I <= MaxExactPower; ++I, P *= 10)
            T.P[I] = P;
        return T;
    }();
    return Table.P[N];
}

// A significand that fits 64 bits and a power of ten that is exact give the correctly rounded
// value with one multiplication or division, provided the unit rounds to nearest at 64 bits. The
// check costs one store of the control word and keeps this exact under any other setting.
bool FastPathHolds()
{
    const std::uint16_t Word = CurrentControlWord();
    return (Word & 0x0300) == 0x0300 && (Word & 0x0C00) == 0;
}

} // namespace

bool ReadDecimal(std::string_view Text, TDecimalSeparator Separator, long double &Value) noexcept
{
    const std::size_t End = Text.size();
    std::size_t I = 0;
    bool Negative = false;
    if (I < End && (Text[I] == '+' || Text[I] == '-'))
        Negative = Text[I++] == '-';
    const std::size_t IntegerBegin = I;
    while (I < End && IsDigit(Text[I]))
        ++I;
    const std::size_t IntegerEnd = I;
    std::size_t FractionBegin = I;
    std::size_t FractionEnd = I;
    if (I < End)
    {
        std::size_t SeparatorLength = 0;
        if (!Separator.Decimal.empty() && Text.substr(I).starts_with(Separator.Decimal))
            SeparatorLength = Separator.Decimal.size();
        else if (Separator.PointToo && Text[I] == '.')
            SeparatorLength = 1;
        if (SeparatorLength > 0)
        {
            I += SeparatorLength;
            FractionBegin = I;
            while (I < End && IsDigit(Text[I]))
                ++I;
            FractionEnd = I;
        }
    }
    if (IntegerEnd == IntegerBegin && FractionEnd == FractionBegin)
        return false;
    std::size_t ExponentBegin = I;
    std::size_t ExponentDigitsBegin = I;
    if (I < End && (Text[I] == 'e' || Text[I] == 'E'))
    {
        ++I;
        if (I < End && (Text[I] == '+' || Text[I] == '-'))
            ++I;
        ExponentDigitsBegin = I;
        while (I < End && IsDigit(Text[I]))
            ++I;
        if (I == ExponentDigitsBegin)
            return false;
    }
    if (I != End)
        return false;

    // Fast path: at most 19 significant digits and an exponent of at most 4 digits.
    std::uint64_t Significand = 0;
    int Digits = 0;
    bool Fits = true;
    auto Take = [&](std::size_t From, std::size_t To) {
        for (std::size_t J = From; J < To; ++J)
        {
            if (Digits == 0 && Text[J] == '0')
                continue; // leading zeros do not count
            if (++Digits > 19)
            {
                Fits = false;
                return;
            }
            Significand = Significand * 10 + static_cast<std::uint64_t>(Text[J] - '0');
        }
    };
    Take(IntegerBegin, IntegerEnd);
    Take(FractionBegin, FractionEnd);
    if (Fits && End - ExponentDigitsBegin <= 4 && FastPathHolds())
    {
        int Exponent = 0;
        for (std::size_t J = ExponentDigitsBegin; J < End; ++J)
            Exponent = Exponent * 10 + (Text[J] - '0');
        if (ExponentBegin != End && Text[ExponentBegin + 1] == '-')
            Exponent = -Exponent;
        Exponent -= static_cast<int>(FractionEnd - FractionBegin);
        if (Significand == 0 || (Exponent >= -MaxExactPower && Exponent <= MaxExactPower))
        {
            long double Magnitude = static_cast<long double>(Significand);
            if (Significand != 0 && Exponent > 0)
                Magnitude = Magnitude * PowerOfTen(Exponent);
            else if (Significand != 0 && Exponent < 0)
                Magnitude = Magnitude / PowerOfTen(-Exponent);
            Value = Negative ? -Magnitude : Magnitude;
            return true;
        }
    }

    // Everything else goes to the C library, in the C grammar it reads.
    std::string Ascii;
    Ascii.reserve(End + 1);
    Ascii.append(Text.substr(0, IntegerEnd));
    if (FractionEnd > FractionBegin)
    {
        Ascii += '.';
        Ascii.append(Text.substr(FractionBegin, FractionEnd - FractionBegin));
    }
    Ascii.append(Text.substr(ExponentBegin));
    const long double Result = strtold_l(Ascii.c_str(), nullptr, CLocale());
    if (std::isinf(Result))
        return false; // beyond the extended range
    Value = Result;
    return true;
}
