// SPDX-License-Identifier: MIT
#include "cli/ordered_pipeline.h"

#include "platform/float_env.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace
{

// A slot cycles Free, then Filled when the producer publishes it, then Done when a worker has
// processed it, then Free again once the writer has written it.
enum class TSlotState
{
    Free,
    Filled,
    Done
};

} // namespace

void RunOrderedPipeline(int Workers, const TPipelineStages &Stages)
{
    // The ring has twice the workers plus two slots; with 4 workers that is 10. The producer can
    // run at most that many chunks ahead of the writer, which bounds memory. Sequence modulo
    // SlotCount picks the slot.
    const std::size_t SlotCount = static_cast<std::size_t>(2 * Workers + 2);
    std::vector<TChunk> Slots(SlotCount);
    std::vector<TSlotState> States(SlotCount, TSlotState::Free);
    std::mutex Mutex;
    std::condition_variable Changed;
    std::int64_t Filled = 0;        // chunks handed to the workers so far
    std::int64_t NextToProcess = 0; // the next chunk a worker takes
    bool InputDone = false;
    bool Stop = false;

    auto Slot = [&](std::int64_t Sequence)
    { return static_cast<std::size_t>(Sequence) % SlotCount; };

    // A worker claims the next published chunk under the mutex and processes it outside the lock,
    // so workers run in parallel. It leaves when stopped, or when the input is done and no
    // published chunk is left unclaimed.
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

    // The writer waits for each sequence in turn to be Done. A later chunk finishing first
    // therefore waits, and the output keeps input order.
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
            TChunk &Chunk = Slots[Slot(Sequence)];
            // A failed write or a fatal chunk sets Stop. Everyone waiting then wakes and leaves,
            // and later chunks are not written.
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

    // The producer reuses a slot only once it is Free again, that is after the writer has written
    // the chunk SlotCount sequences earlier.
    for (std::int64_t Sequence = 0;; ++Sequence)
    {
        {
            std::unique_lock Lock(Mutex);
            Changed.wait(Lock, [&] { return Stop || States[Slot(Sequence)] == TSlotState::Free; });
            if (Stop)
                break;
        }
        // The slot still holds the data of its last use, so every field is reset before Fill.
        TChunk &Chunk = Slots[Slot(Sequence)];
        Chunk.Sequence = Sequence;
        Chunk.Data.clear();
        Chunk.Records.clear();
        Chunk.Lines.clear();
        Chunk.Out.clear();
        Chunk.Messages.clear();
        Chunk.FatalMessage.clear();
        Chunk.Fatal = false;
        Chunk.RowCount = 0;
        const bool More = Stages.Fill(Chunk);
        // Read before the chunk is handed over: from then on a worker may write it.
        const bool Publish = More || Chunk.Fatal;
        const bool Last = !More || Chunk.Fatal;
        {
            std::lock_guard Lock(Mutex);
            // A chunk for which Fill returned false is empty and is not published. A fatal chunk
            // is published even so, so that its messages are written.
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
        // Set again for the Stop path, where the loop breaks without setting it. Workers and
        // writer waiting on InputDone then wake and the joins return.
        std::lock_guard Lock(Mutex);
        InputDone = true;
    }
    Changed.notify_all();
    for (auto &Thread : Threads)
        Thread.join();
}
