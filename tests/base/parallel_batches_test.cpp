// The batch runner the mesh build shares its work out with.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "base/parallel_batches.h"

namespace {

TEST(RunInBatches, EveryItemIsTakenOnceInBatchesNumberedInRangeOrder) {
    for (const std::size_t count : {0u, 1u, 15u, 16u, 17u, 1000u}) {
        std::vector<std::atomic<int>> taken(count);
        std::vector<std::atomic<int>> batchStart((count + 15) / 16);
        RunInBatches(count, 16, [&](std::size_t begin, std::size_t end, std::size_t batch) {
            ASSERT_LT(batch, batchStart.size());
            batchStart[batch] = static_cast<int>(begin) + 1;
            EXPECT_LE(end - begin, 16u);
            for (std::size_t i = begin; i < end; ++i) ++taken[i];
        });
        for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(taken[i], 1) << "item " << i << " of " << count;
        for (std::size_t b = 0; b < batchStart.size(); ++b) EXPECT_EQ(batchStart[b], static_cast<int>(b * 16) + 1);
    }
}

TEST(RunInBatches, AFailingBatchStopsTheRunAndItsExceptionReachesTheCaller) {
    // Batches after the failing one wait until it has thrown and then take
    // their time, so that a run which did not stop would take them all.
    std::atomic<int> batches{0};
    std::atomic<bool> thrown{false};
    EXPECT_THROW(RunInBatches(1000, 1,
                              [&](std::size_t begin, std::size_t, std::size_t) {
                                  ++batches;
                                  if (begin == 3) {
                                      thrown = true;
                                      throw std::runtime_error("batch 3");
                                  }
                                  if (begin < 3) return;
                                  while (!thrown) std::this_thread::yield();
                                  std::this_thread::sleep_for(std::chrono::milliseconds(5));
                              }),
                 std::runtime_error);
    EXPECT_LT(batches, 1000);
}

}  // namespace
