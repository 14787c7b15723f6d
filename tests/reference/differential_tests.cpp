// SPDX-License-Identifier: MIT
// CalculateFilter against the MPFR reference: first the reference is pinned to known answers,
// then the two are compared, bit for bit and fault for fault, over a large generated input set.

#include "reference_filter.h"

#include "tests/support/edge_cases.h"
#include "tests/support/faults.h"
#include "tests/support/filter_table.h"

#include "calc/filter_calculation.h"
#include "platform/float_env.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <sstream>
#include <string>

namespace
{

using namespace Support;
using reference::Outcome;

constexpr int FieldCount = static_cast<int>(Inputs.size());
using Fields = std::array<float, Inputs.size()>;

TFilterInputs ToInputs(const Fields &F)
{
    TFilterInputs In{};
    for (int I = 0; I < FieldCount; ++I)
        In.*Inputs[I].Member = F[I];
    return In;
}

std::string Hex(float F)
{
    char Text[48];
    std::snprintf(Text, sizeof Text, "0x%08X (%.9g)", static_cast<unsigned>(Bits(F)),
                  static_cast<double>(F));
    return Text;
}

TEST(ReferenceFilter, ReproducesTheWorkedExample)
{
    const Outcome Out = reference::CalculateFilter(WorkedExampleInputs());
    ASSERT_EQ(Out.Kind, Fault::None) << FaultName(Out.Kind) << " in step " << Out.Step;
    for (const TResultRow &Row : Results)
        EXPECT_EQ(Bits(Out.Results.*Row.Member), Row.ExampleBits)
            << Row.Name << ": " << Hex(Out.Results.*Row.Member);
}

TEST(ReferenceFilter, RaisesTheFaultOfTheFirstFailingOperation)
{
    for (const TFaultCase &C : FaultCases)
    {
        TFilterInputs In = WorkedExampleInputs();
        C.Change(In);
        const Outcome Out = reference::CalculateFilter(In);
        EXPECT_EQ(Out.Kind, C.Kind) << C.What;
        EXPECT_EQ(Out.Step, C.Step) << C.What;
    }
}

TEST(ReferenceFilter, KeepsCalculatingAtTheEdges)
{
    for (const TCalculatingCase &C : CalculatingCases)
    {
        SCOPED_TRACE(C.What);
        TFilterInputs In = WorkedExampleInputs();
        C.Change(In);
        const Outcome Out = reference::CalculateFilter(In);
        ASSERT_EQ(Out.Kind, Fault::None) << FaultName(Out.Kind) << " in step " << Out.Step;
        EXPECT_EQ(Differences(C, Out.Results), "");
    }
}

// The rounding that ends every step, where it is easiest to get wrong: ties, denormals and
// the edge of the single range.
TEST(ReferenceFilter, RoundsToSingleCorrectly)
{
    struct Case
    {
        long double Value;
        Fault Kind;
        std::uint32_t Pattern;
    };
    const Case Cases[] = {
        {0x1.000001p0L, Fault::None, 0x3F800000},              // tie, to even: down
        {0x1.000003p0L, Fault::None, 0x3F800002},              // tie, to even: up
        {0x1.0000010000000002p0L, Fault::None, 0x3F800001},    // just above a tie
        {0x1p-150L, Fault::None, 0x00000000},                  // half the smallest denormal
        {-0x1p-150L, Fault::None, 0x80000000},                 // ... keeps its sign
        {0x1.0000000000000002p-150L, Fault::None, 0x00000001}, // just above it
        {0x1.4p-148L, Fault::None, 0x00000002},                // 2.5 denormal units: to even
        {0x1.cp-148L, Fault::None, 0x00000004},                // 3.5 units: to even
        {0x1.ffffffp-127L, Fault::None, 0x00800000}, // tie between largest denormal and FLT_MIN
        {0x1.fffffefffffffffep127L, Fault::None, 0x7F7FFFFF}, // just below FLT_MAX + half ulp
        {0x1.ffffffp127L, Fault::Overflow, 0},                // FLT_MAX + half ulp: tie goes up
        {-0x1.ffffffp127L, Fault::Overflow, 0},
        {0x1p16000L, Fault::Overflow, 0},
        {std::numeric_limits<long double>::infinity(), Fault::Overflow, 0},
        {std::numeric_limits<long double>::quiet_NaN(), Fault::InvalidOp, 0},
    };
    for (const Case &C : Cases)
    {
        float Result = 0;
        const Fault Kind = reference::RoundToSingle(C.Value, Result);
        EXPECT_EQ(Kind, C.Kind) << static_cast<double>(C.Value);
        if (C.Kind == Fault::None)
        {
            EXPECT_EQ(Bits(Result), C.Pattern) << static_cast<double>(C.Value);
        }
    }
}

// Inputs from raw 64-bit draws only, mapped by hand: the standard distributions differ
// between library implementations, and the set must be the same everywhere.
class InputSource
{
public:
    explicit InputSource(std::uint64_t Seed) : FEngine(Seed) {}

