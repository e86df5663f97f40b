/*
 * Checks ReadBytes on a ByteCursor laid over an 8-byte block. A table of cases fixes, for each
 * start offset and request, the result, where the offset ends and which destination bytes are
 * written. Two further tests then run reads in sequence: once the offset has passed the end, every
 * read is refused, and a count close to 2^32 must not wrap the 32-bit offset back inside the
 * block.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>

#include "byte_cursor.h"

namespace {

const std::uint8_t kBlock[8] = {1, 2, 3, 4, 5, 6, 7, 8};
// A sentinel placed in every destination byte, so any byte the read did not write shows up as this
// value.
const std::uint8_t kUntouched = 0xEE;

struct ReadCase {
    const char* name;
    bool hasBlock;
    std::uint32_t startOffset;
    bool nullDestination;
    std::uint32_t n;
    int result;
    std::uint32_t endOffset;
    // Only four destination bytes are checked, which matches the largest n in the table.
    std::array<std::uint8_t, 4> destination;  // what the first 4 bytes hold afterwards
};

// The rules the table pins down. A read that crosses the end copies the rest and still advances
// the offset by the full n, for example 6 + 4 = 10. One that starts exactly at the end returns 1,
// copies nothing and moves to 12. Starting past the end, or having no block, returns 0 and leaves
// the offset alone. A null destination returns 8 without moving, and reading zero bytes returns 1.
const ReadCase kCases[] = {
    {"inside the block", true, 2, false, 4, 1, 6, {3, 4, 5, 6}},
    {"crossing the end copies what is left", true, 6, false, 4, 1, 10, {7, 8, kUntouched, kUntouched}},
    {"starting exactly at the end", true, 8, false, 4, 1, 12, {kUntouched, kUntouched, kUntouched, kUntouched}},
    {"starting beyond the end", true, 9, false, 4, 0, 9, {kUntouched, kUntouched, kUntouched, kUntouched}},
    {"no block", false, 0, false, 4, 0, 0, {kUntouched, kUntouched, kUntouched, kUntouched}},
    {"null destination", true, 2, true, 4, 8, 2, {kUntouched, kUntouched, kUntouched, kUntouched}},
    {"zero bytes", true, 3, false, 0, 1, 3, {kUntouched, kUntouched, kUntouched, kUntouched}},
};

TEST(ReadBytes, FollowsItsRulesInOrder) {
    for (const ReadCase& c : kCases) {
        SCOPED_TRACE(c.name);
        ByteCursor cursor;
        // InitByteCursor must start the offset at 0. Each case then puts the offset straight where
        // it wants it, without reading up to it.
        InitByteCursor(&cursor, sizeof kBlock, c.hasBlock ? kBlock : nullptr);
        EXPECT_EQ(cursor.offset, 0u);
        cursor.offset = c.startOffset;
        std::array<std::uint8_t, 4> destination;
        destination.fill(kUntouched);
        EXPECT_EQ(ReadBytes(c.nullDestination ? nullptr : destination.data(), c.n, &cursor), c.result);
        EXPECT_EQ(cursor.offset, c.endOffset);
        EXPECT_EQ(destination, c.destination);
    }
}

// The first read from offset 8 succeeds and moves the offset to 12, past the 8-byte size. After
// that every read returns 0, even one of zero bytes, and the offset stays at 12.
TEST(ReadBytes, RefusesEveryReadAfterOneCrossesTheEnd) {
    ByteCursor cursor;
    InitByteCursor(&cursor, sizeof kBlock, kBlock);
    std::uint8_t out[4];
    cursor.offset = 8;
    EXPECT_EQ(ReadBytes(out, 4, &cursor), 1);
    EXPECT_EQ(ReadBytes(out, 4, &cursor), 0);
    EXPECT_EQ(ReadBytes(out, 0, &cursor), 0);
    EXPECT_EQ(cursor.offset, 12u);
}

// With offset 4, adding 2^32 - 2 would wrap a 32-bit offset to 2, back inside the block. The
// cursor must instead end past its size, so the next one-byte read is refused.
TEST(ReadBytes, AHugeCountDoesNotWrapTheOffsetBackIntoTheBlock) {
    ByteCursor cursor;
    InitByteCursor(&cursor, sizeof kBlock, kBlock);
    // Eight bytes of room, so the four bytes left in the block (5 to 8) can be copied into it.
    std::uint8_t out[8] = {};
    cursor.offset = 4;
    EXPECT_EQ(ReadBytes(out, std::numeric_limits<std::uint32_t>::max() - 1, &cursor), 1);
    EXPECT_EQ(out[0], 5);
    EXPECT_GT(cursor.offset, cursor.size);
    EXPECT_EQ(ReadBytes(out, 1, &cursor), 0);
}

}  // namespace
