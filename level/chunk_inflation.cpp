/*
 * Runs ChunkJobs on helper threads and on the calling thread alike. Each worker claims the next
 * index from an atomic counter, so no job is inflated twice. A thrown exception is stored in its
 * job instead of leaving the thread. Finish, which the destructor also runs, joins the caller into
 * the work and then waits for the helpers.
 */
#include "chunk_inflation.h"

#include <algorithm>
#include <system_error>

ChunkInflation::ChunkInflation(std::span<ChunkJob> jobs, unsigned helpers) : jobs_(jobs) {
    helpers_.reserve(helpers);
    for (unsigned i = 0; i < helpers; ++i) {
        try {
            helpers_.emplace_back(&ChunkInflation::Work, this);
        } catch (const std::system_error&) {
            break;  // no more threads to be had: Finish does the rest here
        }
    }
}

ChunkInflation::~ChunkInflation() {
    Finish();
}

void ChunkInflation::Finish() {
    Work();
    for (std::thread& helper : helpers_) helper.join();
    helpers_.clear();
}

unsigned ChunkInflation::HelpersFor(std::size_t jobs) {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    // For example, 8 cores and 3 jobs give min(7, 3) = 3 helpers; a single core gives none.
    return static_cast<unsigned>(std::min<std::size_t>(cores - 1, jobs));
}

void ChunkInflation::Work() {
    for (std::size_t i = next_++; i < jobs_.size(); i = next_++) {
        ChunkJob& job = jobs_[i];
        try {
            job.result = InflateChunk(job.stream, std::move(job.buffer));
        } catch (...) {
            job.failure = std::current_exception();
        }
    }
}