    TFilterInputs Next()
    {
        Fields F{};
        const std::uint32_t Kind = Below(100);
        if (Kind < 30) // around the worked example
            for (int I = 0; I < FieldCount; ++I)
                F[I] = Signed(Perturbed(I, 2), 20);
        else if (Kind < 45) // same design, scaled by up to 2^60 either way
            for (int I = 0; I < FieldCount; ++I)
                F[I] = Signed(Perturbed(I, 60), 4);
        else if (Kind < 60) // anything a float can hold, infinities and not-a-numbers included
            for (int I = 0; I < FieldCount; ++I)
                F[I] = FromBits(Raw32());
        else if (Kind < 85) // each field on its own
            for (int I = 0; I < FieldCount; ++I)
                F[I] = AnyField(I);
        else if (Kind < 95)
            F = Crafted();
        else // extremes only
            for (int I = 0; I < FieldCount; ++I)
                F[I] = Extreme();
        return ToInputs(F);
    }

private:
    std::uint64_t Raw() { return FEngine(); }
    std::uint32_t Raw32() { return static_cast<std::uint32_t>(Raw() >> 32); }
    std::uint32_t Below(std::uint32_t N)
    {
        return static_cast<std::uint32_t>((static_cast<std::uint64_t>(Raw32()) * N) >> 32);
    }
    int Between(int Low, int High) { return Low + static_cast<int>(Below(High - Low + 1)); }
    double Unit() { return static_cast<double>(Raw() >> 11) * 0x1p-53; }

    float Signed(float F, std::uint32_t OneIn) { return Below(OneIn) == 0 ? -F : F; }

    // Field I of the worked example times a factor between 2^-Octaves and 2^(Octaves+1).
    float Perturbed(int I, int Octaves)
    {
        const double Factor = std::ldexp(1.0 + Unit(), Between(-Octaves, Octaves));
        return static_cast<float>(static_cast<double>(FromBits(Inputs[I].ExampleBits)) * Factor);
    }

    float Dyadic(int Range, int Denominator)
    {
        return static_cast<float>(Between(-Range, Range)) / static_cast<float>(Denominator);
    }

    float Special()
    {
        static constexpr std::uint32_t Patterns[] = {
            0x00000000, 0x80000000, 0x7F800000, 0xFF800000, 0x7FC00000, 0xFFC00000,
            0x7FA00000, // signalling not-a-number
            0x7F7FFFFF, 0xFF7FFFFF, 0x00800000, 0x80800000, 0x00000001, 0x80000001,
            0x007FFFFF, 0x3F800000, 0xBF800000, 0x3F000000, 0x40000000, 0x3F7FFFFF,
            0x3F800001, 0x7EFFFFFF, 0x7F000000, 0x73000000, // 2^103, half an ulp of FLT_MAX
            0x00000003};
        return FromBits(Patterns[Below(std::size(Patterns))]);
    }

    float Subnormal() { return FromBits(Raw32() & 0x807FFFFFu); }

    // Magnitude 2^123 or more.
    float Huge()
    {
        const std::uint32_t Exponent = 250u + Below(5);
        return FromBits((Raw32() & 0x807FFFFFu) | (Exponent << 23));
    }

    float Tiny()
    {
        const std::uint32_t Exponent = 1u + Below(20);
        return FromBits((Raw32() & 0x807FFFFFu) | (Exponent << 23));
    }

    float Extreme()
    {
        switch (Below(4))
        {
        case 0:
            return Subnormal();
        case 1:
            return Huge();
        case 2:
            return Tiny();
        default:
            return Special();
        }
    }

    float AnyField(int I)
    {
        switch (Below(10))
        {
        case 0:
        case 1:
        case 2:
        case 3:
            return Signed(Perturbed(I, 3), 8);
        case 4:
            return FromBits(Raw32());
        case 5:
            return Subnormal();
        case 6:
            return Huge();
        case 7:
            return Special();
        case 8:
            return Dyadic(16, 4); // small exact values: exact sums, cancellations, zeros
        default:
            return Tiny();
        }
    }

