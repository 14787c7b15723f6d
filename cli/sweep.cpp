// SPDX-License-Identifier: MIT
#include "cli/sweep.h"

#include "calc/decimal_text.h"
#include "cli/design.h"
#include "cli/usage_error.h"
#include "text/quoted_text.h"

#include <QCoreApplication>

#include <algorithm>

namespace
{

QString Q(std::string_view Text)
{
    return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
}

float ReadOrThrow(std::string_view Name, std::string_view Text)
{
    float Single = 0;
    switch (ReadInput(Text, Single))
    {
    case TFault::None:
        if (VanishesInSingle(Text, Single))
            throw TUsageError{
                QCoreApplication::translate(
                    "ormiza-calc",
                    "%1=%2: the value is too small for single precision, where it would be 0")
                    .arg(Q(Name), Q(TrimBlanks(Text)))};
        return Single;
    case TFault::Overflow:
        throw TUsageError{
            QCoreApplication::translate("ormiza-calc",
                                        "%1=%2: the value is beyond the single-precision range")
                .arg(Q(Name), Q(Text))};
    default:
        throw TUsageError{QCoreApplication::translate("ormiza-calc", "%1: \"%2\" is not a number")
                              .arg(Q(Name), QuotedText(Q(Text)))};
    }
}

// An exact decimal: Digits * 10^Exponent, Digits without leading or trailing zeros ("" is 0).
struct TDecimal
{
    bool Negative = false;
    std::string Digits;
    int Exponent = 0;
};

TDecimal ParseDecimal(std::string_view Name, std::string_view Text)
{
    ReadOrThrow(Name, Text); // the window's grammar, and a value a single can hold
    TDecimalParts Parts;
    ScanDecimal(TrimBlanks(Text), {".", true}, Parts);
    TDecimal D;
    D.Negative = Parts.Negative;
    D.Digits.append(Parts.Integer).append(Parts.Fraction);
    D.Digits.erase(0, std::min(D.Digits.find_first_not_of('0'), D.Digits.size()));
    if (D.Digits.empty())
        return {}; // zero
    // An exponent beyond +-100000 stays at the scanner's bound: a readable value with digits and
    // such an exponent lies far outside what a range can step (MaxRangeExponent) either way.
    long Exponent = static_cast<long>(Parts.Exponent) - static_cast<long>(Parts.Fraction.size());
    while (D.Digits.back() == '0')
    {
        D.Digits.pop_back();
        ++Exponent;
    }
    D.Exponent = static_cast<int>(Exponent);
    return D;
}

// 36 digits fit TWideInt with room for start + count * step.
constexpr int MaxRangeDigits = 36;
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

TInputValues::TInputValues(std::string_view Name, std::string_view Written, bool DecimalCommaLocale)
{
    if (TrimBlanks(Written).empty())
        throw TUsageError{QCoreApplication::translate("ormiza-calc", "%1=: no value").arg(Q(Name))};
    // Where the locale writes decimals with a comma, "0,35" is a number to its user; taken as the
    // list of 0 and 35 it would calculate something else without a word.
    TDecimalParts Decimal;
    if (DecimalCommaLocale && Written.find(',') != std::string_view::npos &&
        ScanDecimal(TrimBlanks(Written), {",", false}, Decimal))
        throw TUsageError{
            QCoreApplication::translate(
                "ormiza-calc",
                "%1=%2: numbers take a decimal point here (%1=%3); for a list, put a blank after "
                "the comma (%1=\"%4\")")
                .arg(Q(Name), Q(Written),
                     Q(TrimBlanks(Written)).replace(QLatin1Char(','), QLatin1Char('.')),
                     Q(TrimBlanks(Written)).replace(QLatin1Char(','), QStringLiteral(", ")))};
    const bool List = Written.find(',') != std::string_view::npos;
    const bool Range = Written.find(':') != std::string_view::npos;
    if (List && Range)
        throw TUsageError{
            QCoreApplication::translate(
                "ormiza-calc",
                "%1=%2: give either a list (a,b,c) or a range (start:stop:step), not both")
                .arg(Q(Name), Q(Written))};
    if (!Range)
    {
        for (std::string_view Item : Split(Written, ','))
        {
            if (Item.empty())
                throw TUsageError{QCoreApplication::translate("ormiza-calc",
                                                              "%1=%2: an item of the list is empty")
                                      .arg(Q(Name), Q(Written))};
            FSingles.push_back(ReadOrThrow(Name, Item));
            // Blanks around a number would end a CSV row early if echoed ("50\n").
            FTexts.emplace_back(TrimBlanks(Item));
        }
        FSwept = List;
        FCount = static_cast<std::int64_t>(FTexts.size());
        return;
    }

    const std::vector<std::string_view> Parts = Split(Written, ':');
    if (Parts.size() != 3)
        throw TUsageError{QCoreApplication::translate(
                              "ormiza-calc", "%1=%2: a range is start:stop:step, three numbers")
                              .arg(Q(Name), Q(Written))};
    const TDecimal Start = ParseDecimal(Name, Parts[0]);
    const TDecimal Stop = ParseDecimal(Name, Parts[1]);
    const TDecimal Step = ParseDecimal(Name, Parts[2]);
    int Scale = 0;
    bool First = true;
    // Values far outside the single range in either direction would step through texts of
    // thousands of digits; the limit on digits below refuses them.
    for (const TDecimal *D : {&Start, &Stop, &Step})
        if (!D->Digits.empty())
        {
            Scale = First ? D->Exponent : std::min(Scale, D->Exponent);
            First = false;
        }
    TWideInt A = 0;
    TWideInt B = 0;
    TWideInt S = 0;
    if (!Scaled(Start, Scale, A) || !Scaled(Stop, Scale, B) || !Scaled(Step, Scale, S))
        throw TUsageError{
            QCoreApplication::translate(
                "ormiza-calc", "%1=%2: the range needs more than %3 digits to step exactly")
                .arg(Q(Name), Q(Written))
                .arg(MaxRangeDigits)};
    if (S == 0)
        throw TUsageError{QCoreApplication::translate("ormiza-calc", "%1=%2: the step is zero")
                              .arg(Q(Name), Q(Written))};
    if (S < 0)
        throw TUsageError{QCoreApplication::translate("ormiza-calc", "%1=%2: the step is negative")
                              .arg(Q(Name), Q(Written))};
    if (B < A)
        throw TUsageError{
            QCoreApplication::translate("ormiza-calc", "%1=%2: the stop is below the start")
                .arg(Q(Name), Q(Written))};
    if ((B - A) % S != 0)
        throw TUsageError{
            QCoreApplication::translate(
                "ormiza-calc",
                "%1=%2: the step does not divide stop - start; the last whole step ends at %3")
                .arg(Q(Name), Q(Written), Q(Text128(A + (B - A) / S * S, Scale)))};
    const TWideInt Count = (B - A) / S + 1;
    if (Count > MaxDesigns)
        throw TUsageError{
            QCoreApplication::translate(
                "ormiza-calc", "%1=%2: the range has %3 values, more than the limit of %4 designs")
                .arg(Q(Name), Q(Written), Q(Text128(Count, 0)))
                .arg(MaxDesigns)};
    FSwept = true;
    FRange = true;
    FCount = static_cast<std::int64_t>(Count);
    FStart = A;
    FStep = S;
    FScale = Scale;
}

void TInputValues::Value(std::int64_t I, std::string &Text, float &Single) const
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

std::int64_t DesignCount(const std::vector<TSweptInput> &Inputs, std::string &Exact)
{
    // The message gives the exact count, which passes 10^38 (twelve counts of up to 10^8 make
    // 96 digits) and so __int128: base 10^9 digits, least significant first.
    std::vector<std::uint64_t> Limbs{1};
    for (const auto &Input : Inputs)
    {
        std::uint64_t Carry = 0;
        for (auto &Limb : Limbs)
        {
            const std::uint64_t Product =
                Limb * static_cast<std::uint64_t>(Input.Values.Count()) + Carry;
            Limb = Product % 1000000000u;
            Carry = Product / 1000000000u;
        }
        while (Carry != 0)
        {
            Limbs.push_back(Carry % 1000000000u);
            Carry /= 1000000000u;
        }
    }
    Exact = std::to_string(Limbs.back());
    for (std::size_t I = Limbs.size() - 1; I-- > 0;)
    {
        const std::string Part = std::to_string(Limbs[I]);
        Exact += std::string(9 - Part.size(), '0') + Part;
    }
    if (Limbs.size() > 1 || static_cast<std::int64_t>(Limbs[0]) > MaxDesigns)
        return -1;
    return static_cast<std::int64_t>(Limbs[0]);
}
