// SPDX-License-Identifier: MIT
#pragma once

// Work in chunks on every core with the output in input order: one thread fills chunks, the
// workers process them in any order, and one thread writes them in the order they were filled.
// A fixed ring of chunks bounds the memory whatever the length of the input.

#include "calc/float_env.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// One chunk: what the producer put in (TWork, the mode's own), and what a worker made of it.
template <class TWork> struct TChunk
{
    std::int64_t Sequence = 0;
    TWork Work;               // filled by the producer
    std::string Out;          // for standard output
    std::string Messages;     // for standard error, UTF-8
    std::string FatalMessage; // for standard error after Messages: why the run stops here
    bool Fatal = false;       // the run stops once this chunk is written (the producer or a
                              // worker may set it)
};

template <class TWork> struct TPipelineStages
{
    // The producer: fills a chunk whose Work it found cleared (TWork::Clear); false when there was
    // nothing more to put in it.
    std::function<bool(TChunk<TWork> &)> Fill;
    // A worker: fills Out and Messages; runs on several threads at once, one chunk each.
    std::function<void(TChunk<TWork> &)> Process;
    // The writer: takes the chunks in order; false stops the run (a write failed).
    std::function<bool(TChunk<TWork> &)> Write;
};

// Runs the three stages with Workers worker threads, each of which loads the floating-point
// environment before its first chunk. Returns once everything is written or the run stopped.
template <class TWork> void RunOrderedPipeline(int Workers, const TPipelineStages<TWork> &Stages)
{
    enum class TSlotState
    {
        Free,
        Filled,
        Done
    };
    const std::size_t SlotCount = static_cast<std::size_t>(2 * Workers + 2);
    std::vector<TChunk<TWork>> Slots(SlotCount);
    std::vector<TSlotState> States(SlotCount, TSlotState::Free);
    std::mutex Mutex;
    std::condition_variable Changed;
    std::int64_t Filled = 0;        // chunks handed to the workers so far
    std::int64_t NextToProcess = 0; // the next chunk a worker takes
    bool InputDone = false;
    bool Stop = false;

    auto Slot = [&](std::int64_t Sequence)
    { return static_cast<std::size_t>(Sequence) % SlotCount; };

    auto Worker = [&]
    {
        LoadFloatingPointEnvironment();
        for (;;)
        {
            std::int64_t Sequence = 0;
            {
                std::unique_lock Lock(Mutex);
                Changed.wait(Lock, [&] { return Stop || NextToProcess < Filled || InputDone; });
                if (Stop || NextToProcess >= Filled)
                    return; // stopped, or the input is done and every chunk taken
                Sequence = NextToProcess++;
            }
            Stages.Process(Slots[Slot(Sequence)]);
            {
                std::lock_guard Lock(Mutex);
                States[Slot(Sequence)] = TSlotState::Done;
            }
            Changed.notify_all();
        }
    };

    auto Writer = [&]
    {
        for (std::int64_t Sequence = 0;; ++Sequence)
        {
            {
                std::unique_lock Lock(Mutex);
                Changed.wait(Lock,
                             [&]
                             {
                                 return Stop ||
                                        (Sequence < Filled &&
                                         States[Slot(Sequence)] == TSlotState::Done) ||
                                        (InputDone && Sequence >= Filled);
                             });
                if (Stop || Sequence >= Filled)
                    return;
            }
            TChunk<TWork> &Chunk = Slots[Slot(Sequence)];
            const bool Continue = Stages.Write(Chunk) && !Chunk.Fatal;
            {
                std::lock_guard Lock(Mutex);
                States[Slot(Sequence)] = TSlotState::Free;
                if (!Continue)
                    Stop = true;
            }
            Changed.notify_all();
        }
    };

    std::vector<std::thread> Threads;
    for (int I = 0; I < Workers; ++I)
        Threads.emplace_back(Worker);
    Threads.emplace_back(Writer);

    for (std::int64_t Sequence = 0;; ++Sequence)
    {
        {
            std::unique_lock Lock(Mutex);
            Changed.wait(Lock, [&] { return Stop || States[Slot(Sequence)] == TSlotState::Free; });
            if (Stop)
                break;
        }
        TChunk<TWork> &Chunk = Slots[Slot(Sequence)];
        Chunk.Sequence = Sequence;
        Chunk.Work.Clear();
        Chunk.Out.clear();
        Chunk.Messages.clear();
        Chunk.FatalMessage.clear();
        Chunk.Fatal = false;
        const bool More = Stages.Fill(Chunk);
        // Read before the chunk is handed over: from then on a worker may write it.
        const bool Publish = More || Chunk.Fatal;
        const bool Last = !More || Chunk.Fatal;
        {
            std::lock_guard Lock(Mutex);
            if (Publish)
            {
                States[Slot(Sequence)] = TSlotState::Filled;
                ++Filled;
            }
            if (Last)
                InputDone = true;
        }
        Changed.notify_all();
        if (Last)
            break;
    }
    {
        std::lock_guard Lock(Mutex);
        InputDone = true;
    }
    Changed.notify_all();
    for (auto &Thread : Threads)
        Thread.join();
}