    // Designs steered into the spots where the arithmetic is decided: exact zeros, ties,
    // the edges of the single range.
    Fields Crafted()
    {
        Fields F{};
        for (int I = 0; I < FieldCount; ++I)
            F[I] = Perturbed(I, 2);
        float &Uo1max = F[0], &Uo1mOut = F[1], &UceMin = F[2], &TambMax = F[3], &Uo = F[4],
              &Io = F[5], &Fp = F[6], &H21e = F[7], &TjOverMax = F[9], &RthJa = F[10];
        const float Zero = Below(2) == 0 ? 0.0f : -0.0f;
        switch (Below(12))
        {
        case 0: // Uin exactly zero, sometimes Uo too
            Uo = Below(4) == 0 ? Zero : Dyadic(64, 8);
            Uo1max = Dyadic(64, 8);
            UceMin = -(Uo + Uo1max);
            break;
        case 1: // RbKilo exactly zero
            Uo1max = Dyadic(64, 8);
            Uo = Dyadic(128, 4);
            UceMin = -2.0f * Uo1max;
            break;
        case 2: // 1 + H21e exactly zero
            H21e = -1.0f;
            if (Below(3) == 0)
            {
                Uo = Dyadic(64, 4);
                Uo1max = Dyadic(16, 4);
                UceMin = -(Uo + Uo1max);
            }
            break;
        case 3:
            RthJa = Zero;
            if (Below(2) == 0)
                TjOverMax = TambMax;
            break;
        case 4:
            if (Below(2) == 0)
                Io = Zero;
            else
                H21e = Zero;
            if (Below(3) == 0)
                Io = H21e = Zero;
            break;
        case 5:
            Fp = Zero;
            if (Below(2) == 0)
                Uo1max = Zero;
            break;
        case 6:
            Uo1max = Zero;
            break;
        case 7: // IbMilli near or below the bottom of the single range
            Io = Below(2) == 0 ? Subnormal() : Tiny();
            H21e = Signed(Huge(), 4);
            break;
        case 8:
            StepThreeTie(F);
            break;
        case 9: // Uin at the overflow threshold: FLT_MAX plus half an ulp, nudged
        {
            const float Sign = Below(2) == 0 ? 1.0f : -1.0f;
            Uo = Sign * FLT_MAX;
            UceMin = Sign * 0x1p103f;
            Uo1max = Below(4) == 0 ? Zero : -Sign * std::ldexp(1.0f, Between(50, 76));
            break;
        }
        case 10: // 2 * Io at the overflow threshold
            Io = FromBits((Below(2) << 31) | (0x7EFFFFF0u + Below(32)));
            break;
        default: // Qreq at either end of the single range
            if (Below(2) == 0)
            {
                Uo1max = Signed(FromBits(0x7F7FFF00u + Below(256)), 2);
                Uo1mOut = FromBits(0x3F7FFF00u + Below(512));
            }
            else
            {
                Uo1max = Subnormal();
                Uo1mOut = static_cast<float>(1.0 + 3.0 * Unit());
            }
            break;
        }
        return F;
    }

    // Uin = 5j * 2^e with j odd and 13j a 25-bit number: then 1.3 * Uin = 13j * 2^(e-1) lies
    // exactly midway between two singles. Uo is chosen so that the sum in step 2 gives Uin.
    void StepThreeTie(Fields &F)
    {
        const std::uint32_t J = 1290557u + 2u * Below(645277u); // odd, 13j in [2^24, 2^25)
        const double Uin = std::ldexp(5.0 * J, Between(-20, -4));
        const float UceMin = static_cast<float>(Between(1, 8));
        const float Uo1max = static_cast<float>(Between(1, 8)) / 4.0f;
        const double Uo = Uin - UceMin - Uo1max; // exact
        if (static_cast<double>(static_cast<float>(Uo)) != Uo)
            return;
        F[0] = Uo1max;
        F[2] = UceMin;
        F[4] = static_cast<float>(Uo);
    }

