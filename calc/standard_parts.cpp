// SPDX-License-Identifier: MIT
#include "calc/standard_parts.h"

#include "calc/single_rounding.h"

#include "calc/decimal_text.h"
#include "calc/float_env.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace
{

// IEC 60063. E6, E12 and E24 keep their historical two-digit values (2.7, 3.3, 4.7 ... are not
// the rounded powers); E48 and E96 take every fourth and every second value of E192, which is
// the three-digit rounding of 10^(i/192) except 9.20 where the rounding gives 9.19.
constexpr std::array<std::uint16_t, 6> E6{10, 15, 22, 33, 47, 68};
constexpr std::array<std::uint16_t, 12> E12{10, 12, 15, 18, 22, 27, 33, 39, 47, 56, 68, 82};
constexpr std::array<std::uint16_t, 24> E24{10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30,
                                            33, 36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91};
constexpr std::array<std::uint16_t, 192> E192{
    100, 101, 102, 104, 105, 106, 107, 109, 110, 111, 113, 114, 115, 117, 118, 120, 121, 123,
    124, 126, 127, 129, 130, 132, 133, 135, 137, 138, 140, 142, 143, 145, 147, 149, 150, 152,
    154, 156, 158, 160, 162, 164, 165, 167, 169, 172, 174, 176, 178, 180, 182, 184, 187, 189,
    191, 193, 196, 198, 200, 203, 205, 208, 210, 213, 215, 218, 221, 223, 226, 229, 232, 234,
    237, 240, 243, 246, 249, 252, 255, 258, 261, 264, 267, 271, 274, 277, 280, 284, 287, 291,
    294, 298, 301, 305, 309, 312, 316, 320, 324, 328, 332, 336, 340, 344, 348, 352, 357, 361,
    365, 370, 374, 379, 383, 388, 392, 397, 402, 407, 412, 417, 422, 427, 432, 437, 442, 448,
    453, 459, 464, 470, 475, 481, 487, 493, 499, 505, 511, 517, 523, 530, 536, 542, 549, 556,
    562, 569, 576, 583, 590, 597, 604, 612, 619, 626, 634, 642, 649, 657, 665, 673, 681, 690,
    698, 706, 715, 723, 732, 741, 750, 759, 768, 777, 787, 796, 806, 816, 825, 835, 845, 856,
    866, 876, 887, 898, 909, 920, 931, 942, 953, 965, 976, 988,
};

struct TSeriesValues
{
    std::vector<std::uint16_t> Values; // one decade, ascending
    int Digits;                        // 2 or 3
};

const TSeriesValues &Values(TSeries Series)
{
    static const auto Make = [](std::span<const std::uint16_t> All, std::size_t Step, int Digits)
    {
        TSeriesValues Result{{}, Digits};
        for (std::size_t I = 0; I < All.size(); I += Step)
            Result.Values.push_back(All[I]);
        return Result;
    };
    static const TSeriesValues Table[] = {Make(E6, 1, 2),   Make(E12, 1, 2),  Make(E24, 1, 2),
                                          Make(E192, 4, 3), Make(E192, 2, 3), Make(E192, 1, 3)};
    return Table[static_cast<int>(Series)];
}

// A non-negative number Integer * 2^Two * 5^Five, compared exactly with another through a small
// unsigned big integer: the decimal standard values and the binary single meet nowhere else.
struct TScaled
{
    std::uint64_t Integer;
    int Two;
    int Five;
};

class TBig
{
public:
    explicit TBig(std::uint64_t Value)
    {
        FWords = {static_cast<std::uint32_t>(Value), static_cast<std::uint32_t>(Value >> 32)};
        Trim();
    }
    void Multiply(std::uint32_t Factor)
    {
        std::uint64_t Carry = 0;
        for (auto &Word : FWords)
        {
            const std::uint64_t Product = std::uint64_t{Word} * Factor + Carry;
            Word = static_cast<std::uint32_t>(Product);
            Carry = Product >> 32;
        }
        if (Carry != 0)
            FWords.push_back(static_cast<std::uint32_t>(Carry));
    }
    void MultiplyByPowerOfFive(int Count)
    {
        for (; Count >= 13; Count -= 13)
            Multiply(1220703125u); // 5^13
        std::uint32_t Rest = 1;
        for (; Count > 0; --Count)
            Rest *= 5;
        Multiply(Rest);
    }
    void ShiftLeft(int Bits)
    {
        FWords.insert(FWords.begin(), static_cast<std::size_t>(Bits / 32), 0u);
        const int Shift = Bits % 32;
        if (Shift == 0)
            return;
        std::uint32_t Carry = 0;
        for (auto &Word : FWords)
        {
            const std::uint32_t Next = Word >> (32 - Shift);
            Word = (Word << Shift) | Carry;
            Carry = Next;
        }
        if (Carry != 0)
            FWords.push_back(Carry);
    }
    friend int Compare(const TBig &A, const TBig &B)
    {
        if (A.FWords.size() != B.FWords.size())
            return A.FWords.size() < B.FWords.size() ? -1 : 1;
        for (std::size_t I = A.FWords.size(); I-- > 0;)
            if (A.FWords[I] != B.FWords[I])
                return A.FWords[I] < B.FWords[I] ? -1 : 1;
        return 0;
    }

private:
    void Trim()
    {
        while (!FWords.empty() && FWords.back() == 0)
            FWords.pop_back();
    }
    std::vector<std::uint32_t> FWords;
};

int Compare(TScaled A, TScaled B)
{
    // Divide both by the smaller power of each prime, so that every exponent left is >= 0.
    const int Two = std::min(A.Two, B.Two);
    const int Five = std::min(A.Five, B.Five);
    TBig X(A.Integer);
    TBig Y(B.Integer);
    X.MultiplyByPowerOfFive(A.Five - Five);
    Y.MultiplyByPowerOfFive(B.Five - Five);
    X.ShiftLeft(A.Two - Two);
    Y.ShiftLeft(B.Two - Two);
    return Compare(X, Y);
}

// A standard value: Mantissa * 10^Exponent.
struct TStandard
{
    std::uint64_t Mantissa;
    int Exponent;
    TScaled Scaled() const { return {Mantissa, Exponent, Exponent}; }
    TStandard Times(const TStandard &Other) const
    {
        return {Mantissa * Other.Mantissa, Exponent + Other.Exponent};
    }
};

float ToSingle(const TStandard &S)
{
    const std::string Text = std::to_string(S.Mantissa) + 'e' + std::to_string(S.Exponent);
    long double Value = 0;
    ReadDecimal(Text, {".", true}, Value); // always readable; beyond the extended range never
    return RoundToSingle(Value);
}

} // namespace

