// SPDX-License-Identifier: MIT
#pragma once

// The golden vectors of the calculation: one case a line, in hex text, compressed with gzip
// (`zcat tests/golden/filter_vectors.txt.gz | less` shows them). A line holds the twelve input
// bit patterns in field order, a colon, and then either the thirteen result bit patterns in
// result order or the name of the fault. Lines starting with '#' are comments.
//
//   3F99999A 3C75C28F ... 3951B717 : 42A00001 41466666 ... 4291294B
//   00000000 3C75C28F ... 3951B717 : invalid-operation

#include "tests/support/faults.h"

#include "calc/filter_calculation.h"

#include <optional>
#include <string>

namespace golden
{

struct Case
{
    TFilterInputs Inputs{};
    Support::TCalculation Outcome; // the fault, or the results
};

std::string Line(const Case &C);

// The case on a line; nothing for a comment or a line that does not follow the format.
std::optional<Case> Parse(const std::string &Line);

} // namespace golden
