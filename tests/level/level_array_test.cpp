/*
 * Fixes how LevelArray allocates and sizes its storage. A default array has no storage, while an
 * explicit count, even zero, allocates zeroed elements. It also covers byte sizes that would
 * overflow, move assignment, and HeldCount's clamping of a claimed count.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <new>

#include "level_array.h"

namespace {

TEST(LevelArray, NeverAllocatedIsNullAndEmpty) {
    LevelArray<std::uint32_t> array;
    EXPECT_EQ(array.data(), nullptr);
    EXPECT_TRUE(array.empty());
}

// An explicit count of zero still allocates, so a non-null data() tells this apart from a default
// array.
TEST(LevelArray, AZeroCountStillGivesAnArray) {
    LevelArray<std::uint32_t> array(0);
    EXPECT_NE(array.data(), nullptr);
    EXPECT_EQ(array.size(), 0u);
}

TEST(LevelArray, IsZeroFilledAndKnowsItsSize) {
    LevelArray<RawElement<46>> array(3);
    ASSERT_EQ(array.size(), 3u);
    // 3 elements of 46 bytes each give 138 bytes.
    EXPECT_EQ(array.bytes(), 138u);
    for (const auto& element : array)
        for (std::uint8_t byte : element.bytes) EXPECT_EQ(byte, 0);
}

TEST(LevelArray, AnOverflowingByteSizeThrowsBadAlloc) {
    // On 64-bit this is 2^61 elements. At 16 bytes each that is 2^65 bytes, which wraps to 0 in
    // size_t, so the array must throw rather than allocate the wrapped size.
    const std::size_t count = std::numeric_limits<std::size_t>::max() / 8 + 1;
    EXPECT_THROW(LevelArray<RawElement<16>>{count}, std::bad_alloc);
}

// The target's old four elements are replaced, and the source is left null and empty rather than
// sharing the buffer.
TEST(LevelArray, MoveAssignReplacesAndLeavesTheSourceEmpty) {
    LevelArray<std::uint16_t> target(4);
    LevelArray<std::uint16_t> source(2);
    source[1] = 7;
    target = std::move(source);
    EXPECT_EQ(target.size(), 2u);
    EXPECT_EQ(target[1], 7);
    EXPECT_EQ(source.data(), nullptr);
    EXPECT_EQ(source.size(), 0u);
}

// A count the file claims is used only as far as the array holds it.
TEST(LevelArray, HeldCountIsTheClaimNoMoreThanTheArrayHolds) {
    // HeldCount is the smaller of the claim and size(). A 64-bit maximum claim still gives 5, and
    // an unallocated array gives 0.
    const LevelArray<std::uint32_t> array(5);
    EXPECT_EQ(HeldCount(array, 3), 3u);
    EXPECT_EQ(HeldCount(array, 9), 5u);
    EXPECT_EQ(HeldCount(array, std::numeric_limits<std::uint64_t>::max()), 5u);
    EXPECT_EQ(HeldCount(LevelArray<std::uint32_t>{}, 4), 0u);
}

}  // namespace
