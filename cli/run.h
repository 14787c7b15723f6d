// SPDX-License-Identifier: MIT
#pragma once

// The modes that calculate many designs: a CSV batch and a sweep. Both stream, use every worker
// thread asked for, and write one output row per design in input order.

#include "calc/standard_parts.h"
#include "cli/sweep.h"

#include <QString>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TBatchOptions
{
    bool Json = false;  // one JSON document: an array with an object per design
    char Delimiter = 0; // a CSV batch's field separator; 0 to find it from the header
    std::optional<TSeries> Series;
    int Workers = 1;
    int OutFd = 1; // standard output
    int ErrFd = 2; // standard error
};

// Reads CSV from Fd (Name for messages). Returns the exit status: 0 when every row was
// calculated or its fault reported, 1 when the input could not be read or the output written.
int RunCsvBatch(int Fd, const QString &Name, const TBatchOptions &Options);

// One design for every combination of the inputs' values; the first input varies slowest.
// Inputs are in the order given. Returns the exit status as above.
int RunSweep(const std::vector<TSweptInput> &Inputs, const TBatchOptions &Options);

// Writes all of Text to the file descriptor; false (errno set) when that fails.
bool WriteAll(int Fd, std::string_view Text);

// After a write that failed: the exit status, having said on ErrFd why (errno). A reader that has
// gone (a closed pipe: "ormiza-calc ... | head") is no failure: nothing is said and it is 0, as
// with other programs whose reader stops early.
int WriteFailed(int ErrFd);
