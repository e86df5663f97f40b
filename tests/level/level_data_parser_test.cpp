/*
 * Exercises ParseBlock, which reads an uncompressed level data block into a trLevel and records
 * anything wrong as lines in a ProblemList. Each test describes a level with the level_writer
 * helpers, serialises it with BuildLevelData, parses it and checks counts, arrays and problem
 * lines. Together they fix the size of the smallest block and of an empty room, which arrays get
 * an allocated empty buffer on a zero count and which stay null, how negative room counts and
 * cut-short blocks are handled, and that parsed arrays point into the block's memory unless an
 * element would be misaligned there.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "level_test_support.h"

namespace {

using level_writer::BuildLevelData;
using level_writer::Counted;
using level_writer::Filled;
using level_writer::Level;
using level_writer::Pattern;
using level_writer::Room;

// Bytes after the object textures when every later array is empty.
constexpr std::size_t kAfterObjectTextures = 4 + 4 + 2 + 740 + 4 + 4 + 6;

// Copies the first n bytes of a fixed-size field, such as a marker or the trailer, into a vector
// so gtest can compare and print them as byte lists.
template <class T>
std::vector<std::uint8_t> Raw(const T* first, std::size_t n) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(first);
    return std::vector<std::uint8_t>(bytes, bytes + n);
}

// An empty description still yields 857 bytes that parse without problems. The first group of
// arrays gets a non-null buffer even with a zero count, while the second group stays null; these
// two groups fix which arrays the parser allocates and which it skips.
TEST(ParseLevelData, SmallestBlockIs857BytesAndAllocatesOnlyTheAlwaysArrays) {
    const auto block = BuildLevelData(Level{});
    ASSERT_EQ(block.size(), 857u);
    trLevel level{};
    ProblemList problems;
    ParseBlock(block, level, problems);
    // The streamed line is evaluated only when the expectation fails, that is when problems is
    // non-empty, so front() always has an element there.
    EXPECT_TRUE(problems.empty()) << problems.Lines().front();

    EXPECT_NE(level.meshData.data(), nullptr);
    EXPECT_NE(level.meshPointers.data(), nullptr);
    EXPECT_NE(level.animations.data(), nullptr);
    EXPECT_NE(level.stateChanges.data(), nullptr);
    EXPECT_NE(level.animDispatches.data(), nullptr);
    EXPECT_NE(level.animCommands.data(), nullptr);
    EXPECT_NE(level.meshTrees.data(), nullptr);
    EXPECT_NE(level.frames.data(), nullptr);
    EXPECT_NE(level.moveables.data(), nullptr);
    EXPECT_NE(level.staticMeshes.data(), nullptr);
    EXPECT_TRUE(level.moveables.empty());

    EXPECT_TRUE(level.rooms.empty());
    EXPECT_EQ(level.floorData.data(), nullptr);
    EXPECT_EQ(level.boxes.data(), nullptr);
    EXPECT_EQ(level.zones.data(), nullptr);
    EXPECT_EQ(level.objectTextures.data(), nullptr);
    EXPECT_EQ(level.demoData.data(), nullptr);
    EXPECT_EQ(level.sampleIndices.data(), nullptr);
    // The default description still carries both markers, and the parser copies them into the
    // fixed fields byte for byte.
    EXPECT_EQ(Raw(level.sprMarker, 3), (std::vector<std::uint8_t>{'S', 'P', 'R'}));
    EXPECT_EQ(Raw(level.texMarker, 4), (std::vector<std::uint8_t>{0, 'T', 'E', 'X'}));
}

// One room with every count at zero adds 49 bytes (906 - 857). The sectors array is allocated even
// for zero by zero sectors, while vertices and portals are skipped.
TEST(ParseLevelData, OneEmptyRoomIs49BytesMoreAndGetsAnEmptySectorArray) {
    Level description;
    description.rooms.resize(1);
    description.rooms[0].flags = 0x1234;
    description.rooms[0].tailBytes = {7, 8, 9};
    const auto block = BuildLevelData(description);
    ASSERT_EQ(block.size(), 906u);
    trLevel level{};
    ProblemList problems;
    ParseBlock(block, level, problems);
    EXPECT_TRUE(problems.empty());
    ASSERT_EQ(level.numRooms, 1);
    ASSERT_EQ(level.rooms.size(), 1u);
    const trRoom& room = level.rooms[0];
    EXPECT_NE(room.sectors.data(), nullptr);
    EXPECT_TRUE(room.sectors.empty());
    EXPECT_EQ(room.vertices.data(), nullptr);
    EXPECT_EQ(room.portals.data(), nullptr);
    EXPECT_EQ(room.flags, 0x1234);
    EXPECT_EQ(Raw(room.tailBytes, 3), (std::vector<std::uint8_t>{7, 8, 9}));
}

// Room counts are read as signed 16-bit values, so 0xFFFF becomes -1 and 0x8000 becomes -32768. A
// negative count leaves the array null and no element bytes are read for it, which is why the
// rectangles, sprites, sectors, lights and alternateRoom written after each one still come back
// unchanged.
TEST(ParseLevelData, NegativeRoomCountsSkipTheArrayButNotItsBytes) {
    Level description;
    Room room;
    room.vertices = Counted{0xFFFF, {}};  // -1: the next count follows at once
    room.rectangles = Filled(2, 10, 1);
    room.triangles = Counted{0x8000, {}};
    room.sprites = Filled(1, 4, 2);
    room.numZSectors = 2;
    room.numXSectors = 3;
    // Two by three sectors at 8 bytes each give the 48 sector bytes.
    room.sectors = Pattern(48, 3);
    room.lights = Filled(1, 46, 4);
    room.alternateRoom = 0xBEEF;
    description.rooms = {room};
    trLevel level{};
    ProblemList problems;
    ParseBlock(BuildLevelData(description), level, problems);
    EXPECT_TRUE(problems.empty());
    const trRoom& parsed = level.rooms.at(0);
    EXPECT_EQ(parsed.numVertices, -1);
    EXPECT_EQ(parsed.vertices.data(), nullptr);
    EXPECT_EQ(parsed.numRectangles, 2);
    EXPECT_EQ(BytesOf(parsed.rectangles), room.rectangles.bytes);
    EXPECT_EQ(parsed.numTriangles, -32768);
    EXPECT_EQ(parsed.triangles.data(), nullptr);
    EXPECT_EQ(BytesOf(parsed.sprites), room.sprites.bytes);
    EXPECT_EQ(BytesOf(parsed.sectors), room.sectors);
    EXPECT_EQ(BytesOf(parsed.lights), room.lights.bytes);
    EXPECT_EQ(parsed.alternateRoom, 0xBEEF);
}

// Room 0's two 32-byte portals must be consumed exactly: room 1's info, data word count and colour
// only match if the parser resumes at the right byte, and room 1's portal count must not inherit
// room 0's.
TEST(ParseLevelData, PortalsLandInTheirRoomAndLeaveTheNextRoomAlone) {
    Level description;
    description.rooms.resize(2);
    description.rooms[0].portals = Filled(2, 32, 5);
    description.rooms[1].info = {1, 2, 3, 4};
    description.rooms[1].numDataWords = 99;
    description.rooms[1].colourLow = 0x1111;
    trLevel level{};
    ParseBlock(BuildLevelData(description), level);
    ASSERT_EQ(level.rooms.size(), 2u);
    EXPECT_EQ(level.rooms[0].numPortals, 2);
    EXPECT_EQ(BytesOf(level.rooms[0].portals), description.rooms[0].portals.bytes);
    // Room 0 keeps its own written 0 here; room 1's 99 must not land in it.
    EXPECT_EQ(level.rooms[0].numDataWords, 0u);
    const trRoom& next = level.rooms[1];
    EXPECT_EQ(next.info[3], 4u);
    EXPECT_EQ(next.numDataWords, 99u);
    EXPECT_EQ(next.numPortals, 0);
    EXPECT_EQ(next.colourLow, 0x1111);
}

// Zones carry no count of their own: their length follows from the three boxes, 60 bytes or 20 per
// box, and they start right after a zero overlap count. The animated textures are read after them
// and only match if the zones took exactly 60 bytes.
TEST(ParseLevelData, ZonesFollowTheOverlapCountWhenThereAreNoOverlaps) {
    Level description;
    description.boxes = Filled(3, 8, 6);
    description.zones = Pattern(60, 7);
    description.animatedTextures = Filled(2, 2, 8);
    trLevel level{};
    ProblemList problems;
    ParseBlock(BuildLevelData(description), level, problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(level.numOverlaps, 0u);
    EXPECT_EQ(level.overlaps.data(), nullptr);
    EXPECT_EQ(level.zones.size(), 3u);
    EXPECT_EQ(BytesOf(level.zones), description.zones);
    EXPECT_EQ(level.numAnimatedTextures, 2u);
    EXPECT_EQ(BytesOf(level.animatedTextures), description.animatedTextures.bytes);
}

// Three demo units take 6 bytes; reading them at any other width would shift the sound map and the
// six-byte trailer that follow, and both are checked.
TEST(ParseLevelData, DemoDataTakesTwoBytesAUnit) {
    Level description;
    description.demoData = Filled(3, 2, 9);
    description.soundMap[0] = 0x42;
    description.trailer = {1, 2, 3, 4, 5, 6};
    trLevel level{};
    ProblemList problems;
    ParseBlock(BuildLevelData(description), level, problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(level.numDemoData, 3);
    EXPECT_EQ(BytesOf(level.demoData), description.demoData.bytes);
    EXPECT_EQ(level.soundMap[0], 0x42);
    EXPECT_EQ(Raw(level.trailer, 6), (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6}));
}

// Where the records read field by field start: just after their count,
// found as the first byte that differs between two records and none.
std::size_t RecordsStart(const std::vector<std::uint8_t>& some, const std::vector<std::uint8_t>& none,
                         std::size_t countWidth) {
    // For counts of 2 against 0 the first differing byte is the count's low byte, since every byte
    // before it is written the same; adding the count's width lands on the first record.
    std::size_t first = 0;
    while (first < none.size() && some[first] == none[first]) ++first;
    return first + countWidth;
}

// A block that ends exactly after a whole record, with more records owed,
// runs out at the row of those records, not at the next row.
TEST(ParseLevelData, AnEndRightAfterAWholeRecordIsReportedAtItsRow) {
    Level none;
    Level moveables = none;
    moveables.moveables.resize(2);
    Level textures = none;
    textures.objectTextures.resize(2);
    // Moveables are 18 bytes each and object textures 38; each case cuts the block right after the
    // first whole record while the count still owes a second.
    const struct {
        const char* row;
        std::vector<std::uint8_t> block;
        std::size_t start;
        std::size_t recordBytes;
    } cases[] = {
        {"row 23 (moveables)", BuildLevelData(moveables),
         RecordsStart(BuildLevelData(moveables), BuildLevelData(none), 4), 18},
        {"row 46 (objectTextures)", BuildLevelData(textures),
         RecordsStart(BuildLevelData(textures), BuildLevelData(none), 4), 38},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        std::vector<std::uint8_t> block(c.block.begin(), c.block.begin() + c.start + c.recordBytes);
        trLevel level{};
        ProblemList problems;
        ParseBlock(block, level, problems);
        // Only one of the two arrays is filled in each case, so a sum of 1 shows the whole record
        // was kept.
        EXPECT_EQ(level.moveables.size() + level.objectTextures.size(), 1u);
        ASSERT_EQ(problems.Lines().size(), 1u);
        EXPECT_NE(problems.Lines()[0].find(c.row), std::string::npos) << problems.Lines()[0];
    }
}

TEST(ParseLevelData, BlockCutInsideTheObjectTexturesKeepsEveryLaterFieldAsItWas) {
    Level description;
    description.objectTextures.resize(3);
    for (int i = 0; i < 3; ++i) {
        description.objectTextures[i].tile = static_cast<std::uint16_t>(0x8000 + i);
        description.objectTextures[i].corners[3].yPixel = static_cast<std::uint8_t>(200 + i);
        description.objectTextures[i].extra[3] = 1000u + i;
    }
    description.items = Filled(1, 24, 1);
    description.soundDetails = Filled(2, 8, 2);
    const auto whole = BuildLevelData(description);
    // Cut in the middle of the second object texture.
    const std::size_t texturesEnd = whole.size() - kAfterObjectTextures - 24 - 16;
    // texturesEnd takes off the fixed tail, the one 24-byte item and the two 8-byte sound details;
    // removing the third 38-byte texture and 19 bytes more leaves the first texture whole and 19
    // bytes of the second.
    std::vector<std::uint8_t> block(whole.begin(), whole.begin() + texturesEnd - 38 - 19);

    trLevel level{};
    // Every later count and one sound map byte get sentinel values, so the test can show that
    // parsing stops at the cut and leaves them untouched.
    level.numItems = 11;
    level.numAIObjects = 12;
    level.numDemoData = 13;
    level.numSoundDetails = 14;
    level.numSampleIndices = 15;
    level.soundMap[5] = 77;
    ProblemList problems;
    ParseBlock(block, level, problems);

    // The count stays the declared 3 even though the array holds only two entries.
    EXPECT_EQ(level.numObjectTextures, 3u);
    // The array holds the textures the block supplies: the first whole, the
    // second in part.
    ASSERT_EQ(level.objectTextures.size(), 2u);
    EXPECT_EQ(level.objectTextures[0].tile, 0x8000);
    EXPECT_EQ(level.objectTextures[0].corners[3].yPixel, 200);
    EXPECT_EQ(level.objectTextures[0].extra[3], 1000u);
    // The second texture's tile lies within its first 19 bytes, so it is read before the block
    // runs out.
    EXPECT_EQ(level.objectTextures[1].tile, 0x8001);
    EXPECT_EQ(level.numItems, 11u);
    EXPECT_EQ(level.numAIObjects, 12u);
    EXPECT_EQ(level.numDemoData, 13);
    EXPECT_EQ(level.numSoundDetails, 14u);
    EXPECT_EQ(level.numSampleIndices, 15u);
    EXPECT_EQ(level.soundMap[5], 77);
    ASSERT_EQ(problems.Lines().size(), 1u);
    EXPECT_NE(problems.Lines()[0].find("row 46 (objectTextures)"), std::string::npos) << problems.Lines()[0];
}

TEST(ParseLevelData, AnEarlyEndInsideARoomNamesTheRoomAndItsRow) {
    Level description;
    description.rooms.resize(3);
    description.rooms[1].numZSectors = 4;
    description.rooms[1].numXSectors = 4;
    description.rooms[1].sectors = Pattern(128, 1);
    const auto whole = BuildLevelData(description);
    // Rooms are kept up to the one the block ends in; later ones would
    // receive nothing.
    const struct {
        std::size_t length;
        std::size_t roomsKept;
        const char* where;
    } cuts[] = {
        {6 + 49 + 30 + 60, 2, "row 3 (rooms), in room 1 of 3 at row 15 (sectors)"},
        {6 + 49, 2, "row 3 (rooms), in room 1 of 3 at row 1 (info)"},  // room 0 ends with the block
        {6 + 10, 1, "row 3 (rooms), in room 0 of 3 at row 1 (info)"},
    };
    // Six bytes precede room 0 and an empty room takes 49. Room 1 holds 16 sectors of 8 bytes, so
    // 90 bytes into it the cut falls among its sectors; 6 + 49 ends exactly after room 0, and 6 +
    // 10 stops inside room 0's info.
    for (const auto& cut : cuts) {
        SCOPED_TRACE(cut.where);
        auto block = whole;
        block.resize(cut.length);
        trLevel level{};
        ProblemList problems;
        ParseBlock(block, level, problems);
        // The declared room count survives whatever the cut.
        EXPECT_EQ(level.numRooms, 3);
        EXPECT_EQ(level.rooms.size(), cut.roomsKept);
        ASSERT_EQ(problems.Lines().size(), 1u);
        EXPECT_NE(problems.Lines()[0].find(cut.where), std::string::npos) << problems.Lines()[0];
    }
}

// Five zero bytes after the trailer are not parsed as anything; they are counted and reported in
// one problem line.
TEST(ParseLevelData, BytesAfterTheTrailerAreReported) {
    auto block = BuildLevelData(Level{});
    block.resize(block.size() + 5);
    trLevel level{};
    ProblemList problems;
    ParseBlock(block, level, problems);
    ASSERT_EQ(problems.Lines().size(), 1u);
    EXPECT_NE(problems.Lines()[0].find("5 bytes are left"), std::string::npos);
}

// The same trLevel is parsed twice, first with cameras and animations, then with an empty
// description.
TEST(ParseLevelData, AZeroCountLeavesASkippedArrayButReplacesAnAlwaysArray) {
    Level first;
    first.cameras = Filled(2, 16, 1);
    first.animations = Filled(2, 40, 2);
    trLevel level{};
    ParseBlock(BuildLevelData(first), level);
    const auto* cameras = level.cameras.data();
    ParseBlock(BuildLevelData(Level{}), level);
    EXPECT_EQ(level.numCameras, 0u);
    EXPECT_EQ(level.cameras.data(), cameras);  // stale, unused with a zero count
    EXPECT_EQ(level.numAnimations, 0u);
    // Animations, an always-allocated array, is replaced by a fresh empty one rather than kept.
    EXPECT_TRUE(level.animations.empty());
}

// Arrays lying whole in the block are parts of it rather than copies, and
// they keep its memory alive; an array whose elements cannot be read where
// they lie (a 16-bit array at an odd offset) is copied.
TEST(ParseLevelData, ArraysAreViewsOfTheBlockThatOutliveItUnlessMisaligned) {
    Level description;
    description.rooms.resize(1);  // 49 bytes: the floor data starts at an odd offset
    description.floorData = Filled(3, 2, 1);
    description.animations = Filled(2, 40, 2);
    description.meshTrees = {1, 2, 3, 4};
    trLevel level{};
    ParseBlock(BuildLevelData(description), level);
    // The parsed block is kept in level.levelData; inBlock tells whether an array's storage lies
    // inside it.
    const std::uint8_t* block = level.levelData.data();
    const auto inBlock = [&](const void* p) {
        const auto* byte = static_cast<const std::uint8_t*>(p);
        return byte >= block && byte < block + level.levelData.size();
    };
    EXPECT_TRUE(inBlock(level.animations.data()));
    EXPECT_TRUE(inBlock(level.rooms[0].sectors.data()));
    // Floor data at an odd offset is copied out, and the copy is 2-byte aligned.
    EXPECT_FALSE(inBlock(level.floorData.data()));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(level.floorData.data()) % alignof(std::uint16_t), 0u);

    // A later block replaces the chunk; what was parsed from it still reads.
    level.levelData = LevelArray<std::uint8_t>();
    // Both the in-block animations and the copied floor data still match after levelData is
    // emptied, as does meshTrees.
    EXPECT_EQ(BytesOf(level.animations), description.animations.bytes);
    EXPECT_EQ(BytesOf(level.floorData), description.floorData.bytes);
    ASSERT_EQ(level.meshTrees.size(), 4u);
    EXPECT_EQ(level.meshTrees[3], 4u);
}

}  // namespace