float NearestStandard(float Value, TSeries Series)
{
    const bool Negative = std::signbit(Value);
    const float Magnitude = std::fabs(Value);
    int BinaryExponent = 0;
    const float Fraction = std::frexp(Magnitude, &BinaryExponent);
    // Magnitude = Significand * 2^(BinaryExponent - 24), exactly.
    const TScaled X{static_cast<std::uint64_t>(std::ldexp(Fraction, 24)), BinaryExponent - 24, 0};
    const TScaled XSquared{X.Integer * X.Integer, 2 * X.Two, 0};

    // Candidates from two decades below the estimated one to two above: the estimate is off by
    // at most one, and the nearest value lies within one decade of the magnitude. Candidate J
    // is value J % N of decade First + J / N, in ascending order.
    const TSeriesValues &Series10 = Values(Series);
    const int N = static_cast<int>(Series10.Values.size());
    const int First = static_cast<int>(std::floor(std::log10(static_cast<double>(Magnitude)))) - 2;
    auto Candidate = [&](int J)
    {
        return TStandard{Series10.Values[static_cast<std::size_t>(J % N)],
                         First + J / N - (Series10.Digits - 1)};
    };

    // The largest candidate not above the magnitude, then the nearer of it and the next in ratio:
    // a below x below b, and x / a < b / x exactly when x^2 < a * b.
    int Low = 0;      // Candidate(Low) <= x
    int High = 5 * N; // Candidate(High) > x
    while (High - Low > 1)
    {
        const int Middle = (Low + High) / 2;
        if (Compare(Candidate(Middle).Scaled(), X) <= 0)
            Low = Middle;
        else
            High = Middle;
    }
    const TStandard A = Candidate(Low);
    const TStandard B = Candidate(Low + 1);
    const TStandard &Nearest =
        Compare(A.Scaled(), X) == 0 || Compare(XSquared, A.Times(B).Scaled()) < 0 ? A : B;
    const float Result = ToSingle(Nearest);
    return Negative ? -Result : Result;
}

TStandardParts CalculateStandardParts(const TFilterInputs &Inputs, const TFilterResults &Results,
                                      TSeries Series)
{
    TStandardParts Parts{};
    Parts.RbStandard = NearestStandard(Results.RbKilo, Series);
    Parts.CbStandard = NearestStandard(Results.CbMicro, Series);
    const TAchievedFilter Achieved =
        CalculateAchieved(Inputs, Results, Parts.RbStandard, Parts.CbStandard);
    Parts.QcalcStandard = Achieved.Qcalc;
    Parts.RoutStandard = Achieved.Rout;
    return Parts;
}
