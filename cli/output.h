// SPDX-License-Identifier: MIT
#pragma once

// Writing designs as JSON members; the CSV fields are the core's (calc/csv_fields.h), shared with
// the other front ends.

#include "calc/design.h"

#include <string>
#include <string_view>

// A JSON string with everything escaped that must be; bytes that are not UTF-8 become U+FFFD.
void AppendJsonString(std::string &Out, std::string_view Text);
// "\"Qreq\":...,\"fault\":null}" closing an object whose input members are already written.
void AppendJsonResults(std::string &Out, const TOutcome &Outcome, bool WithStandard);
