// SPDX-License-Identifier: MIT
#pragma once

// The design table's rows (calc/design_table.h) with the worked example beside them: the texts
// typed, the singles they give, the results those give and the texts the window shows. The
// tests, benchmarks, fuzz targets and the screenshot tool take these facts from here.

#include "calc/design_table.h"

#include <array>
#include <bit>
#include <cstdint>
#include <string_view>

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

// The worked example, by input: the text typed ('.' standing for the user's separator) and the
// single it gives.
struct TInputExample
{
    std::string_view Name;
    const char *Text;
    std::uint32_t Bits;
};

inline constexpr std::array<TInputExample, InputCount> InputExamples{{
    {"Uo1max", "1.2", 0x3F99999A},
    {"Uo1mOut", "0.015", 0x3C75C28F},
    {"UceMin", "2.2", 0x400CCCCD},
    {"TambMax", "45", 0x42340000},
    {"Uo", "9", 0x41100000},
    {"Io", "0.35", 0x3EB33333},
    {"Fp", "100", 0x42C80000},
    {"H21e", "60", 0x42700000},
    {"H11b", "0.8", 0x3F4CCCCD},
    {"TjOverMax", "125", 0x42FA0000},
    {"RthJa", "70", 0x428C0000},
    {"H22e", "0.0002", 0x3951B717},
}};

// The worked example, by result: the single, the same to nine digits for a reader to check, and
// the text the window shows ('.' standing for the user's separator).
struct TResultExample
{
    std::string_view Name;
    std::uint32_t Bits;
    const char *Decimal;
    const char *Text;
};

inline constexpr std::array<TResultExample, ResultCount> ResultExamples{{
    {"Qreq", 0x42A00001, "80.0000076", "80.0"},
    {"Uin", 0x41466666, "12.3999996", "12.4"},
    {"UceAllowed", 0x4180F5C2, "16.1199989", "16"},
    {"IcAllowed", 0x3F333333, "0.699999988", "0.70"},
    {"PcMax", 0x3F924925, "1.14285719", "1.14"},
    {"Pc", 0x3F9851EA, "1.18999982", "1.19"},
    {"IbMilli", 0x40BAAAAA, "5.83333302", "5.83"},
    {"RbKilo", 0x3F49DFD1, "0.788571417", "0.79"},
    {"CbMicro", 0x43A17628, "322.923096", "323"},
    {"H11e", 0x42433333, "48.7999992", "48.80"},
    {"Qcalc", 0x42E82E99, "116.091011", "116.1"},
    {"Rout", 0x3F4DE074, "0.804206133", "0.80"},
    {"Efficiency", 0x4291294B, "72.5806503", "72.6"},
}};

// A table row joined with its example.
struct TInputRow
{
    std::string_view Name;
    float TFilterInputs::*Member;
    std::string_view Field;
    const char *ExampleText;
    std::uint32_t ExampleBits;
};

struct TResultRow
{
    std::string_view Name;
    float TFilterResults::*Member;
    std::string_view Label;
    int Decimals;
    std::uint32_t ExampleBits;
    const char *ExampleDecimal;
    const char *ExampleText;
};

namespace Detail
{

constexpr std::array<TInputRow, InputCount> JoinInputs()
{
    std::array<TInputRow, InputCount> Rows{};
    for (std::size_t I = 0; I < Rows.size(); ++I)
    {
        const TDesignInput &Row = DesignInputs[I];
        const TInputExample &Example = InputExamples[I];
        if (Example.Name != Row.Name)
            throw "the example's inputs are not in the design table's order";
        Rows[I] = {Row.Name, Row.Member, Row.Field, Example.Text, Example.Bits};
    }
    return Rows;
}

constexpr std::array<TResultRow, ResultCount> JoinResults()
{
    std::array<TResultRow, ResultCount> Rows{};
    for (std::size_t I = 0; I < Rows.size(); ++I)
    {
        const TDesignResult &Row = DesignResults[I];
        const TResultExample &Example = ResultExamples[I];
        if (Example.Name != Row.Name)
            throw "the example's results are not in the design table's order";
        Rows[I] = {Row.Name,     Row.Member,      Row.Label,   Row.Decimals,
                   Example.Bits, Example.Decimal, Example.Text};
    }
    return Rows;
}

} // namespace Detail

// In the order the fields are read, and the order the labels are written.
inline constexpr std::array<TInputRow, InputCount> Inputs = Detail::JoinInputs();
inline constexpr std::array<TResultRow, ResultCount> Results = Detail::JoinResults();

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
