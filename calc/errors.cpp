// SPDX-License-Identifier: MIT
#include "calc/errors.h"

std::string_view FaultName(TFault Fault) noexcept
{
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
    // A TFault cast from a number outside the enumerators gets the same empty name as None.
    return "";
}
