// SPDX-License-Identifier: MIT
#include "cli/design.h"

#include "calc/decimal_text.h"
#include "calc/single_rounding.h"

// Text, with the blanks around it ignored, is read as a decimal with a point and then rounded to
// single precision. A failure in rounding gives the fault it carries, and unreadable text gives
// NotANumber.
TFault ReadInput(std::string_view Text, float &Value)
{
    constexpr TDecimalSeparator Point{".", true};
    long double Wide = 0;
    if (!ReadDecimal(TrimBlanks(Text), Point, Wide))
        return TFault::NotANumber;
    try
    {
        Value = RoundToSingle(Wide);
    }
    catch (const EMathError &Error)
    {
        return Error.Fault();
    }
    return TFault::None;
}

TOutcome CalculateDesign(const TFilterInputs &Inputs, std::optional<TSeries> Series)
{
    TOutcome Outcome;
    try
    {
        // When only the standard parts throw, Results keeps what CalculateFilter returned, but
        // Fault is still set.
        Outcome.Results = CalculateFilter(Inputs);
        if (Series)
            Outcome.Standard = CalculateStandardParts(Inputs, Outcome.Results, *Series);
    }
    catch (const EMathError &Error)
    {
        Outcome.Fault = Error.Fault();
    }
    return Outcome;
}
