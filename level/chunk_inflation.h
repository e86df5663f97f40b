#pragma once
// Inflates chunks on helper threads, at most one a core, while the calling
// thread does other work; the caller takes up whatever no helper started.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <span>
#include <thread>
#include <vector>

#include "inflate_chunk.h"

struct ChunkJob {
    std::span<const std::uint8_t> stream;
    LevelArray<std::uint8_t> buffer;  // handed to InflateChunk
    InflatedChunk result;
    std::exception_ptr failure;  // set when inflating threw instead
};

class ChunkInflation {
public:
    // Starts up to `helpers` threads on `jobs`, taken in order; fewer when
    // the system will not make more. The jobs must outlive this object.
    ChunkInflation(std::span<ChunkJob> jobs, unsigned helpers);
    // Finishes the work first.
    ~ChunkInflation();
    ChunkInflation(const ChunkInflation&) = delete;
    ChunkInflation& operator=(const ChunkInflation&) = delete;

    // Inflates on this thread every job no helper has taken, then waits for
    // the helpers. Afterwards each job holds its result or its failure.
    void Finish();

    // Helper threads worth starting for `jobs` jobs while the caller is busy
    // too: one less than the cores, at most one a job.
    static unsigned HelpersFor(std::size_t jobs);

private:
    void Work();

    std::span<ChunkJob> jobs_;
    std::atomic<std::size_t> next_{0};
    std::vector<std::thread> helpers_;
};
