// The whole-buffer inflater gives exactly what zlib's uncompress gives for
// the same stream and buffer: the result, the byte count and every byte of
// the buffer, whatever the buffer held before.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "inflate_chunk.h"
#include "level_writer.h"

namespace {

// Compresses at level 6 into a buffer of compressBound's size, then trims it to the length
// compress2 reports.
std::vector<std::uint8_t> Compressed(const std::vector<std::uint8_t>& data) {
    uLongf length = compressBound(data.size());
    std::vector<std::uint8_t> stream(length);
    EXPECT_EQ(compress2(stream.data(), &length, data.data(), data.size(), 6), Z_OK);
    stream.resize(length);
    return stream;
}

struct Case {
    std::string name;
    std::vector<std::uint8_t> stream;
    // The room handed to both inflaters, which the cases vary around the true inflated size.
    std::size_t capacity;
};

std::vector<Case> Cases() {
    // 300000 patterned bytes, so the stream really compresses and can be damaged partway through.
    const std::vector<std::uint8_t> data = level_writer::Pattern(300000, 7);
    const std::vector<std::uint8_t> stream = Compressed(data);
    std::vector<std::uint8_t> damaged = stream;
    // Flips bytes 100 to 139, well inside the deflate data, so inflation fails after the header
    // has been accepted.
    for (std::size_t i = 100; i < 140; ++i) damaged[i] ^= 0x5A;
    std::vector<std::uint8_t> badHeader = stream;
    badHeader[0] = badHeader[1] = 0xFF;
    std::vector<std::uint8_t> badChecksum = stream;
    // zlib keeps the Adler-32 checksum in the stream's last four bytes, so flipping one bit of the
    // final byte makes only the checksum wrong.
    badChecksum.back() ^= 1;
    std::vector<std::uint8_t> trailing = stream;
    trailing.insert(trailing.end(), 50, 0xEE);
    const std::vector<std::uint8_t> cut(stream.begin(),
                                        stream.begin() + static_cast<std::ptrdiff_t>(stream.size() / 2));
    return {
        {"exactly the declared size", stream, data.size()},
        {"declared a little larger", stream, data.size() + 5},
        {"declared far larger", stream, data.size() + (std::size_t{3} << 20)},
        {"declared smaller", stream, data.size() - 1},
        {"declared zero", stream, 0},
        {"damaged in the middle", damaged, data.size()},
        {"broken zlib header", badHeader, data.size()},
        {"wrong checksum", badChecksum, data.size()},
        {"bytes after the stream", trailing, data.size()},
        {"cut in half", cut, data.size()},
        {"no bytes at all", {}, 1000},
        {"an empty stream", Compressed({}), 0},
        {"an empty stream with room", Compressed({}), 64},
    };
}

// Each case fills the buffer with 0xA5 first, while zlib's buffer starts zeroed. The comparison
// then proves that stale bytes never survive where uncompress leaves zeros.
TEST(InflateChunk, GivesExactlyWhatZlibGives) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        LevelArray<std::uint8_t> buffer = LevelArray<std::uint8_t>::Uninitialized(c.capacity);
        std::fill(buffer.begin(), buffer.end(), std::uint8_t{0xA5});
        const InflatedChunk chunk = InflateChunk(c.stream, std::move(buffer));

        LevelArray<std::uint8_t> expected(c.capacity);
        uLongf produced = c.capacity;
        const std::uint8_t nothing = 0;
        const int result =
            uncompress(expected.data(), &produced, c.stream.empty() ? &nothing : c.stream.data(), c.stream.size());
        EXPECT_EQ(chunk.zlibResult, result);
        EXPECT_EQ(chunk.produced, produced);
        // The chunk keeps its whole capacity rather than shrinking to the bytes produced, which is
        // why the whole buffer can be compared byte for byte.
        ASSERT_EQ(chunk.data.size(), c.capacity);
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), chunk.data.begin()));
    }
}

// A declared size the stream can supply is used as it is: 5000 from 100 bytes. The other three
// examples fit 1032 × (stream bytes + 1), capped at 256 MiB. A 0-byte stream gives 1032, 9 bytes
// give 10320, and 100 MiB is far over the cap.
TEST(ChunkCapacity, IsTheDeclaredSizeWithinWhatTheStreamCanGiveAndTheLimit) {
    EXPECT_EQ(ChunkCapacity(5000, 100), 5000u);
    EXPECT_EQ(ChunkCapacity(0xFFFFFFFF, 0), 1032u);
    EXPECT_EQ(ChunkCapacity(0xFFFFFFFF, 9), 10320u);
    EXPECT_EQ(ChunkCapacity(0xFFFFFFFF, 100u << 20), std::size_t{256} << 20);
}

}  // namespace
