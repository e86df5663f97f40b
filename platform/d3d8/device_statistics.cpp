/*
 * Keeps two process-wide atomic counters that are incremented and read with relaxed ordering, so
 * the totals are exact but order no other memory between threads.
 */
#include "device_statistics.h"

#include <atomic>

namespace d3d8_statistics {
namespace {
std::atomic<uint64_t> stateCallsSent{0};
std::atomic<uint64_t> drawCallsSent{0};
}  // namespace

uint64_t GlStateCallsSent() {
    return stateCallsSent.load(std::memory_order_relaxed);
}
uint64_t GlDrawCallsSent() {
    return drawCallsSent.load(std::memory_order_relaxed);
}

void CountStateCall() {
    stateCallsSent.fetch_add(1, std::memory_order_relaxed);
}
void CountDrawCall() {
    drawCallsSent.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace d3d8_statistics
