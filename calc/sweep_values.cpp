// SPDX-License-Identifier: MIT
#include "calc/sweep_values.h"

#include "calc/decimal_text.h"
#include "calc/design.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace
{

using TKind = TSweepRefusalKind;

// A number as a field takes it, and a value a single holds without turning it into 0.
TKind ReadNumber(std::string_view Text, float &Single)
{
    switch (ReadInput(Text, Single))
    {
    case TFault::None:
        return VanishesInSingle(Text, Single) ? TKind::TooSmallForSingle : TKind::None;
    case TFault::Overflow:
        return TKind::BeyondSingleRange;
    default:
        return TKind::NotANumber;
    }
}

TSweepRefusal Refused(TKind Kind, std::string_view Item = {}, std::string Detail = {})
{
    return {Kind, std::string(Item), std::move(Detail)};
}

// An exact decimal: Digits * 10^Exponent, Digits without leading or trailing zeros ("" is 0).
struct TDecimal
{
    bool Negative = false;
    std::string Digits;
    int Exponent = 0;
};

TKind ParseDecimal(std::string_view Text, TDecimal &D)
{
    float Single = 0;
    if (const TKind Kind = ReadNumber(Text, Single); Kind != TKind::None)
        return Kind;
    TDecimalParts Parts;
    ScanDecimal(TrimBlanks(Text), {".", true}, Parts);
    D = {};
    D.Negative = Parts.Negative;
    D.Digits.append(Parts.Integer).append(Parts.Fraction);
    D.Digits.erase(0, std::min(D.Digits.find_first_not_of('0'), D.Digits.size()));
    if (D.Digits.empty())
    {
        D = {}; // zero
        return TKind::None;
    }
    // An exponent beyond +-100000 stays at the scanner's bound: a readable value with digits and
    // such an exponent lies far outside what a range can step (MaxRangeExponent) either way.
    long Exponent = static_cast<long>(Parts.Exponent) - static_cast<long>(Parts.Fraction.size());
    while (D.Digits.back() == '0')
    {
        D.Digits.pop_back();
        ++Exponent;
    }
    D.Exponent = static_cast<int>(Exponent);
    return TKind::None;
}

// Beyond 10^+-80 every single is zero or an overflow: no range there is worth stepping.
constexpr int MaxRangeExponent = 80;

bool Scaled(const TDecimal &D, int Scale, TWideInt &Value)
{
    if (D.Digits.empty())
    {
        Value = 0;
        return true;
    }
    if (static_cast<long>(D.Digits.size()) + D.Exponent - Scale > MaxRangeDigits ||
        Scale < -MaxRangeExponent || D.Exponent > MaxRangeExponent)
        return false;
    TWideInt V = 0;
    for (char C : D.Digits)
        V = V * 10 + (C - '0');
    for (int I = Scale; I < D.Exponent; ++I)
        V *= 10;
    Value = D.Negative ? -V : V;
    return true;
}

std::string Text128(TWideInt Value, int Scale)
{
    const bool Negative = Value < 0;
    TWideUnsigned Magnitude =
        Negative ? static_cast<TWideUnsigned>(-Value) : static_cast<TWideUnsigned>(Value);
    std::string Digits;
    do
    {
        Digits.insert(Digits.begin(), static_cast<char>('0' + static_cast<int>(Magnitude % 10)));
        Magnitude /= 10;
    } while (Magnitude != 0);
    if (Scale >= 0)
    {
        if (Digits != "0")
        {
            if (Scale <= 20)
                Digits.append(static_cast<std::size_t>(Scale), '0');
            else
                Digits += 'e' + std::to_string(Scale);
        }
    }
    else
    {
        const auto Point = static_cast<std::size_t>(-Scale);
        if (Digits.size() <= Point)
            Digits.insert(0, Point - Digits.size() + 1, '0');
        Digits.insert(Digits.size() - Point, 1, '.');
        while (Digits.back() == '0')
            Digits.pop_back();
        if (Digits.back() == '.')
            Digits.pop_back();
    }
    return Negative ? '-' + Digits : Digits;
}

std::vector<std::string_view> Split(std::string_view Text, char Separator)
{
    std::vector<std::string_view> Parts;
    for (;;)
    {
        const std::size_t At = Text.find(Separator);
        Parts.push_back(Text.substr(0, At));
        if (At == std::string_view::npos)
            return Parts;
        Text.remove_prefix(At + 1);
    }
}

} // namespace

