// SPDX-License-Identifier: MIT
#pragma once

// A seeded stream of calculation inputs for the differential tests and the golden vectors:
// designs around the worked example, random bit patterns, denormals, zeros, negatives, huge
// values, and designs steered to exact zeros, ties and the edges of the single range. The same
// seed gives the same inputs on every processor and with every standard library.

#include "tests/support/filter_table.h"

#include "calc/filter_calculation.h"

#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <random>

namespace reference
{

using Support::FromBits;
using Support::Inputs;

// Inputs from raw 64-bit draws only, mapped by hand: the standard distributions differ
// between library implementations, and the set must be the same everywhere.
class InputSource
{
public:
    using Fields = std::array<float, Inputs.size()>;
    static constexpr int FieldCount = static_cast<int>(Inputs.size());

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
        TFilterInputs In{};
        for (std::size_t I = 0; I < Inputs.size(); ++I)
            In.*Inputs[I].Member = F[I];
        return In;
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

} // namespace reference
