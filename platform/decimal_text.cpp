// SPDX-License-Identifier: MIT
#include "platform/decimal_text.h"

#include "platform/float_env.h"

#if ORMIZA_PORTABLE_EXTENDED
#include "calc/portable_extended.h"

#include <cfloat>

// The value read travels to the rounding to single as a long double, so it must fit one exactly.
static_assert(LDBL_MANT_DIG >= TPortableExtended::Precision && LDBL_MAX_EXP >= 16384 &&
                  LDBL_MIN_EXP - LDBL_MANT_DIG <= -16445,
              "long double cannot hold every x87 extended value");
#endif

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace
{

#if !ORMIZA_PORTABLE_EXTENDED
locale_t CLocale()
{
    static const locale_t Locale = newlocale(LC_ALL_MASK, "C", locale_t{});
    return Locale;
}
#endif

bool IsDigit(char C)
{
    return C >= '0' && C <= '9';
}

// 10^0 .. 10^27: every one is exact in the 64-bit significand (5^27 < 2^63).
constexpr int MaxExactPower = 27;

long double PowerOfTen(int N)
{
    static const auto Table = []
    {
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
#if ORMIZA_PORTABLE_EXTENDED
    return false; // long double is not the x87 unit's 64-bit arithmetic here
#else
    const std::uint16_t Word = CurrentControlWord();
    return (Word & 0x0300) == 0x0300 && (Word & 0x0C00) == 0;
#endif
}

} // namespace

bool ReadDecimal(std::string_view Text, TDecimalSeparator Separator, long double &Value) noexcept
{
    // One pass reads the grammar and gathers up to 19 significant digits for the quick path.
    const char *const Begin = Text.data();
    const char *const End = Begin + Text.size();
    const char *P = Begin;
    bool Negative = false;
    if (P < End && (*P == '+' || *P == '-'))
        Negative = *P++ == '-';
    std::uint64_t Significand = 0;
    int Digits = 0;           // significant digits gathered
    int FractionGathered = 0; // fraction digits gathered into Significand
    bool Fits = true;
    bool AnyDigit = false;
    auto Gather = [&](char C, bool Fraction)
    {
        AnyDigit = true;
        if (Digits == 0 && C == '0')
        {
            FractionGathered += Fraction ? 1 : 0; // a leading zero after the point still scales
            return;
        }
        if (Digits == 19)
        {
            Fits = false; // the C library takes it
            return;
        }
        Significand = Significand * 10 + static_cast<std::uint64_t>(C - '0');
        ++Digits;
        FractionGathered += Fraction ? 1 : 0;
    };
    const char *const IntegerEnd = [&]
    {
        while (P < End && IsDigit(*P))
            Gather(*P++, false);
        return P;
    }();
    const char *FractionBegin = P;
    const char *FractionEnd = P;
    if (P < End)
    {
        std::size_t SeparatorLength = 0;
        if (!Separator.Decimal.empty() &&
            std::string_view(P, static_cast<std::size_t>(End - P)).starts_with(Separator.Decimal))
            SeparatorLength = Separator.Decimal.size();
        else if (Separator.PointToo && *P == '.')
            SeparatorLength = 1;
        if (SeparatorLength > 0)
        {
            P += SeparatorLength;
            FractionBegin = P;
            while (P < End && IsDigit(*P))
                Gather(*P++, true);
            FractionEnd = P;
        }
    }
    if (!AnyDigit)
        return false;
    const char *const ExponentBegin = P;
    int Exponent = 0;
    bool ExponentFits = true;
    if (P < End && (*P == 'e' || *P == 'E'))
    {
        ++P;
        bool ExponentNegative = false;
        if (P < End && (*P == '+' || *P == '-'))
            ExponentNegative = *P++ == '-';
        const char *const ExponentDigits = P;
        while (P < End && IsDigit(*P))
        {
            if (Exponent < 100000)
                Exponent = Exponent * 10 + (*P - '0');
            else
                ExponentFits = false;
            ++P;
        }
        if (P == ExponentDigits)
            return false;
        if (ExponentNegative)
            Exponent = -Exponent;
    }
    if (P != End)
        return false;

    if (Fits && ExponentFits && FastPathHolds())
    {
        const int Scale = Exponent - FractionGathered;
        if (Significand == 0 || (Scale >= -MaxExactPower && Scale <= MaxExactPower))
        {
            long double Magnitude = static_cast<long double>(Significand);
            if (Significand != 0 && Scale > 0)
                Magnitude = Magnitude * PowerOfTen(Scale);
            else if (Significand != 0 && Scale < 0)
                Magnitude = Magnitude / PowerOfTen(-Scale);
            Value = Negative ? -Magnitude : Magnitude;
            return true;
        }
    }

    // Everything else goes to the C library (MPFR where there is no x87 unit), in the C grammar.
    std::string Ascii(Begin, IntegerEnd);
    if (FractionEnd > FractionBegin)
        Ascii.append(".").append(FractionBegin, FractionEnd);
    Ascii.append(ExponentBegin, End);
#if ORMIZA_PORTABLE_EXTENDED
    // strtold rounds to whatever long double is (113 bits on aarch64), and rounding that on to
    // single can differ from the x87 result beside a midpoint between two singles.
    const TPortableExtended Result = TPortableExtended::FromDecimal(Ascii.c_str());
    if (IsInfinite(Result))
        return false; // beyond the extended range
    Value = Result.ToLongDouble();
#else
    const long double Result = strtold_l(Ascii.c_str(), nullptr, CLocale());
    if (std::isinf(Result))
        return false; // beyond the extended range
    Value = Result;
#endif
    return true;
}
