// SPDX-License-Identifier: MIT
#pragma once

// Work in chunks on every core with the output in input order: one thread fills chunks, the
// workers process them in any order, and one thread writes them in the order they were filled.
// A fixed ring of chunks bounds the memory whatever the length of the input.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

struct TChunk
{
    // Filled by the producer.
    std::int64_t Sequence = 0;
    std::string Data;                                             // CSV: whole records
    std::vector<std::pair<std::uint32_t, std::uint32_t>> Records; // offset and length in Data
    std::vector<std::int64_t> Lines;                              // CSV: line where each starts
    std::int64_t FirstRow = 0;                                    // data row or design number
    std::int64_t RowCount = 0;                                    // sweeps: designs in the chunk

    // Filled by a worker (and by the producer for an error it meets).
    std::string Out;          // for standard output
    std::string Messages;     // for standard error, UTF-8
    std::string FatalMessage; // for standard error after Messages: why the run stops here
    bool Fatal = false;       // the run stops once this chunk is written
};

struct TPipelineStages
{
    // The producer: fills the chunk; false when there was nothing more to put in it.
    std::function<bool(TChunk &)> Fill;
    // A worker: fills Out and Messages; runs on several threads at once, one chunk each.
    std::function<void(TChunk &)> Process;
    // The writer: takes the chunks in order; false stops the run (a write failed).
    std::function<bool(TChunk &)> Write;
};

// Runs the three stages with Workers worker threads, each of which loads the floating-point
// environment before its first chunk. Returns once everything is written or the run stopped.
void RunOrderedPipeline(int Workers, const TPipelineStages &Stages);
