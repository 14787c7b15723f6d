// SPDX-License-Identifier: MIT
#pragma once

// A design's results as CSV fields, the same bytes from every front end: a sweep downloaded from
// the web page matches ormiza-calc's output for the same sweep.

#include "calc/design.h"

#include <string>

// The shortest text that reads back to the same single (std::to_chars's).
void AppendShortest(std::string &Out, float Value);

// ",Qreq,...,Efficiency[,RbStandard,...],fault" after a header's input columns; the values after
// a row's. With a separator other than the comma (a spreadsheet's dialect), the numbers are
// written with a decimal comma.
void AppendCsvResultHeader(std::string &Out, bool WithStandard, char Separator = ',');
void AppendCsvResults(std::string &Out, const TOutcome &Outcome, bool WithStandard,
                      char Separator = ',');
