// SPDX-License-Identifier: MIT
#pragma once

// The window's twelve inputs and thirteen results, row by row as the Calculate command binds
// them, with the worked example beside them: the texts typed, the singles they give, the results
// those give and the texts the window shows. The tests, benchmarks, fuzz targets and the
// screenshot tool take these facts from here.

#include "calc/filter_calculation.h"

#include <array>
#include <bit>
#include <cstdint>

namespace Support
{

inline std::uint32_t Bits(float F)
{
    return std::bit_cast<std::uint32_t>(F);
}

inline float FromBits(std::uint32_t B)
{
    return std::bit_cast<float>(B);
}

struct TInputRow
{
    const char *Name; // the member of TFilterInputs
    float TFilterInputs::*Member;
    const char *Field;         // the window's field, by name
    const char *ExampleText;   // the worked example, '.' standing for the user's separator
    std::uint32_t ExampleBits; // the single that text gives
};

// In the order the fields are read.
inline constexpr std::array<TInputRow, 12> Inputs = {{
    {"Uo1max", &TFilterInputs::Uo1max, "Edit1", "1.2", 0x3F99999A},
    {"Uo1mOut", &TFilterInputs::Uo1mOut, "Edit2", "0.015", 0x3C75C28F},
    {"UceMin", &TFilterInputs::UceMin, "Edit3", "2.2", 0x400CCCCD},
    {"TambMax", &TFilterInputs::TambMax, "Edit4", "45", 0x42340000},
    {"Uo", &TFilterInputs::Uo, "Edit5", "9", 0x41100000},
    {"Io", &TFilterInputs::Io, "Edit7", "0.35", 0x3EB33333},
    {"Fp", &TFilterInputs::Fp, "Edit8", "100", 0x42C80000},
    {"H21e", &TFilterInputs::H21e, "Edit9", "60", 0x42700000},
    {"H11b", &TFilterInputs::H11b, "Edit10", "0.8", 0x3F4CCCCD},
    {"TjOverMax", &TFilterInputs::TjOverMax, "Edit12", "125", 0x42FA0000},
    {"RthJa", &TFilterInputs::RthJa, "Edit13", "70", 0x428C0000},
    {"H22e", &TFilterInputs::H22e, "Edit14", "0.0002", 0x3951B717},
}};

struct TResultRow
{
    const char *Name; // the member of TFilterResults
    float TFilterResults::*Member;
    const char *Label; // the window's result label, by name
    int Decimals;      // of its text (fixed notation, precision 8)
    std::uint32_t ExampleBits;
    const char *ExampleDecimal; // the same single to nine digits, for a reader to check
    const char *ExampleText;    // as the label shows it, '.' standing for the user's separator
};

// In the order the labels are written.
inline constexpr std::array<TResultRow, 13> Results = {{
    {"Qreq", &TFilterResults::Qreq, "L1", 1, 0x42A00001, "80.0000076", "80.0"},
    {"Uin", &TFilterResults::Uin, "L2", 1, 0x41466666, "12.3999996", "12.4"},
    {"UceAllowed", &TFilterResults::UceAllowed, "L3", 0, 0x4180F5C2, "16.1199989", "16"},
    {"IcAllowed", &TFilterResults::IcAllowed, "L4", 2, 0x3F333333, "0.699999988", "0.70"},
    {"PcMax", &TFilterResults::PcMax, "L5", 2, 0x3F924925, "1.14285719", "1.14"},
    {"Pc", &TFilterResults::Pc, "L6", 2, 0x3F9851EA, "1.18999982", "1.19"},
    {"IbMilli", &TFilterResults::IbMilli, "L7", 2, 0x40BAAAAA, "5.83333302", "5.83"},
    {"RbKilo", &TFilterResults::RbKilo, "L8", 2, 0x3F49DFD1, "0.788571417", "0.79"},
    {"CbMicro", &TFilterResults::CbMicro, "L9", 0, 0x43A17628, "322.923096", "323"},
    {"H11e", &TFilterResults::H11e, "L10", 2, 0x42433333, "48.7999992", "48.80"},
    {"Qcalc", &TFilterResults::Qcalc, "L11", 1, 0x42E82E99, "116.091011", "116.1"},
    {"Rout", &TFilterResults::Rout, "L12", 2, 0x3F4DE074, "0.804206133", "0.80"},
    {"Efficiency", &TFilterResults::Efficiency, "L13", 1, 0x4291294B, "72.5806503", "72.6"},
}};

static_assert(sizeof(TFilterInputs) == Inputs.size() * sizeof(float), "a row per input");
static_assert(sizeof(TFilterResults) == Results.size() * sizeof(float), "a row per result");

inline TFilterInputs WorkedExampleInputs()
{
    TFilterInputs In{};
    for (const TInputRow &Row : Inputs)
        In.*Row.Member = FromBits(Row.ExampleBits);
    return In;
}

inline TFilterResults WorkedExampleResults()
{
    TFilterResults Out{};
    for (const TResultRow &Row : Results)
        Out.*Row.Member = FromBits(Row.ExampleBits);
    return Out;
}

} // namespace Support
