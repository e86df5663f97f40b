/*
 * Checks level_writer, which builds level files byte by byte for the reader tests. The tests cover
 * meshes padded to four bytes with their offsets recorded, damage options that alter or shorten a
 * built file, and keyframe rotations packed into 16-bit words. They also check that ZerosStream
 * inflates through zlib to exactly the requested count of zeros. Each test compares built bytes
 * against values worked out by hand.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <vector>

#include "level_records.h"
#include "level_writer.h"

namespace {

using level_writer::AllFields;
using level_writer::BuildLevelFile;
using level_writer::Damage;
using level_writer::EncodeMeshes;
using level_writer::Field;
using level_writer::Level;
using level_writer::Mesh;

TEST(LevelWriter, MeshesArePaddedToFourBytesAndTheirOffsetsRecorded) {
    Mesh bare;  // 18 bytes, padded to 20
    Mesh oneVertex;
    oneVertex.vertices = {{1, 2, 3}};  // 24 bytes, no padding
    Mesh shaded;
    shaded.shades = {5};  // 20 bytes, no padding
    std::vector<std::uint32_t> offsets;
    const auto words = EncodeMeshes({bare, oneVertex, shaded}, &offsets);
    // Offsets accumulate the padded sizes: bare takes 20 bytes, so oneVertex starts at 20, and 20
    // + 24 = 44 for shaded.
    EXPECT_EQ(offsets, (std::vector<std::uint32_t>{0, 20, 44}));
    // The words total 64 bytes, which is 20 + 24 + 20.
    ASSERT_EQ(words.size(), 32u);
    // A word index is the mesh's byte offset halved plus the word's position inside that mesh.
    EXPECT_EQ(words[20 / 2 + 5], 1);       // oneVertex's vertex count
    // A count of -1 stored in an unsigned 16-bit word reads as 0xFFFF.
    EXPECT_EQ(words[44 / 2 + 6], 0xFFFF);  // shaded: -1 normals
    EXPECT_EQ(words[44 / 2 + 7], 5);       // its shade
}

TEST(LevelWriter, EveryDamageFieldChangesTheFile) {
    Level level;
    level.rooms.resize(1);
    level.tex32 = {1, 2, 3};
    const auto plain = BuildLevelFile(level);
    for (Field field : AllFields()) {
        // The trace puts the field's name into any failure, so the field that changed nothing is
        // named.
        SCOPED_TRACE(level_writer::FieldName(field));
        Damage damage;
        // Every field gets the same value; the test checks only that the file differs, not where.
        damage.fieldValues[field] = 0xFFFFFFF0;
        EXPECT_NE(BuildLevelFile(level, damage), plain);
    }
}

TEST(LevelWriter, TruncationAndAnEmptyStreamShortenTheFile) {
    Level level;
    level.misc = std::vector<std::uint8_t>(100, 7);
    const auto plain = BuildLevelFile(level);
    Damage cut;
    cut.truncateAt = 33;
    // Truncation keeps exactly the first 33 bytes of the undamaged file.
    EXPECT_EQ(BuildLevelFile(level, cut), std::vector<std::uint8_t>(plain.begin(), plain.begin() + 33));
    Damage empty;
    empty.emptyStreams.insert(level_writer::Chunk::Misc);
    // Only shrinking is checked, not by how many bytes.
    EXPECT_LT(BuildLevelFile(level, empty).size(), plain.size());
}

TEST(LevelWriter, KeyframeRotationsPackIntoOneOrTwoWords) {
    using level_writer::KeyframeRotation;
    // X 256, Y 257 (its top 4 bits end the first word), Z 3.
    EXPECT_EQ(level_writer::PackRotation(KeyframeRotation::Angles(256, 257, 3)),
              (std::vector<std::uint16_t>{0x1004, 0x0403}));
    // Single-axis rotations take one word. Here the top bits mark the axis and the low bits hold
    // the angle: 0x4000 + 1024 for X, 0xC000 + 5 for Z, and 0x8000 + 7 for Y below.
    EXPECT_EQ(level_writer::PackRotation(KeyframeRotation::About(KeyframeRotation::Axis::X, 1024)),
              (std::vector<std::uint16_t>{0x4400}));
    EXPECT_EQ(level_writer::PackRotation(KeyframeRotation::About(KeyframeRotation::Axis::Z, 5)),
              (std::vector<std::uint16_t>{0xC005}));
    level_writer::Keyframe keyframe;
    keyframe.offset = {1, -2, 3};
    keyframe.rotations = {KeyframeRotation::About(KeyframeRotation::Axis::Y, 7)};
    // Six zero words come first, then the offset (-2 as 0xFFFE), then the single packed Y
    // rotation.
    EXPECT_EQ(level_writer::EncodeKeyframe(keyframe),
              (std::vector<std::uint16_t>{0, 0, 0, 0, 0, 0, 1, 0xFFFE, 3, 0x8007}));
}

// The bomb stream really is a zlib stream of exactly that many zeros,
// whatever the count falls on: inside the first segment, on its end, or
// with repeated and partial segments after it.
TEST(LevelWriter, ZerosStreamInflatesToExactlyThatManyZeros) {
    // 4 << 20 is 4,194,304 zeros; the two counts after it fall one byte and several megabytes plus
    // 7 past that.
    for (const std::uint64_t count : {std::uint64_t{0}, std::uint64_t{100}, std::uint64_t{4} << 20,
                                      (std::uint64_t{4} << 20) + 1, (std::uint64_t{13} << 20) + 7}) {
        SCOPED_TRACE(count);
        const std::vector<std::uint8_t> stream = level_writer::ZerosStream(count);
        z_stream z{};
        ASSERT_EQ(inflateInit(&z), Z_OK);
        z.next_in = const_cast<Bytef*>(stream.data());
        z.avail_in = static_cast<uInt>(stream.size());
        // The 1 MiB buffer is reused on every pass, and only the bytes written in that pass (size
        // minus avail_out) are checked.
        std::vector<std::uint8_t> out(1 << 20);
        int result = Z_OK;
        bool allZero = true;
        // The loop stops on Z_STREAM_END or on any error code, such as Z_BUF_ERROR when the input
        // runs out before the stream ends.
        while (result == Z_OK) {
            z.next_out = out.data();
            z.avail_out = static_cast<uInt>(out.size());
            result = inflate(&z, Z_NO_FLUSH);
            for (std::size_t i = 0; i < out.size() - z.avail_out; ++i) allZero = allZero && out[i] == 0;
        }
        EXPECT_EQ(result, Z_STREAM_END);
        EXPECT_EQ(z.total_out, count);
        // No input left over means nothing follows the stream's end.
        EXPECT_EQ(z.avail_in, 0u);
        EXPECT_TRUE(allZero);
        // inflateEnd frees zlib's state after each count.
        inflateEnd(&z);
    }
}

}  // namespace
