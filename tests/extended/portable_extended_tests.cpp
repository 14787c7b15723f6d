// SPDX-License-Identifier: MIT
// The MPFR extended type on any processor: the corners of the x87 format it must reproduce, no
// memory allocated by a calculation, and calculations on several threads at once.

#include "tests/support/faults.h"
#include "tests/support/filter_table.h"

#include "calc/filter_steps.h"
#include "calc/float_env.h"
#include "calc/portable_extended.h"

#include <gtest/gtest.h>

#include <gmp.h>

#include <array>
#include <atomic>
#include <bit>
#include <cfloat>
#include <cstdint>
#include <cstdlib>
#include <thread>
#include <vector>

namespace
{

using TExt = TPortableExtended;
using Steps = TFilterSteps<TExt>;

const TFilterInputs WorkedExample = Support::WorkedExampleInputs();

// The thirteen results as bit patterns, to compare at once.
using TPatterns = std::array<std::uint32_t, ResultCount>;
TPatterns Patterns(const TFilterResults &R)
{
    TPatterns P{};
    for (std::size_t I = 0; I < Support::Results.size(); ++I)
        P[I] = Support::Bits(R.*Support::Results[I].Member);
    return P;
}
const TPatterns WorkedResults = Patterns(Support::WorkedExampleResults());

std::uint32_t Bits(float F)
{
    return std::bit_cast<std::uint32_t>(F);
}

// Values as exact long double literals: every long double this program is built with holds them.
long double Value(const TExt &X)
{
    return X.ToLongDouble();
}

TEST(PortableExtended, RoundsLikeTheX87Format)
{
    const TExt::TRange Range;
    const TExt One(1);
    const TExt Ulp = TExt::FromLongDouble(0x1p-63L); // one unit in the last place of 1
    // Ties at 64 bits go to even.
    EXPECT_EQ(Value(One + TExt::FromLongDouble(0x1p-64L)), 1.0L);
    EXPECT_EQ(Value(One + Ulp + TExt::FromLongDouble(0x1p-64L)), 1.0L + 0x1p-62L);
    // Denormals keep fewer bits; the smallest is 2^-16445, and half of it rounds to zero.
    const TExt Smallest = TExt::FromLongDouble(0x1p-16445L);
    EXPECT_EQ(Value(Smallest), 0x1p-16445L);
    EXPECT_EQ(Value(Smallest / TExt(2)), 0.0L);
    EXPECT_EQ(Value((Smallest * TExt(3)) / TExt(2)), 0x1p-16444L); // 1.5 units: to even
    EXPECT_EQ(Value(TExt::FromLongDouble(0x1.8p-16400L) * TExt(0.25)), 0x1.8p-16402L);
    // Past the largest finite value is an infinity, not a fault; 0 * inf is not a number.
    const TExt Huge = TExt::FromLongDouble(0x1p16383L);
    EXPECT_TRUE(IsInfinite(Huge * TExt(2)));
    EXPECT_FALSE(IsInfinite(Huge + Huge * TExt(0.5)));
    EXPECT_TRUE(IsNaN(TExt(0) * (Huge * TExt(2))));
    // The square root takes its argument rounded to double: 1 + 2^-60 becomes 1.
    EXPECT_EQ(Value(RootOfDouble(One + TExt::FromLongDouble(0x1p-60L))), 1.0L);
    EXPECT_EQ(Value(RootOfDouble(TExt(2))), 0x1.6a09e667f3bcc908p0L);
    // Single rounding: ties to even, denormals, the overflow threshold.
    EXPECT_EQ(Bits(ToSingle(TExt::FromLongDouble(0x1.000001p0L))), 0x3F800000u);
    EXPECT_EQ(Bits(ToSingle(TExt::FromLongDouble(0x1.8p-149L))), 2u);
    EXPECT_EQ(Bits(ToSingle(TExt::FromLongDouble(0x1.fffffefffffffffep127L))), 0x7F7FFFFFu);
    EXPECT_THROW(RoundToSingle(TExt::FromLongDouble(0x1.ffffffp127L)), EOverflow);
}

TEST(PortableExtended, ReadsDecimalsAtTheFormatsPrecision)
{
    // Just above the midpoint of two singles: at 64 bits it stays above and rounds up.
    const TExt Above = TExt::FromDecimal(
        "1.000000059604644776317112360934357351077403565189852751791477203369140625");
    EXPECT_EQ(RoundToSingle(Above), 1.00000011920928955078125f);
    // Just below a midpoint by 2^-70: at 64 bits it lands on it, and the tie goes to even.
    const TExt Below = TExt::FromDecimal(
        "1.00000017881393432617187415296950284285573235495363086462020874023437500");
    EXPECT_EQ(RoundToSingle(Below), 1.0000002384185791015625f);
    // Just below one by 2^-70: at 64 bits that is one itself.
    EXPECT_EQ(Value(TExt::FromDecimal("0.99999999999999999999915293")), 1.0L);
    EXPECT_TRUE(IsInfinite(TExt::FromDecimal("1.2e4933")));
    EXPECT_EQ(Value(TExt::FromDecimal("3e-4951")), 0x1p-16445L); // the smallest denormal
    EXPECT_EQ(Value(TExt::FromDecimal("1.8e-4951")), 0.0L);      // below half of it
}

TEST(PortableExtended, CalculatesTheWorkedExampleAndLeavesMpfrAsItWas)
{
    const mpfr_exp_t Emin = mpfr_get_emin();
    const mpfr_exp_t Emax = mpfr_get_emax();
    EXPECT_EQ(Patterns(Steps::Calculate(WorkedExample)), WorkedResults);
    EXPECT_EQ(mpfr_get_emin(), Emin);
    EXPECT_EQ(mpfr_get_emax(), Emax);
}

std::atomic<long> Allocations{0};

void *CountedAllocate(std::size_t Size)
{
    ++Allocations;
    return std::malloc(Size);
}
void *CountedReallocate(void *Block, std::size_t, std::size_t Size)
{
    ++Allocations;
    return std::realloc(Block, Size);
}
void CountedFree(void *Block, std::size_t)
{
    std::free(Block);
}

TEST(PortableExtended, CalculatesWithoutAllocatingMemory)
{
    TFilterInputs Fails = WorkedExample;
    Fails.H21e = 0;                                          // a division by zero in step 7
    Support::CalculateWith(Steps::Calculate, WorkedExample); // whatever a first call sets up
    void *(*Allocate)(std::size_t) = nullptr;
    void *(*Reallocate)(void *, std::size_t, std::size_t) = nullptr;
    void (*Free)(void *, std::size_t) = nullptr;
    mp_get_memory_functions(&Allocate, &Reallocate, &Free);
    mp_set_memory_functions(CountedAllocate, CountedReallocate, CountedFree);
    Allocations = 0;
    for (int I = 0; I < 1000; ++I)
    {
        Steps::Calculate(WorkedExample);
        TFilterInputs Scaled = WorkedExample;
        Scaled.Fp = 0x1p-140f; // denormal intermediates in the extended format
        Scaled.Uo1mOut = 1e-30f;
        Support::CalculateWith(Steps::Calculate, Scaled);
        Support::CalculateWith(Steps::Calculate, Fails);
    }
    const long Counted = Allocations;
    mp_set_memory_functions(Allocate, Reallocate, Free);
    EXPECT_EQ(Counted, 0);
}

TEST(PortableExtended, EachThreadCalculatesAlike)
{
    constexpr int ThreadCount = 4;
    std::vector<std::thread> Threads;
    std::atomic<int> Wrong{0};
    for (int T = 0; T < ThreadCount; ++T)
        Threads.emplace_back(
            [&Wrong]
            {
                LoadFloatingPointEnvironment(); // once per thread, before its first calculation
                for (int I = 0; I < 2000; ++I)
                {
                    Wrong += Patterns(Steps::Calculate(WorkedExample)) != WorkedResults;
                }
            });
    for (std::thread &T : Threads)
        T.join();
    EXPECT_EQ(Wrong, 0);
}

} // namespace
