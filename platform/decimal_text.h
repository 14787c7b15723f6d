// SPDX-License-Identifier: MIT
#pragma once

// The number grammar shared by the window's fields and the command line, free of Qt and of any
// locale: the caller says which decimal separator the text uses.

#include <string_view>

struct TDecimalSeparator
{
    std::string_view Decimal; // UTF-8, e.g. "." or ","
    bool PointToo;            // '.' is read as the decimal separator as well
};

// Reads Text (UTF-8, surrounding blanks already removed by the caller): an optional sign, digits
// with at most one decimal separator, an optional exponent ('e' or 'E', optional sign, digits).
// Stores the decimal correctly rounded to the 64-bit significand in Value and returns true;
// returns false for anything else, the empty text and values beyond the extended range included.
bool ReadDecimal(std::string_view Text, TDecimalSeparator Separator, long double &Value) noexcept;
