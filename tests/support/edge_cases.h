// SPDX-License-Identifier: MIT
#pragma once

// Designs at the edges of the calculation, each a change to the worked example: those that stop
// with a fault (which kind, raised in which step) and those that still calculate (which results
// they give). One table each, run against CalculateFilter and against the MPFR reference.

#include "tests/support/faults.h"
#include "tests/support/filter_table.h"

#include <cfloat>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace Support
{

// 1.3 * Uin lies exactly midway between two singles; extended precision with the double 0.7,
// slightly below 0.7, tips step 3 to the upper one, where plain double arithmetic gives the lower.
inline TFilterInputs StepThreeTieInputs()
{
    return {1,  0.01f, 3,  40,     FromBits(0x41400022) /* 12.000032424926758 */, 1, 100, 50,
            10, 125,   50, 0.0001f};
}

struct TFaultCase
{
    const char *What; // for messages only
    void (*Change)(TFilterInputs &);
    Fault Kind;
    int Step; // 1 to 13: the step whose operation raises Kind
};

inline const TFaultCase FaultCases[] = {
    {"all inputs zero", [](TFilterInputs &In) { In = {}; }, Fault::InvalidOp, 1},
    {"Uo1mOut 0", [](TFilterInputs &In) { In.Uo1mOut = 0; }, Fault::ZeroDivide, 1},
    {"Uo1mOut -0", [](TFilterInputs &In) { In.Uo1mOut = -0.0f; }, Fault::ZeroDivide, 1},
    {"Uo1max 1e30 over Uo1mOut 1e-30: beyond the single range",
     [](TFilterInputs &In)
     {
         In.Uo1max = 1e30f;
         In.Uo1mOut = 1e-30f;
     },
     Fault::Overflow, 1},
    {"Uo1max not a number",
     [](TFilterInputs &In) { In.Uo1max = std::numeric_limits<float>::quiet_NaN(); },
     Fault::InvalidOp, 1},
    {"Uo1max infinite over 0",
     [](TFilterInputs &In)
     {
         In.Uo1max = std::numeric_limits<float>::infinity();
         In.Uo1mOut = 0;
     },
     Fault::ZeroDivide, 1},
    {"Uo FLT_MAX, UceMin half its ulp (tie rounds up)",
     [](TFilterInputs &In)
     {
         In.Uo = FLT_MAX;
         In.UceMin = 0x1p103f;
         In.Uo1max = 0;
     },
     Fault::Overflow, 2},
    // Values the window can never send still end in a fault, never in an infinity.
    {"Uo infinite", [](TFilterInputs &In) { In.Uo = std::numeric_limits<float>::infinity(); },
     Fault::Overflow, 2},
    {"Io the largest single: twice it is beyond the range",
     [](TFilterInputs &In) { In.Io = FLT_MAX; }, Fault::Overflow, 4},
    {"RthJa 0", [](TFilterInputs &In) { In.RthJa = 0; }, Fault::ZeroDivide, 5},
    {"RthJa 0, TjOverMax = TambMax",
     [](TFilterInputs &In)
     {
         In.RthJa = 0;
         In.TjOverMax = 45;
     },
     Fault::InvalidOp, 5},
    {"TjOverMax and TambMax infinite: they cancel",
     [](TFilterInputs &In)
     {
         In.TjOverMax = std::numeric_limits<float>::infinity();
         In.TambMax = std::numeric_limits<float>::infinity();
     },
     Fault::InvalidOp, 5},
    {"H21e 0", [](TFilterInputs &In) { In.H21e = 0; }, Fault::ZeroDivide, 7},
    {"H21e 0, Io 0",
     [](TFilterInputs &In)
     {
         In.H21e = 0;
         In.Io = 0;
     },
     Fault::InvalidOp, 7},
    {"Io 0", [](TFilterInputs &In) { In.Io = 0; }, Fault::ZeroDivide, 8},
    {"IbMilli below the single range",
     [](TFilterInputs &In)
     {
         In.Io = 1e-30f;
         In.H21e = 1e20f;
     },
     Fault::ZeroDivide, 8},
    {"Fp 0", [](TFilterInputs &In) { In.Fp = 0; }, Fault::ZeroDivide, 9},
    {"Fp 0, Uo1max 0",
     [](TFilterInputs &In)
     {
         In.Fp = 0;
         In.Uo1max = 0;
     },
     Fault::InvalidOp, 9},
    {"RbKilo exactly 0",
     [](TFilterInputs &In)
     {
         In.Uo1max = 1.25f;
         In.UceMin = -2.5f;
     },
     Fault::ZeroDivide, 9},
    {"Uo1max 0", [](TFilterInputs &In) { In.Uo1max = 0; }, Fault::ZeroDivide, 11},
    {"H21e -1", [](TFilterInputs &In) { In.H21e = -1; }, Fault::InvalidOp, 11},
    {"H21e -1, Uin 0",
     [](TFilterInputs &In)
     {
         In.H21e = -1;
         In.UceMin = -10.25f;
         In.Uo1max = 1.25f;
     },
     Fault::InvalidOp, 11},
    {"Uin 0",
     [](TFilterInputs &In)
     {
         In.UceMin = -10.25f;
         In.Uo1max = 1.25f;
     },
     Fault::ZeroDivide, 11},
    {"Uin 0, Uo 0",
     [](TFilterInputs &In)
     {
         In.Uo = 0;
         In.UceMin = -1.25f;
         In.Uo1max = 1.25f;
     },
     Fault::InvalidOp, 11},
    {"H22e not a number",
     [](TFilterInputs &In) { In.H22e = std::numeric_limits<float>::quiet_NaN(); }, Fault::InvalidOp,
     11},
};

struct TCalculatingCase
{
    const char *What; // for messages only
    void (*Change)(TFilterInputs &);
    // The results known for this design, as bit patterns.
    std::vector<std::pair<float TFilterResults::*, std::uint32_t>> Known;
    // Whether every result not in Known is the worked example's.
    bool OthersAsWorkedExample;
};

inline const TCalculatingCase CalculatingCases[] = {
    {"H22e 0",
     [](TFilterInputs &In) { In.H22e = 0; },
     {{&TFilterResults::Qcalc, 0x42E84212 /* 116.129044 */}},
     true},
    {"H11b 0",
     [](TFilterInputs &In) { In.H11b = 0; },
     {{&TFilterResults::H11e, 0x00000000},
      {&TFilterResults::Qcalc, 0x42E84212 /* 116.129044 */},
      {&TFilterResults::Rout, 0x3DA83A83 /* 0.0821428522 */}},
     true},
    {"negative Uo1mOut",
     [](TFilterInputs &In) { In.Uo1mOut = -In.Uo1mOut; },
     {{&TFilterResults::Qreq, 0xC2A00001 /* -80.0000076 */},
      {&TFilterResults::CbMicro, 0xC3A17628 /* -322.923096 */}},
     true},
    {"tie in step 3 goes to the upper single",
     [](TFilterInputs &In) { In = StepThreeTieInputs(); },
     {{&TFilterResults::Uin, 0x41800011 /* 16.0000324249267578125 */},
      {&TFilterResults::UceAllowed, 0x41A6667D /* 20.8000431060791015625 */}},
     false},
};

// What a calculation of the case gave against what it must give: one line per result that
// differs, naming it, with both bit patterns. Empty when all is as it must be.
inline std::string Differences(const TCalculatingCase &C, const TFilterResults &Got)
{
    TFilterResults Expected = WorkedExampleResults();
    for (const auto &[Member, Pattern] : C.Known)
        Expected.*Member = FromBits(Pattern);
    std::string Text;
    for (const TResultRow &Row : Results)
    {
        bool IsKnown = C.OthersAsWorkedExample;
        for (const auto &Known : C.Known)
            IsKnown = IsKnown || Known.first == Row.Member;
        const std::uint32_t Want = Bits(Expected.*Row.Member);
        const std::uint32_t Have = Bits(Got.*Row.Member);
        if (IsKnown && Want != Have)
        {
            char Line[96];
            std::snprintf(Line, sizeof Line, "%.*s: 0x%08X instead of 0x%08X\n",
                          static_cast<int>(Row.Name.size()), Row.Name.data(),
                          static_cast<unsigned>(Have), static_cast<unsigned>(Want));
            Text += Line;
        }
    }
    return Text;
}

} // namespace Support
