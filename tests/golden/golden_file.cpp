// SPDX-License-Identifier: MIT
#include "golden_file.h"

#include "calc/design_table.h"
#include "calc/errors.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <sstream>

namespace golden
{
namespace
{

using Inputs = std::array<std::uint32_t, InputCount>;
using Results = std::array<std::uint32_t, ResultCount>;
using Support::Fault;

// The faults a calculation ends in, written by the core's names for them.
struct FaultWord
{
    // The fault kind as the test support records it.
    Fault Kind;
    // The core's own fault, whose FaultName is the word written on a line.
    TFault Core;
};

constexpr FaultWord FaultWords[] = {
    {Fault::InvalidOp, TFault::InvalidOperation},
    {Fault::ZeroDivide, TFault::DivisionByZero},
    {Fault::Overflow, TFault::Overflow},
};

// Writes eight uppercase hex digits, with a space before each pattern but the first, so 0x3F99999A
// appends " 3F99999A".
void Append(std::string &Out, std::uint32_t Pattern)
{
    char Text[12];
    std::snprintf(Text, sizeof Text, "%08X", static_cast<unsigned>(Pattern));
    if (!Out.empty())
        Out += ' ';
    Out += Text;
}

// A word is taken only if it is exactly eight characters long and strtoul reads it to its end.
bool ReadPattern(std::istringstream &In, std::uint32_t &Pattern)
{
    std::string Word;
    if (!(In >> Word) || Word.size() != 8)
        return false;
    char *End = nullptr;
    const unsigned long Value = std::strtoul(Word.c_str(), &End, 16);
    Pattern = static_cast<std::uint32_t>(Value);
    return *End == '\0';
}

} // namespace

// Flattens the inputs to their bit patterns, then adds " :" and either the result patterns or the
// fault's name.
std::string Line(const Case &C)
{
    std::string Out;
    for (std::uint32_t P : std::bit_cast<Inputs>(C.Inputs))
        Append(Out, P);
    Out += " :";
    if (C.Outcome.Kind == Fault::None)
    {
        for (std::uint32_t P : std::bit_cast<Results>(C.Outcome.Results))
            Append(Out, P);
        return Out;
    }
    for (const FaultWord &F : FaultWords)
        if (F.Kind == C.Outcome.Kind)
            return Out + ' ' + std::string(FaultName(F.Core));
    // Reached only for a fault kind that FaultWords does not name.
    std::abort();
}

std::optional<Case> Parse(const std::string &Text)
{
    if (Text.empty() || Text[0] == '#')
        return std::nullopt;
    std::istringstream In(Text);
    Inputs I{};
    for (std::uint32_t &P : I)
        if (!ReadPattern(In, P))
            return std::nullopt;
    std::string Colon;
    if (!(In >> Colon) || Colon != ":")
        return std::nullopt;
    Case C;
    C.Inputs = std::bit_cast<TFilterInputs>(I);
    std::string Word;
    // Hex patterns hold neither a '-' nor "overflow", so either one marks a fault line;
    // "invalid-operation" is found by its hyphen.
    if (Text.find('-') != std::string::npos || Text.find("overflow") != std::string::npos)
    {
        if (!(In >> Word))
            return std::nullopt;
        // A word that matches no name leaves Kind at None, and the line is refused below.
        for (const FaultWord &F : FaultWords)
            if (Word == FaultName(F.Core))
                C.Outcome.Kind = F.Kind;
        if (C.Outcome.Kind == Fault::None)
            return std::nullopt;
    }
    else
    {
        Results R{};
        for (std::uint32_t &P : R)
            if (!ReadPattern(In, P))
                return std::nullopt;
        C.Outcome.Results = std::bit_cast<TFilterResults>(R);
    }
    // Any further word makes the line fail the format.
    if (In >> Word)
        return std::nullopt; // anything left over
    return C;
}

} // namespace golden
