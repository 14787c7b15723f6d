// SPDX-License-Identifier: MIT
#include "calc/filter_calculation.h"

#include "calc/extended.h"
#include "calc/filter_steps.h"

TFilterResults CalculateFilter(const TFilterInputs &Inputs)
{
    return TFilterSteps<TExtended>::Calculate(Inputs);
}

TAchievedFilter CalculateAchieved(const TFilterInputs &Inputs, const TFilterResults &Earlier,
                                  float RbKilo, float CbMicro)
{
    return TFilterSteps<TExtended>::CalculateAchieved(Inputs, Earlier, RbKilo, CbMicro);
}

// This always throws: a not-a-number becomes EInvalidOp, and any other value, an infinity
// included, becomes EOverflow.
void RaiseNonFiniteSingle(float Result)
{
    if (std::isnan(Result))
        throw EInvalidOp();
    throw EOverflow();
}
