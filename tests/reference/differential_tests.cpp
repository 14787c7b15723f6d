// SPDX-License-Identifier: MIT
// CalculateFilter against the MPFR reference: first the reference is pinned to known answers,
// then the two are compared, bit for bit and fault for fault, over a large generated input set.

#include "input_source.h"
#include "reference_filter.h"

#include "tests/support/edge_cases.h"
#include "tests/support/faults.h"
#include "tests/support/filter_table.h"

#include "calc/filter_calculation.h"
#include "calc/float_env.h"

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
using reference::InputSource;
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
