// SPDX-License-Identifier: MIT
#include "calc/design.h"

#include "calc/decimal_text.h"
#include "calc/single_rounding.h"

namespace
{

// Both separators keep PointToo set, so with DecimalComma the text "1,5" and the text "1.5" both
// read as 1.5.
TDecimalSeparator SeparatorOf(bool DecimalComma)
{
    return DecimalComma ? TDecimalSeparator{",", true} : TDecimalSeparator{".", true};
}

} // namespace

TFault ReadInput(std::string_view Text, float &Value, bool DecimalComma)
{
    const TDecimalSeparator Separator = SeparatorOf(DecimalComma);
    const std::string_view Number = TrimBlanks(Text);
    long double Wide = 0;
    // ReadDecimal returns false in two cases: the grammar refuses the text, or the value is too
    // large even for the extended range. Scanning the text again tells these two cases apart.
    if (!ReadDecimal(Number, Separator, Wide))
    {
        // The grammar took it, so the value lies beyond even the extended range.
        TDecimalParts Parts;
        return ScanDecimal(Number, Separator, Parts) ? TFault::Overflow : TFault::NotANumber;
    }
    try
    {
        // A value the single cannot hold comes back as a thrown EMathError. That error's kind is
        // returned, and the assignment to Value never happens.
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
    // If CalculateStandardParts throws, Results keeps the figures CalculateFilter already stored.
    // If CalculateFilter throws, Results stays zero-filled.
    TOutcome Outcome;
    try
    {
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

bool VanishesInSingle(std::string_view Text, float Value, bool DecimalComma)
{
    // A single that is not zero is already distinct from zero.
    if (Value != 0)
        return false;
    TDecimalParts Parts;
    if (!ScanDecimal(TrimBlanks(Text), SeparatorOf(DecimalComma), Parts))
        return false;
    auto NotZero = [](std::string_view Digits)
    { return Digits.find_first_not_of('0') != std::string_view::npos; };
    // The exponent is ignored. For example, "1e-50" has Integer "1" and gives true, while "0.00e5"
    // gives false.
    return NotZero(Parts.Integer) || NotZero(Parts.Fraction);
}
