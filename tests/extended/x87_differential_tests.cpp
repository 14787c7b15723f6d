// SPDX-License-Identifier: MIT
// The MPFR extended type against the x87 unit it stands in for, on one x86 machine: first each
// operation on random 80-bit operands, then the whole calculation on a million generated
// designs, results and fault kinds bit for bit.

#include "golden_file.h"
#include "input_source.h"

#include "tests/support/faults.h"

#include "calc/filter_steps.h"
#include "calc/float_env.h"
#include "calc/portable_extended.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

static_assert(ORMIZA_HAVE_X87_EXTENDED);

namespace
{

using Support::CalculateWith;
using Support::TCalculation;

// The ten bytes of an x87 value: the significand with its explicit integer bit, then sign and
// exponent. Random bits go where the format allows them.
class OperandSource
{
public:
    explicit OperandSource(std::uint64_t Seed) : FEngine(Seed) {}

    long double Next()
    {
        std::uint64_t Significand = FEngine();
        unsigned Exponent = 0;
        switch (FEngine() % 8)
        {
        case 0: // anywhere in the range, the top included
            Exponent = static_cast<unsigned>(FEngine() % 0x7FFF);
            break;
        case 1: // denormals and the smallest normals
            Exponent = static_cast<unsigned>(FEngine() % 3);
            break;
        case 2: // near the largest finite values
            Exponent = 0x7FFE - static_cast<unsigned>(FEngine() % 3);
            break;
        case 3: // few significant bits: exact sums, ties, cancellations
            Significand &= ~0ull << (FEngine() % 64);
            [[fallthrough]];
        default: // the values a calculation meets
            Exponent = 0x3FFF - 200 + static_cast<unsigned>(FEngine() % 400);
            break;
        }
        // The integer bit is set exactly for normal numbers; anything else is no x87 number.
        Significand = Exponent == 0 ? Significand & ~(1ull << 63) : Significand | (1ull << 63);
        const std::uint16_t SignAndExponent =
            static_cast<std::uint16_t>(Exponent | ((FEngine() & 1) << 15));
        long double Value = 0;
        std::memcpy(&Value, &Significand, 8);
        std::memcpy(reinterpret_cast<char *>(&Value) + 8, &SignAndExponent, 2);
        return Value;
    }

private:
    std::mt19937_64 FEngine;
};

std::string Show(long double V)
{
    char Text[64];
    std::snprintf(Text, sizeof Text, "%La", V);
    return Text;
}

bool SameBits(long double A, long double B)
{
    if (std::isnan(A) || std::isnan(B))
        return std::isnan(A) && std::isnan(B); // the payload carries no result
    return std::memcmp(&A, &B, 10) == 0;
}

TEST(X87Differential, EachOperationRoundsAsTheX87Unit)
{
    LoadFloatingPointEnvironment();
    const TPortableExtended::TRange Range;
    constexpr int PairCount = 200000;
    OperandSource Source(0x4F504552414E44ull);
    int Mismatches = 0;
    const auto Check = [&](const char *What, long double A, long double B, long double Hardware,
                           long double Portable)
    {
        if (!SameBits(Hardware, Portable) && ++Mismatches <= 10)
            ADD_FAILURE() << What << " of " << Show(A) << " and " << Show(B) << ": x87 "
                          << Show(Hardware) << ", MPFR " << Show(Portable);
    };
    for (int I = 0; I < PairCount; ++I)
    {
        const long double A = Source.Next();
        const long double B = Source.Next();
        const TPortableExtended PA = TPortableExtended::FromLongDouble(A);
        const TPortableExtended PB = TPortableExtended::FromLongDouble(B);
        ASSERT_TRUE(SameBits(PA.ToLongDouble(), A)) << Show(A);
        Check("sum", A, B, A + B, (PA + PB).ToLongDouble());
        Check("difference", A, B, A - B, (PA - PB).ToLongDouble());
        Check("product", A, B, A * B, (PA * PB).ToLongDouble());
        Check("quotient", A, B, A / B, (PA / PB).ToLongDouble());
        Check("root of double", A, A, RootOfDouble(A), RootOfDouble(PA).ToLongDouble());
        const float Hardware = ToSingle(A);
        const float Portable = ToSingle(PA);
        if (std::bit_cast<std::uint32_t>(Hardware) != std::bit_cast<std::uint32_t>(Portable) &&
            ++Mismatches <= 10)
            ADD_FAILURE() << "single of " << Show(A) << ": x87 " << Hardware << ", MPFR "
                          << Portable;
    }
    std::printf("x87 operations: %d operand pairs, 6 operations each, %d mismatches\n", PairCount,
                Mismatches);
    EXPECT_EQ(Mismatches, 0);
}

TEST(X87Differential, CalculationGivesTheSameBitsAndFaults)
{
    LoadFloatingPointEnvironment();
    // bench/run-x87-differential.sh asks for more through ORMIZA_DIFFERENTIAL_CASES.
    const char *Asked = std::getenv("ORMIZA_DIFFERENTIAL_CASES");
    const long CaseCount = Asked != nullptr ? std::atol(Asked) : 1000000;
    reference::InputSource Source(0x58383744494646ull);
    long Mismatches = 0;
    long Faults = 0;
    for (long Case = 0; Case < CaseCount; ++Case)
    {
        const TFilterInputs In = Source.Next();
        const TCalculation Hardware = CalculateWith(TFilterSteps<long double>::Calculate, In);
        const TCalculation Portable = CalculateWith(TFilterSteps<TPortableExtended>::Calculate, In);
        Faults += Hardware.Kind != Support::Fault::None;
        if (!Support::SameBits(Hardware, Portable) && ++Mismatches <= 10)
            ADD_FAILURE() << "case " << Case << "\n  x87:  " << golden::Line({In, Hardware})
                          << "\n  MPFR: " << golden::Line({In, Portable});
    }
    std::printf("x87 differential: %ld cases (%ld with a fault), %ld mismatches\n", CaseCount,
                Faults, Mismatches);
    EXPECT_EQ(Mismatches, 0);
}

} // namespace
