// SPDX-License-Identifier: MIT
#pragma once

// One design: reading a number with a decimal point whatever the locale, and calculating. Shared by
// ormiza-calc's modes and workers, and by any other front end that sweeps.

#include "calc/design_table.h"
#include "calc/errors.h"
#include "calc/standard_parts.h"

#include <optional>
#include <string_view>

// Reads Text (blanks around it allowed, as TrimBlanks takes them) with the window's grammar and a
// decimal point, whatever the locale (a decimal comma too, with DecimalComma: a spreadsheet's
// file), then rounds it to single precision as a field is: NotANumber for a text the grammar
// refuses, Overflow for a value beyond the single range (however far), None when Value is set.
TFault ReadInput(std::string_view Text, float &Value, bool DecimalComma = false);

// Whether Text, which ReadInput read as Value, names a value other than zero that single
// precision cannot tell from zero.
bool VanishesInSingle(std::string_view Text, float Value, bool DecimalComma = false);

struct TOutcome
{
    TFault Fault = TFault::None;
    TFilterResults Results{};
    TStandardParts Standard{};
};

// CalculateFilter, then the standard parts when a series is given; a fault in either is the
// design's fault.
TOutcome CalculateDesign(const TFilterInputs &Inputs, std::optional<TSeries> Series);