TSweepRefusal ReadSweepValues(std::string_view Written, TSweepValues &Values,
                              bool DecimalCommaLocale)
{
    if (TrimBlanks(Written).empty())
        return Refused(TKind::NoValue);
    TDecimalParts Decimal;
    if (DecimalCommaLocale && Written.find(',') != std::string_view::npos &&
        ScanDecimal(TrimBlanks(Written), {",", false}, Decimal))
        return Refused(TKind::DecimalCommaNumber);
    const bool List = Written.find(',') != std::string_view::npos;
    const bool Range = Written.find(':') != std::string_view::npos;
    if (List && Range)
        return Refused(TKind::ListAndRange);
    TSweepValues Read;
    if (!Range)
    {
        for (std::string_view Item : Split(Written, ','))
        {
            if (Item.empty())
                return Refused(TKind::EmptyListItem);
            float Single = 0;
            if (const TKind Kind = ReadNumber(Item, Single); Kind != TKind::None)
                return Refused(Kind, Item);
            Read.FSingles.push_back(Single);
            // Blanks around a number would end a CSV row early if echoed ("50\n").
            Read.FTexts.emplace_back(TrimBlanks(Item));
        }
        Read.FSwept = List;
        Read.FCount = static_cast<std::int64_t>(Read.FTexts.size());
        Values = std::move(Read);
        return {};
    }

    const std::vector<std::string_view> Parts = Split(Written, ':');
    if (Parts.size() != 3)
        return Refused(TKind::NotThreeRangeParts);
    TDecimal Bounds[3]; // start, stop, step
    for (std::size_t I = 0; I < 3; ++I)
        if (const TKind Kind = ParseDecimal(Parts[I], Bounds[I]); Kind != TKind::None)
            return Refused(Kind, Parts[I]);
    int Scale = 0;
    bool First = true;
    // Values far outside the single range in either direction would step through texts of
    // thousands of digits; the limit on digits below refuses them.
    for (const TDecimal &D : Bounds)
        if (!D.Digits.empty())
        {
            Scale = First ? D.Exponent : std::min(Scale, D.Exponent);
            First = false;
        }
    TWideInt A = 0;
    TWideInt B = 0;
    TWideInt S = 0;
    if (!Scaled(Bounds[0], Scale, A) || !Scaled(Bounds[1], Scale, B) ||
        !Scaled(Bounds[2], Scale, S))
        return Refused(TKind::TooManyDigits);
    if (S == 0)
        return Refused(TKind::ZeroStep);
    if (S < 0)
        return Refused(TKind::NegativeStep);
    if (B < A)
        return Refused(TKind::StopBelowStart);
    if ((B - A) % S != 0)
        return Refused(TKind::StepDoesNotDivide, {}, Text128(A + (B - A) / S * S, Scale));
    const TWideInt Count = (B - A) / S + 1;
    if (Count > MaxDesigns)
        return Refused(TKind::TooManyValues, {}, Text128(Count, 0));
    Read.FSwept = true;
    Read.FRange = true;
    Read.FCount = static_cast<std::int64_t>(Count);
    Read.FStart = A;
    Read.FStep = S;
    Read.FScale = Scale;
    Values = std::move(Read);
    return {};
}

void TSweepValues::Value(std::int64_t I, std::string &Text, float &Single) const
{
    if (!FRange)
    {
        Text = FTexts[static_cast<std::size_t>(I)];
        Single = FSingles[static_cast<std::size_t>(I)];
        return;
    }
    Text = Text128(FStart + FStep * I, FScale);
    // Every value lies between start and stop, which read as singles, so this read succeeds.
    ReadInput(Text, Single);
}
