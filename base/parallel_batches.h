// Runs work over a range split into batches on all cores: the calling
// thread and up to one helper a core more take batches in turn until none
// is left. For work that touches no device: the helpers never do.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

// Calls work(begin, end, batch) once for each batch [begin, end) of
// [0, count), `batchSize` items each (the last may hold fewer); batch
// numbers count from 0 in range order. Returns when every batch is done.
// The first exception thrown by any call stops the taking of new batches
// and is rethrown here.
template <class Work>
void RunInBatches(std::size_t count, std::size_t batchSize, Work&& work) {
    if (count == 0) return;
    batchSize = std::max<std::size_t>(batchSize, 1);
    const std::size_t batches = (count + batchSize - 1) / batchSize;
    std::atomic<std::size_t> next{0};
    std::atomic<bool> stop{false};
    std::exception_ptr failure;
    std::mutex failureLock;
    const auto take = [&] {
        for (std::size_t batch = next++; batch < batches && !stop; batch = next++) {
            try {
                const std::size_t begin = batch * batchSize;
                work(begin, std::min(count, begin + batchSize), batch);
            } catch (...) {
                const std::lock_guard<std::mutex> hold(failureLock);
                if (!failure) failure = std::current_exception();
                stop = true;
            }
        }
    };
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t helperCount = std::min<std::size_t>(cores - 1, batches - 1);
    std::vector<std::thread> helpers;
    helpers.reserve(helperCount);
    for (std::size_t i = 0; i < helperCount; ++i) {
        try {
            helpers.emplace_back(take);
        } catch (const std::system_error&) {
            break;  // no more threads to be had: the others do the work
        }
    }
    take();
    for (std::thread& helper : helpers) helper.join();
    if (failure) std::rethrow_exception(failure);
}
