// SPDX-License-Identifier: MIT
#include "cli/design_fields.h"

// A linear search of the twelve input names, matched exactly, case included.
std::optional<int> InputIndex(std::string_view Name)
{
    for (int I = 0; I < InputCount; ++I)
        if (InputFields[I].Name == Name)
            return I;
    return std::nullopt;
}

std::string_view FaultName(TFault Fault)
{
    // None gives the empty text, and so does any value outside the listed ones, through the return
    // after the switch.
    switch (Fault)
    {
    case TFault::None:
        return "";
    case TFault::InvalidOperation:
        return "invalid-operation";
    case TFault::DivisionByZero:
        return "division-by-zero";
    case TFault::Overflow:
        return "overflow";
    case TFault::NotANumber:
        return "not-a-number";
    }
    return "";
}
