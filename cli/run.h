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
    bool Json = false;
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

// Says on ErrFd that writing the output failed, with errno's reason.
void ReportWriteError(int ErrFd);