    std::mt19937_64 FEngine;
};

Outcome RunProduction(const TFilterInputs &In)
{
    const TCalculation Got = Calculate(In);
    Outcome Out;
    Out.Kind = Got.Kind;
    Out.Results = Got.Results;
    return Out;
}

bool Same(const Outcome &Expected, const Outcome &Actual)
{
    if (Expected.Kind != Actual.Kind)
        return false;
    if (Expected.Kind != Fault::None)
        return true;
    for (const TResultRow &Row : Results)
        if (Bits(Expected.Results.*Row.Member) != Bits(Actual.Results.*Row.Member))
            return false;
    return true;
}

std::string Describe(const TFilterInputs &In, const Outcome &Expected, const Outcome &Actual)
{
    std::ostringstream Text;
    Text << "inputs:";
    for (const TInputRow &Row : Inputs)
        Text << ' ' << Row.Name << '=' << Hex(In.*Row.Member);
    Text << "\nreference: " << FaultName(Expected.Kind);
    if (Expected.Kind != Fault::None)
        Text << " in step " << Expected.Step;
    Text << "\nproduction: " << FaultName(Actual.Kind);
    if (Expected.Kind == Fault::None || Actual.Kind == Fault::None)
    {
        for (const TResultRow &Row : Results)
        {
            const float E = Expected.Results.*Row.Member;
            const float A = Actual.Results.*Row.Member;
            Text << "\n  " << Row.Name << ": reference " << Hex(E) << ", production " << Hex(A);
            if (Bits(E) != Bits(A))
                Text << "  <-- differs";
        }
    }
    return Text.str();
}

// Designs whose Rout depends on the square root taking its argument rounded to double: with the
// argument kept at 64 bits each would come out one unit higher or lower. Such inputs are too
// rare for the generated set to meet, so they were searched for and are kept here.
TEST(ReferenceFilterDifferential, SquareRootArgumentIsRoundedToDouble)
{
    // Input bit patterns in field order, and the Rout each must give.
    const std::array<std::uint32_t, Inputs.size()> Patterns[] = {
        {0x3F224DB0, 0x3C9598B2, 0x41238045, 0x4187A6A6, 0x4087F5EB, 0x3DC2539E, 0x42BEE6F1,
         0x429F69AB, 0x39CBB343, 0x43CBE485, 0x42A8B423, 0x3A9D9B85},
        {0x3F0DECC4, 0x3DBC2BB5, 0x4074304C, 0x4304B01F, 0x421EB230, 0x3EE380BE, 0x4288C0A8,
         0x42AE6163, 0x39025E22, 0x426968CA, 0x423BFD51, 0x3915E65D},
        {0x3F8883D7, 0x3DEF7A38, 0x4125950D, 0x41A7663E, 0x403A8841, 0x3E713B54, 0x432DB399,
         0x423F56A3, 0x38A2CA3B, 0x4263B053, 0x436CC2EB, 0x3AA0E4F6},
        {0x3F156577, 0x3CEC60C7, 0x4107EBA6, 0x4288767F, 0x408D8EFD, 0x4022B16D, 0x43B3C078,
         0x43C42C2F, 0x3665951A, 0x4426E2FE, 0x43BCB176, 0x39EA27AD},
    };
    const std::uint32_t Rout[] = {0x3FDF2988, 0x3F6B173A, 0x4039E474, 0x3DC07194};

    LoadFloatingPointEnvironment();
    for (std::size_t C = 0; C < std::size(Patterns); ++C)
    {
        Fields F{};
        for (int I = 0; I < FieldCount; ++I)
            F[I] = FromBits(Patterns[C][I]);
        const TFilterInputs In = ToInputs(F);
        const Outcome Expected = reference::CalculateFilter(In);
        ASSERT_EQ(Expected.Kind, Fault::None) << "case " << C;
        EXPECT_EQ(Bits(Expected.Results.Rout), Rout[C]) << "case " << C;
        EXPECT_TRUE(Same(Expected, RunProduction(In))) << "case " << C << '\n'
                                                       << Describe(In, Expected, RunProduction(In));
    }
}

TEST(ReferenceFilterDifferential, ProductionMatchesReferenceBitForBit)
{
    LoadFloatingPointEnvironment();

    constexpr int CaseCount = 200000;
    constexpr int ReportedMismatches = 10;
    InputSource Source(0x4F524D495A41ull);
    int Mismatches = 0;
    std::array<int, 4> ByKind{};
    for (int Case = 0; Case < CaseCount; ++Case)
    {
        const TFilterInputs In = Source.Next();
        const Outcome Expected = reference::CalculateFilter(In);
        const Outcome Actual = RunProduction(In);
        ++ByKind[static_cast<std::size_t>(Expected.Kind)];
        if (Same(Expected, Actual))
            continue;
        if (++Mismatches <= ReportedMismatches)
            ADD_FAILURE() << "case " << Case << '\n' << Describe(In, Expected, Actual);
    }

    RecordProperty("cases", CaseCount);
    RecordProperty("mismatches", Mismatches);
    std::printf("differential: %d cases (%d results, %d invalid operation, %d division by zero, "
                "%d overflow), %d mismatches\n",
                CaseCount, ByKind[0], ByKind[1], ByKind[2], ByKind[3], Mismatches);
    EXPECT_EQ(Mismatches, 0);
}

} // namespace
