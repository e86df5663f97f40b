// A record and its view: every value the same, every array the same memory,
// which lives while either record holds it.
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <vector>

#include "level_test_support.h"
#include "load_level_bytes.h"
#include "shared_level.h"

namespace {

using level_writer::Filled;

// Every array filled and every count different, so that a value copied
// into the wrong field shows.
level_writer::Level EveryArrayFilled() {
    level_writer::Level level;
    level.numRoomPages = 1;
    level.numObjectPages = 2;
    level.numBumpPages = 3;
    level.tex32.assign(256 * 256 * 4, 1);
    level.tex16.assign(256 * 256 * 2, 2);
    level.misc.assign(50, 3);
    level.reserved = 77;
    level_writer::Room room;
    room.info = {1, 2, 3, 4};
    room.numDataWords = 5;
    room.vertices = Filled(2, 12, 1);
    room.rectangles = Filled(3, 10, 2);
    room.triangles = Filled(4, 8, 3);
    room.sprites = Filled(5, 4, 4);
    room.portals = Filled(6, 32, 5);
    room.numZSectors = 2;
    room.numXSectors = 3;
    // The sector bytes are numZSectors times numXSectors (2 × 3) times 8, so they match the counts
    // set just above.
    room.sectors = level_writer::Pattern(2 * 3 * 8, 6);
    room.colourLow = 7;
    room.colourHigh = 8;
    room.lights = Filled(7, 46, 9);
    room.statics = Filled(8, 20, 10);
    room.alternateRoom = 11;
    room.flags = 12;
    room.tailBytes = {13, 14, 15};
    // Two identical rooms let the per-room checks reach past index 0 and test the room count of 2.
    level.rooms = {room, room};
    level.floorData = Filled(9, 2, 16);
    level.animations = Filled(10, 40, 17);
    level.stateChanges = Filled(11, 6, 18);
    level.animDispatches = Filled(12, 8, 19);
    level.animCommands = Filled(13, 2, 20);
    level.meshTrees = {1, 2, 3, 4, 5, 6, 7, 8};
    level.frames = Filled(14, 2, 21);
    level.moveables = {level_writer::Moveable{}};
    level.staticMeshes = {level_writer::StaticMesh{}, level_writer::StaticMesh{}};
    level.spriteTextures = Filled(15, 16, 22);
    level.spriteSequences = Filled(16, 8, 23);
    level.cameras = Filled(17, 16, 24);
    level.flybyCameras = Filled(18, 40, 25);
    level.soundSources = Filled(19, 16, 26);
    level.boxes = Filled(20, 8, 27);
    level.overlaps = Filled(21, 2, 28);
    level.zones = level_writer::Pattern(20 * 20, 29);
    level.animatedTextures = Filled(22, 2, 30);
    level.objectTextures.resize(3);
    level.items = Filled(23, 24, 31);
    level.aiObjects = Filled(24, 24, 32);
    level.demoData = Filled(25, 2, 33);
    // Only one sound map entry is set; SAME_BYTES still compares the whole fixed array.
    level.soundMap[5] = 34;
    level.soundDetails = Filled(26, 8, 35);
    level.sampleIndices = Filled(27, 4, 36);
    level.trailer = {1, 2, 3, 4, 5, 6};
    level.numSamples = 28;
    level.sampleBytes = {9, 8, 7};
    return level;
}

template <class T>
void ExpectSameArray(const LevelArray<T>& view, const LevelArray<T>& original, const char* name) {
    // The data pointers are compared, not the contents, so a view holding a copy of an array fails
    // here.
    EXPECT_EQ(view.data(), original.data()) << name;
    EXPECT_EQ(view.size(), original.size()) << name;
}

TEST(SharedLevel, TheViewHoldsEveryValueAndTheSameArrays) {
    trLevel level{};
    // The file is built from EveryArrayFilled and read back, so every count and array below is
    // non-zero.
    ASSERT_TRUE(LoadLevelBytes(level_writer::BuildLevelFile(EveryArrayFilled()), &level));
    // Sharing must come before LevelView; ARecordNotSharedHasNoView shows that LevelView throws
    // std::logic_error on a record never shared.
    ShareLevelArrays(level);
    const trLevel view = LevelView(level);

// Each macro turns the field name into text, so a failing expectation names its field.
#define SAME_VALUE(field) EXPECT_EQ(view.field, level.field) << #field
#define SAME_ARRAY(field) ExpectSameArray(view.field, level.field, #field)
// These fields are plain fixed-size arrays rather than LevelArrays, so their bytes are compared
// with memcmp over the original's sizeof.
#define SAME_BYTES(field) EXPECT_EQ(std::memcmp(view.field, level.field, sizeof level.field), 0) << #field
    SAME_VALUE(version);
    SAME_VALUE(numRoomPages);
    SAME_VALUE(numObjectPages);
    SAME_VALUE(numBumpPages);
    SAME_VALUE(tex32Size);
    SAME_VALUE(tex32CompSize);
    SAME_VALUE(tex16Size);
    SAME_VALUE(tex16CompSize);
    SAME_VALUE(miscSize);
    SAME_VALUE(miscCompSize);
    SAME_VALUE(levelDataSize);
    SAME_VALUE(levelDataCompSize);
    SAME_VALUE(numSamples);
    SAME_ARRAY(tex32Data);
    SAME_ARRAY(tex16Data);
    SAME_ARRAY(miscData);
    SAME_ARRAY(levelData);
    SAME_ARRAY(sampleData);
    SAME_VALUE(reserved);
    SAME_VALUE(numRooms);
    SAME_VALUE(numFloorData);
    SAME_VALUE(numMeshData);
    SAME_VALUE(numMeshPointers);
    SAME_VALUE(numAnimations);
    SAME_VALUE(numStateChanges);
    SAME_VALUE(numAnimDispatches);
    SAME_VALUE(numAnimCommands);
    SAME_VALUE(numMeshTrees);
    SAME_VALUE(numFrames);
    SAME_VALUE(numMoveables);
    SAME_VALUE(numStaticMeshes);
    SAME_VALUE(numSpriteTextures);
    SAME_VALUE(numObjectTextures);
    SAME_VALUE(numSpriteSequences);
    SAME_VALUE(numCameras);
    SAME_VALUE(numFlybyCameras);
    SAME_VALUE(numSoundSources);
    SAME_VALUE(numBoxes);
    SAME_VALUE(numOverlaps);
    SAME_VALUE(numAnimatedTextures);
    SAME_VALUE(numItems);
    SAME_VALUE(numAIObjects);
    SAME_VALUE(numSoundDetails);
    SAME_VALUE(numSampleIndices);
    SAME_VALUE(numDemoData);
    SAME_BYTES(sprMarker);
    SAME_BYTES(texMarker);
    SAME_BYTES(trailer);
    SAME_BYTES(soundMap);
    SAME_ARRAY(floorData);
    SAME_ARRAY(meshData);
    SAME_ARRAY(meshPointers);
    SAME_ARRAY(animations);
    SAME_ARRAY(stateChanges);
    SAME_ARRAY(animDispatches);
    SAME_ARRAY(animCommands);
    SAME_ARRAY(meshTrees);
    SAME_ARRAY(frames);
    SAME_ARRAY(moveables);
    SAME_ARRAY(staticMeshes);
    SAME_ARRAY(spriteTextures);
    SAME_ARRAY(spriteSequences);
    SAME_ARRAY(cameras);
    SAME_ARRAY(flybyCameras);
    SAME_ARRAY(soundSources);
    SAME_ARRAY(boxes);
    SAME_ARRAY(overlaps);
    SAME_ARRAY(zones);
    SAME_ARRAY(animatedTextures);
    SAME_ARRAY(objectTextures);
    SAME_ARRAY(items);
    SAME_ARRAY(aiObjects);
    SAME_ARRAY(demoData);
    SAME_ARRAY(soundDetails);
    SAME_ARRAY(sampleIndices);

    // Each room is checked like the level: its scalars by value, info and tailBytes by memcmp, and
    // its arrays by pointer.
    ASSERT_EQ(view.rooms.size(), 2u);
    for (std::size_t r = 0; r < view.rooms.size(); ++r) {
        const trRoom& original = level.rooms[r];
        const trRoom& viewed = view.rooms[r];
        EXPECT_EQ(std::memcmp(viewed.info, original.info, sizeof original.info), 0);
        EXPECT_EQ(std::memcmp(viewed.tailBytes, original.tailBytes, sizeof original.tailBytes), 0);
        EXPECT_EQ(viewed.numDataWords, original.numDataWords);
        EXPECT_EQ(viewed.numVertices, original.numVertices);
        EXPECT_EQ(viewed.numRectangles, original.numRectangles);
        EXPECT_EQ(viewed.numTriangles, original.numTriangles);
        EXPECT_EQ(viewed.numSprites, original.numSprites);
        EXPECT_EQ(viewed.numPortals, original.numPortals);
        EXPECT_EQ(viewed.numZSectors, original.numZSectors);
        EXPECT_EQ(viewed.numXSectors, original.numXSectors);
        EXPECT_EQ(viewed.numLights, original.numLights);
        EXPECT_EQ(viewed.numStatics, original.numStatics);
        EXPECT_EQ(viewed.flags, original.flags);
        EXPECT_EQ(viewed.colourLow, original.colourLow);
        EXPECT_EQ(viewed.colourHigh, original.colourHigh);
        EXPECT_EQ(viewed.alternateRoom, original.alternateRoom);
        ExpectSameArray(viewed.vertices, original.vertices, "vertices");
        ExpectSameArray(viewed.rectangles, original.rectangles, "rectangles");
        ExpectSameArray(viewed.triangles, original.triangles, "triangles");
        ExpectSameArray(viewed.sprites, original.sprites, "sprites");
        ExpectSameArray(viewed.portals, original.portals, "portals");
        ExpectSameArray(viewed.sectors, original.sectors, "sectors");
        ExpectSameArray(viewed.lights, original.lights, "lights");
        ExpectSameArray(viewed.statics, original.statics, "statics");
    }
#undef SAME_VALUE
#undef SAME_ARRAY
#undef SAME_BYTES
}

TEST(SharedLevel, TheArraysOutliveTheRecordTheyWereReadInto) {
    auto level = std::make_unique<trLevel>();
    ASSERT_TRUE(LoadLevelBytes(level_writer::BuildLevelFile(EveryArrayFilled()), level.get()));
    // The expected bytes are copied out before the record is destroyed, so they don't depend on
    // its memory.
    const std::vector<std::uint8_t> items = BytesOf(level->items);
    // The second room's statics test an array nested in a room, not just a top-level one.
    const std::vector<std::uint8_t> statics = BytesOf(level->rooms[1].statics);
    ShareLevelArrays(*level);
    const trLevel view = LevelView(*level);
    // Destroying the record leaves the view as the only holder of the shared arrays.
    level.reset();
    // The view's bytes must still match, so the arrays live on with the view alone.
    EXPECT_EQ(BytesOf(view.items), items);
    EXPECT_EQ(BytesOf(view.rooms[1].statics), statics);
}

TEST(SharedLevel, ARecordNotSharedHasNoView) {
    trLevel level{};
    ASSERT_TRUE(LoadLevelBytes(level_writer::BuildLevelFile(EveryArrayFilled()), &level));
    // A loaded record that was never passed to ShareLevelArrays cannot produce a view.
    EXPECT_THROW(LevelView(level), std::logic_error);
    // An array never allocated has a view never allocated.
    const LevelArray<std::uint16_t> never;
    // A default-constructed array has no storage, and its shared view has a null data pointer
    // rather than an allocation.
    EXPECT_EQ(never.SharedView().data(), nullptr);
}

}  // namespace
