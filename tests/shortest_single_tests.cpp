// SPDX-License-Identifier: MIT
// The shortest text of a single without to_chars, held to to_chars itself: every power of two
// and its two neighbours (where the singles below are denser than those above), subnormals,
// whole numbers written in full, and random bit patterns.

#include "calc/shortest_single.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace
{

std::string ToChars(float Value)
{
    char Buffer[64];
    return std::string(Buffer, std::to_chars(Buffer, Buffer + sizeof Buffer, Value).ptr);
}

std::vector<float> Cases()
{
    std::vector<float> Values{0.0f,
                              -0.0f,
                              1e10f,
                              1.5e10f,
                              16777217.0f,
                              123456789.0f,
                              1e-45f,
                              std::numeric_limits<float>::max(),
                              std::numeric_limits<float>::infinity()};
    for (int E = -149; E <= 127; ++E)
    {
        const float P = std::ldexp(1.0f, E);
        Values.insert(Values.end(), {P, std::nextafter(P, 0.0f), std::nextafter(P, 1e38f), -P});
    }
    for (int I = 0; I <= 20000; ++I)
    {
        const auto F = static_cast<float>(I); // exact: I < 2^24
        Values.insert(Values.end(), {F, F / 1000.0f, F * 1000.0f});
    }
    for (std::uint32_t Bits = 0; Bits < 20000; ++Bits) // the smallest subnormals
    {
        float F;
        std::memcpy(&F, &Bits, sizeof F);
        Values.push_back(F);
    }
    std::mt19937 Random(20261213);
    while (Values.size() < 300000)
    {
        const auto Bits = static_cast<std::uint32_t>(Random());
        float F;
        std::memcpy(&F, &Bits, sizeof F);
        if (std::isfinite(F))
            Values.push_back(F);
    }
    return Values;
}

TEST(ShortestSingle, WritesWhatToCharsWrites)
{
    int Differing = 0;
    for (const float Value : Cases())
        if (ShortestSingle(Value) != ToChars(Value) && ++Differing <= 10)
            ADD_FAILURE() << std::hexfloat << Value << ": to_chars " << ToChars(Value) << ", got "
                          << ShortestSingle(Value);
    EXPECT_EQ(Differing, 0);
}

} // namespace
