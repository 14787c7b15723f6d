// SPDX-License-Identifier: MIT
#pragma once

// Writing designs as CSV fields and JSON members.

#include "cli/design.h"

#include <string>
#include <string_view>

// The shortest text that reads back to the same single (std::to_chars's).
void AppendShortest(std::string &Out, float Value);

// ",Qreq,...,Efficiency[,RbStandard,...],fault" after a header's input columns; the values after
// a row's. With a separator other than the comma (a spreadsheet's dialect), the numbers are
// written with a decimal comma.
void AppendCsvResultHeader(std::string &Out, bool WithStandard, char Separator = ',');
void AppendCsvResults(std::string &Out, const TOutcome &Outcome, bool WithStandard,
                      char Separator = ',');

// A JSON string with everything escaped that must be; bytes that are not UTF-8 become U+FFFD.
void AppendJsonString(std::string &Out, std::string_view Text);
// "\"Qreq\":...,\"fault\":null}" closing an object whose input members are already written.
void AppendJsonResults(std::string &Out, const TOutcome &Outcome, bool WithStandard);
