// SPDX-License-Identifier: MIT
#pragma once

// One design from texts to output: reading a number the command line's way, calculating, and
// writing the results as CSV fields or JSON members. Shared by every mode and every worker.

#include "cli/design_fields.h"

#include <optional>
#include <string>
#include <string_view>

// Reads Text with the window's grammar and a decimal point, whatever the locale, then rounds it
// to single precision as a field is: NotANumber for an unreadable text, Overflow for a value
// beyond the single range, None when Value is set.
TFault ReadInput(std::string_view Text, float &Value);

struct TOutcome
{
    TFault Fault = TFault::None;
    TFilterResults Results{};
    TStandardParts Standard{};
};

// CalculateFilter, then the standard parts when a series is given; a fault in either is the
// design's fault.
TOutcome CalculateDesign(const TFilterInputs &Inputs, std::optional<TSeries> Series);

// The shortest text that reads back to the same single: the same text std::to_chars writes
// (the shortest digits, fixed or scientific notation whichever is shorter, fixed on a tie), made
// from to_chars's scientific form, which is faster. Writes at most 16 characters at Out and
// returns the end.
char *WriteShortest(char *Out, float Value);
void AppendShortest(std::string &Out, float Value);

// ",Qreq,...,Efficiency[,RbStandard,...],fault" for a header; the values for a row.
void AppendCsvResultHeader(std::string &Out, bool WithStandard);
void AppendCsvResults(std::string &Out, const TOutcome &Outcome, bool WithStandard);

// A JSON string with everything escaped that must be; bytes that are not UTF-8 become U+FFFD.
void AppendJsonString(std::string &Out, std::string_view Text);
// "\"Qreq\":...,\"fault\":null}" closing an object whose input members are already written.
void AppendJsonResults(std::string &Out, const TOutcome &Outcome, bool WithStandard);
