// SPDX-License-Identifier: MIT
// The filter calculation against known values: the worked example bit for bit, the edge designs
// (the fault each raises, or the results it still gives), and the floating-point environment the
// results depend on.

#include "tests/support/edge_cases.h"
#include "tests/support/faults.h"
#include "tests/support/filter_table.h"
#include "tests/support/float_environment.h"

#include "calc/filter_calculation.h"
#include "calc/float_env.h"
#include "calc/single_rounding.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdlib>

namespace
{

using namespace Support;

class CalcTest : public ::testing::Test
{
protected:
    void SetUp() override { LoadFloatingPointEnvironment(); }
};

TEST_F(CalcTest, WorkedExampleBitForBit)
{
    // The table itself: each result pattern is the single its decimal stands for.
    for (const TResultRow &Row : Results)
        EXPECT_EQ(Bits(std::strtof(Row.ExampleDecimal, nullptr)), Row.ExampleBits) << Row.Name;

    const TCalculation Got = Calculate(WorkedExampleInputs());
    ASSERT_EQ(Got.Kind, Fault::None);
    for (const TResultRow &Row : Results)
        EXPECT_EQ(Bits(Got.Results.*Row.Member), Row.ExampleBits) << Row.Name;
}

TEST_F(CalcTest, EdgeDesignsRaiseTheirFault)
{
    for (const TFaultCase &C : FaultCases)
    {
        TFilterInputs In = WorkedExampleInputs();
        C.Change(In);
        EXPECT_EQ(Calculate(In).Kind, C.Kind) << C.What;
    }
}

TEST_F(CalcTest, EdgeDesignsThatStillCalculate)
{
    for (const TCalculatingCase &C : CalculatingCases)
    {
        SCOPED_TRACE(C.What);
        TFilterInputs In = WorkedExampleInputs();
        C.Change(In);
        const TCalculation Got = Calculate(In);
        ASSERT_EQ(Got.Kind, Fault::None) << FaultName(Got.Kind);
        EXPECT_EQ(Differences(C, Got.Results), "");
    }
}

TEST_F(CalcTest, SameInputsSameBits)
{
    const TCalculation First = Calculate(WorkedExampleInputs());
    ASSERT_EQ(First.Kind, Fault::None);
    TFilterInputs Failing = WorkedExampleInputs();
    Failing.H21e = 0;
    ASSERT_EQ(Calculate(Failing).Kind, Fault::ZeroDivide);
    const TCalculation Second = Calculate(WorkedExampleInputs());
    ASSERT_EQ(Second.Kind, Fault::None);
    for (const TResultRow &Row : Results)
        EXPECT_EQ(Bits(First.Results.*Row.Member), Bits(Second.Results.*Row.Member)) << Row.Name;
}

#if !ORMIZA_PORTABLE_EXTENDED
TEST(FloatingPointEnvironment, LoadedWordAndItsEffect)
{
    // The tie in step 3 shows the precision control: with a 53-bit significand the wider
    // intermediate is lost and the stored value is the lower neighbour.
    SetControlWord(0x127F);
    const float Double = CalculateFilter(StepThreeTieInputs()).UceAllowed;
    LoadFloatingPointEnvironment();
    EXPECT_TRUE(StartupEnvironmentLoaded()) << std::hex << CurrentControlWord();
    EXPECT_EQ(OrmizaControlWord, 0x133F);
    const float Extended = CalculateFilter(StepThreeTieInputs()).UceAllowed;
    EXPECT_EQ(Double, 20.80004119873046875f);
    EXPECT_EQ(Extended, 20.8000431060791015625f);
}
#endif

TEST(RoundToSingle, OverflowUnderflowAndTies)
{
    LoadFloatingPointEnvironment();
    const long double Max = 3.40282346638528859811704183484516925e38L; // largest single
    const long double HalfUlp = 1.0141204801825835211973625643008e31L; // 2^103
    EXPECT_EQ(RoundToSingle(Max + HalfUlp / 2), FLT_MAX);
    EXPECT_THROW(RoundToSingle(Max + HalfUlp), EOverflow); // the tie goes to even: 2^128
    EXPECT_THROW(RoundToSingle(-1e39L), EOverflow);
    EXPECT_EQ(Bits(RoundToSingle(0x1p-150L)), 0u);        // half the smallest: to even, zero
    EXPECT_EQ(Bits(RoundToSingle(0x1.8p-149L)), 2u);      // 1.5 ulp: to even, two
    EXPECT_EQ(Bits(RoundToSingle(1e-40L)), Bits(1e-40f)); // a denormal, no fault
}

} // namespace
