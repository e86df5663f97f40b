// Stops the process when its resident memory passes a limit, checked every
// few milliseconds from a thread of its own, so an input that makes the
// load path touch gigabytes fails its test instead of exhausting the machine.
#pragma once

#include <atomic>
#include <cstddef>
#include <thread>

class ResidentMemoryGuard {
public:
    explicit ResidentMemoryGuard(std::size_t limitMiB);
    ~ResidentMemoryGuard();
    ResidentMemoryGuard(const ResidentMemoryGuard&) = delete;
    ResidentMemoryGuard& operator=(const ResidentMemoryGuard&) = delete;

private:
    std::atomic<bool> stop{false};
    std::thread watcher;
};
