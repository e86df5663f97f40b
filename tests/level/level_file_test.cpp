/*
 * Tests loading whole level files through LoadLevelFile, LoadLevelBytes and LoadOpenedLevelFile.
 * BuildLevelFile turns a level description, optionally spoiled through Damage, into file bytes
 * that TempLevelFile puts on disk; the loaders fill a trLevel and report problems as lines.
 * FullLevel sets every count and array, and the ExpectFull helpers check each group of fields
 * after a round trip through either loader. Other tests cover where the first chunk's size lies,
 * declared sizes larger than produced, empty compressed streams, unusual version words, reloading
 * into one record, and a trailing block that must survive deletion, later truncation and changes
 * made between opening and reading.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>

#include "load_level_bytes.h"
#include "load_level_file.h"
#include "level_test_support.h"

namespace {

using level_writer::BuildLevelFile;
using level_writer::Chunk;
using level_writer::Counted;
using level_writer::Damage;
using level_writer::Filled;
using level_writer::Level;
using level_writer::Pattern;

// Copies a vector's elements as raw bytes in memory order, for comparison with BytesOf; the memcpy
// is skipped for an empty vector, whose data() may be null.
template <class T>
std::vector<std::uint8_t> Words(const std::vector<T>& values) {
    std::vector<std::uint8_t> bytes(values.size() * sizeof(T));
    if (!bytes.empty()) std::memcpy(bytes.data(), values.data(), bytes.size());
    return bytes;
}

// A level with something in every count and array.
Level FullLevel() {
    Level d;
    d.numRoomPages = 1;
    d.numObjectPages = 2;
    d.numBumpPages = 3;
    d.tex32 = Pattern(262144 + 10, 1);
    d.tex16 = Pattern(131072, 2);
    d.misc = Pattern(300, 3);
    d.reserved = 0xCAFEF00D;

    level_writer::Room room;
    room.info = {1, 2, 3, 4};
    room.numDataWords = 5;
    room.vertices = Filled(3, 12, 10);
    room.rectangles = Filled(2, 10, 11);
    room.triangles = Filled(1, 8, 12);
    room.sprites = Filled(4, 4, 13);
    room.portals = Filled(2, 32, 14);
    room.numZSectors = 3;
    room.numXSectors = 2;
    room.sectors = Pattern(48, 15);
    room.colourLow = 0x1234;
    room.colourHigh = 0x5678;
    room.lights = Filled(2, 46, 16);
    room.statics = Filled(1, 20, 17);
    room.alternateRoom = 0xFFFF;
    room.flags = 0x40;
    room.tailBytes = {9, 8, 7};
    // The second room keeps every default, so an empty room must also parse after a full one.
    d.rooms = {room, level_writer::Room{}};

    d.floorData = Filled(5, 2, 20);
    level_writer::Mesh mesh;
    mesh.centre = {1, -2, 3};
    mesh.radius = 500;
    mesh.vertices = {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {0, 0, 10}};
    mesh.normals = {{0, 1, 0}};
    mesh.rectangles = {{{0, 1, 2, 3}, 1, 0}};
    mesh.triangles = {{{0, 1, 2}, 0, 5}};
    // The second mesh drops its normals and gets shades instead, so the encoded mesh data covers
    // both kinds.
    level_writer::Mesh shaded = mesh;
    shaded.normals.clear();
    shaded.shades = {100, 200, 300};
    d.meshes = {mesh, shaded};
    d.animations = Filled(2, 40, 21);
    d.stateChanges = Filled(3, 6, 22);
    d.animDispatches = Filled(2, 8, 23);
    d.animCommands = Filled(7, 2, 24);
    d.meshTrees = {0, 10, 20, 30, 2, 0xFFFFFFF6, 0, 0};
    d.frames = Filled(9, 2, 25);
    d.moveables = {{0x11223344, 2, 0, 0, 0x55667788, 0x99AA}, {7, 1, 1, 4, 0, 1}};
    level_writer::StaticMesh staticMesh;
    staticMesh.id = 42;
    staticMesh.mesh = 1;
    staticMesh.rest[25] = 0xAB;
    d.staticMeshes = {staticMesh};
    d.spriteTextures = Filled(2, 16, 26);
    d.spriteSequences = Filled(1, 8, 27);
    d.cameras = Filled(3, 16, 28);
    d.flybyCameras = Filled(1, 40, 29);
    d.soundSources = Filled(2, 16, 30);
    d.boxes = Filled(2, 8, 31);
    d.overlaps = Filled(5, 2, 32);
    d.zones = Pattern(40, 33);
    d.animatedTextures = Filled(4, 2, 34);
    level_writer::ObjectTexture texture;
    texture.attribute = 2;
    texture.tile = 0x8003;
    texture.flags = 9;
    texture.corners = {{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 255}}};
    texture.extra = {0xDEADBEEF, 1, 2, 3};
    // The second texture is left default, so only the first is checked field by field.
    d.objectTextures = {texture, level_writer::ObjectTexture{}};
    d.items = Filled(2, 24, 35);
    d.aiObjects = Filled(1, 24, 36);
    d.demoData = Filled(3, 2, 37);
    // Each sound map byte holds its own index, so any shift in the copy fails the memcmp.
    for (std::size_t i = 0; i < d.soundMap.size(); ++i) d.soundMap[i] = static_cast<std::uint8_t>(i);
    d.soundDetails = Filled(2, 8, 38);
    d.sampleIndices = Filled(3, 4, 39);
    d.trailer = {1, 2, 3, 4, 5, 6};
    d.numSamples = 2;
    d.sampleBytes = Pattern(77, 40);
    return d;
}

// The header's words and the chunks' sizes and bytes.
void ExpectFullHeaderAndChunks(const trLevel& level, const Level& d) {
    EXPECT_EQ(level.version, 0x00345254u);
    EXPECT_EQ(level.numRoomPages, 1);
    EXPECT_EQ(level.numObjectPages, 2);
    EXPECT_EQ(level.numBumpPages, 3);
    EXPECT_EQ(level.tex32Size, d.tex32.size());
    EXPECT_EQ(std::vector<std::uint8_t>(level.tex32Data.begin(), level.tex32Data.end()), d.tex32);
    EXPECT_EQ(BytesOf(level.tex16Data), d.tex16);
    EXPECT_EQ(BytesOf(level.miscData), d.misc);
    // levelDataSize must equal the uncompressed block size, and levelData must hold exactly those
    // bytes.
    EXPECT_EQ(level.levelDataSize, level_writer::BuildLevelData(d).size());
    EXPECT_EQ(BytesOf(level.levelData), level_writer::BuildLevelData(d));
    EXPECT_EQ(level.numSamples, 2u);
    EXPECT_EQ(BytesOf(level.sampleData), d.sampleBytes);
    EXPECT_EQ(level.reserved, 0xCAFEF00Du);
}

// The rooms, the first one field by field.
void ExpectFullRooms(const trLevel& level, const Level& d) {
    ASSERT_EQ(level.numRooms, 2);
    ASSERT_EQ(level.rooms.size(), 2u);
    const trRoom& room = level.rooms[0];
    const level_writer::Room& want = d.rooms[0];
    EXPECT_EQ(room.info[0], 1u);
    EXPECT_EQ(room.info[3], 4u);
    EXPECT_EQ(room.numDataWords, 5u);
    EXPECT_EQ(room.numVertices, 3);
    EXPECT_EQ(BytesOf(room.vertices), want.vertices.bytes);
    EXPECT_EQ(room.numRectangles, 2);
    EXPECT_EQ(BytesOf(room.rectangles), want.rectangles.bytes);
    EXPECT_EQ(room.numTriangles, 1);
    EXPECT_EQ(BytesOf(room.triangles), want.triangles.bytes);
    EXPECT_EQ(room.numSprites, 4);
    EXPECT_EQ(BytesOf(room.sprites), want.sprites.bytes);
    EXPECT_EQ(room.numPortals, 2);
    EXPECT_EQ(BytesOf(room.portals), want.portals.bytes);
    EXPECT_EQ(room.numZSectors, 3);
    EXPECT_EQ(room.numXSectors, 2);
    EXPECT_EQ(BytesOf(room.sectors), want.sectors);
    EXPECT_EQ(room.colourLow, 0x1234);
    EXPECT_EQ(room.colourHigh, 0x5678);
    EXPECT_EQ(room.numLights, 2);
    EXPECT_EQ(BytesOf(room.lights), want.lights.bytes);
    EXPECT_EQ(room.numStatics, 1);
    EXPECT_EQ(BytesOf(room.statics), want.statics.bytes);
    EXPECT_EQ(room.alternateRoom, 0xFFFF);
    EXPECT_EQ(room.flags, 0x40);
    EXPECT_EQ(room.tailBytes[0], 9);
    EXPECT_EQ(room.tailBytes[2], 7);
    // The empty second room parses with zero counts and an empty sectors array.
    EXPECT_EQ(level.rooms[1].numVertices, 0);
    EXPECT_TRUE(level.rooms[1].sectors.empty());
}

// Floor data, meshes and the animations' arrays.
void ExpectFullMeshesAndAnimations(const trLevel& level, const Level& d) {
    EXPECT_EQ(level.numFloorData, 5u);
    EXPECT_EQ(BytesOf(level.floorData), d.floorData.bytes);
    // EncodeMeshes returns the mesh data words and fills offsets with each mesh's start, which is
    // what meshPointers must hold.
    std::vector<std::uint32_t> offsets;
    const auto meshWords = level_writer::EncodeMeshes(d.meshes, &offsets);
    EXPECT_EQ(level.numMeshData, meshWords.size());
    EXPECT_EQ(BytesOf(level.meshData), Words(meshWords));
    EXPECT_EQ(level.numMeshPointers, 2u);
    EXPECT_EQ(BytesOf(level.meshPointers), Words(offsets));
    EXPECT_EQ(level.numAnimations, 2u);
    EXPECT_EQ(BytesOf(level.animations), d.animations.bytes);
    EXPECT_EQ(level.numStateChanges, 3u);
    EXPECT_EQ(BytesOf(level.stateChanges), d.stateChanges.bytes);
    EXPECT_EQ(level.numAnimDispatches, 2u);
    EXPECT_EQ(BytesOf(level.animDispatches), d.animDispatches.bytes);
    EXPECT_EQ(level.numAnimCommands, 7u);
    EXPECT_EQ(BytesOf(level.animCommands), d.animCommands.bytes);
    EXPECT_EQ(level.numMeshTrees, 8u);
    EXPECT_EQ(BytesOf(level.meshTrees), Words(d.meshTrees));
    EXPECT_EQ(level.numFrames, 9u);
    EXPECT_EQ(BytesOf(level.frames), d.frames.bytes);
}

// Moveables and static meshes.
void ExpectFullObjects(const trLevel& level) {
    ASSERT_EQ(level.numMoveables, 2u);
    ASSERT_EQ(level.moveables.size(), 2u);
    EXPECT_EQ(level.moveables[0].objectId, 0x11223344u);
    EXPECT_EQ(level.moveables[0].numMeshes, 2);
    EXPECT_EQ(level.moveables[0].frameOffset, 0x55667788u);
    EXPECT_EQ(level.moveables[0].animation, 0x99AA);
    EXPECT_EQ(level.moveables[1].startingMesh, 1);
    EXPECT_EQ(level.moveables[1].meshTree, 4u);
    ASSERT_EQ(level.numStaticMeshes, 1u);
    EXPECT_EQ(level.staticMeshes[0].id, 42u);
    EXPECT_EQ(level.staticMeshes[0].mesh, 1);
    EXPECT_EQ(level.staticMeshes[0].rest[25], 0xAB);
}

// Sprites, cameras, sound sources, boxes, overlaps, zones and animated textures.
void ExpectFullPlacedThings(const trLevel& level, const Level& d) {
    // Both markers are compared against the description's bytes, not fixed text.
    EXPECT_EQ(std::memcmp(level.sprMarker, d.sprMarker.data(), 3), 0);
    EXPECT_EQ(level.numSpriteTextures, d.spriteTextures.count);
    EXPECT_EQ(BytesOf(level.spriteTextures), d.spriteTextures.bytes);
    EXPECT_EQ(level.numSpriteSequences, d.spriteSequences.count);
    EXPECT_EQ(BytesOf(level.spriteSequences), d.spriteSequences.bytes);
    EXPECT_EQ(level.numCameras, d.cameras.count);
    EXPECT_EQ(BytesOf(level.cameras), d.cameras.bytes);
    EXPECT_EQ(level.numFlybyCameras, d.flybyCameras.count);
    EXPECT_EQ(BytesOf(level.flybyCameras), d.flybyCameras.bytes);
    EXPECT_EQ(level.numSoundSources, d.soundSources.count);
    EXPECT_EQ(BytesOf(level.soundSources), d.soundSources.bytes);
    EXPECT_EQ(level.numBoxes, 2u);
    EXPECT_EQ(BytesOf(level.boxes), d.boxes.bytes);
    EXPECT_EQ(level.numOverlaps, d.overlaps.count);
    EXPECT_EQ(BytesOf(level.overlaps), d.overlaps.bytes);
    EXPECT_EQ(BytesOf(level.zones), d.zones);
    EXPECT_EQ(level.numAnimatedTextures, d.animatedTextures.count);
    EXPECT_EQ(BytesOf(level.animatedTextures), d.animatedTextures.bytes);
    EXPECT_EQ(std::memcmp(level.texMarker, d.texMarker.data(), 4), 0);
}

// The object textures, the first one field by field.
void ExpectFullObjectTextures(const trLevel& level) {
    ASSERT_EQ(level.numObjectTextures, 2u);
    const trObjectTexture& texture = level.objectTextures[0];
    EXPECT_EQ(texture.attribute, 2);
    EXPECT_EQ(texture.tile, 0x8003);
    EXPECT_EQ(texture.flags, 9);
    EXPECT_EQ(texture.corners[0].xCoord, 1);
    EXPECT_EQ(texture.corners[1].xPixel, 6);
    EXPECT_EQ(texture.corners[2].yCoord, 11);
    EXPECT_EQ(texture.corners[3].yPixel, 255);
    EXPECT_EQ(texture.extra[0], 0xDEADBEEFu);
    EXPECT_EQ(texture.extra[3], 3u);
}

// Items, AI objects, demo data and the sound tables.
void ExpectFullItemsAndSounds(const trLevel& level, const Level& d) {
    EXPECT_EQ(level.numItems, d.items.count);
    EXPECT_EQ(BytesOf(level.items), d.items.bytes);
    EXPECT_EQ(level.numAIObjects, d.aiObjects.count);
    EXPECT_EQ(BytesOf(level.aiObjects), d.aiObjects.bytes);
    EXPECT_EQ(level.numDemoData, 3);
    EXPECT_EQ(BytesOf(level.demoData), d.demoData.bytes);
    // The sound map is a fixed 740-byte field and is compared whole.
    EXPECT_EQ(std::memcmp(level.soundMap, d.soundMap.data(), 740), 0);
    EXPECT_EQ(level.numSoundDetails, d.soundDetails.count);
    EXPECT_EQ(BytesOf(level.soundDetails), d.soundDetails.bytes);
    EXPECT_EQ(level.numSampleIndices, 3u);
    EXPECT_EQ(BytesOf(level.sampleIndices), d.sampleIndices.bytes);
    EXPECT_EQ(level.trailer[5], 6);
}

// Every count and array of `level` as the description `d` gives them.
void ExpectFullLevel(const trLevel& level, const Level& d) {
    ExpectFullHeaderAndChunks(level, d);
    ExpectFullRooms(level, d);
    ExpectFullMeshesAndAnimations(level, d);
    ExpectFullObjects(level);
    ExpectFullPlacedThings(level, d);
    ExpectFullObjectTextures(level);
    ExpectFullItemsAndSounds(level, d);
}

TEST(LoadLevelFile, RoundTripReproducesEveryCountAndArray) {
    const Level d = FullLevel();
    TempLevelFile file(BuildLevelFile(d));
    trLevel level{};
    ProblemList problems;
    // LoadLevelFile returns 1 when the file loads.
    ASSERT_EQ(LoadLevelFile(file.path(), &level, problems), 1);
    EXPECT_TRUE(problems.empty()) << problems.Lines().front();
    ExpectFullLevel(level, d);
}

TEST(LoadLevelBytes, RoundTripReproducesEveryCountAndArray) {
    const Level d = FullLevel();
    trLevel level{};
    ProblemList problems;
    // LoadLevelBytes reads the same bytes from memory and must give the same record as the file
    // path.
    ASSERT_TRUE(LoadLevelBytes(BuildLevelFile(d), &level, problems));
    EXPECT_TRUE(problems.empty()) << problems.Lines().front();
    ExpectFullLevel(level, d);
}

}  // namespace

namespace {

// True when any problem line contains words, letting tests check part of a message rather than its
// full text.
bool Mentions(const ProblemList& problems, const std::string& words) {
    for (const std::string& message : problems.Lines())
        if (message.find(words) != std::string::npos) return true;
    return false;
}

TEST(LoadLevelFile, ReadsChunkOneSizeFromOffsetTen) {
    Level d;
    d.numBumpPages = 0x0102;
    d.tex32 = Pattern(1000, 1);
    const auto bytes = BuildLevelFile(d);
    // Bytes 10 and 11 hold 1000 little-endian, so the loader must take the first chunk's size from
    // there and not from the page counts before it.
    ASSERT_EQ(bytes[10] | bytes[11] << 8, 1000);
    TempLevelFile file(bytes);
    trLevel level{};
    ProblemList problems;
    ASSERT_EQ(LoadLevelFile(file.path(), &level, problems), 1);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(level.numBumpPages, 0x0102);
    EXPECT_EQ(level.tex32Size, 1000u);
    EXPECT_EQ(BytesOf(level.tex32Data), d.tex32);
}

// Damage adds 5 to the declared texture size and 100 to the level data's. tex32Size takes the
// 786431 bytes produced while the buffer keeps the declared 786436; levelDataSize drops to the 857
// produced, so the parser sees no leftover bytes. Each shortfall gives one problem, two in all.
TEST(LoadLevelFile, ADeclaredSizeLargerThanProducedBecomesTheProducedSize) {
    Level d;
    d.tex32 = Pattern(262144 * 3 - 1, 1);
    Damage damage;
    damage.declaredExtra[Chunk::Tex32] = 5;
    damage.declaredExtra[Chunk::LevelData] = 100;
    TempLevelFile file(BuildLevelFile(d, damage));
    trLevel level{};
    ProblemList problems;
    ASSERT_EQ(LoadLevelFile(file.path(), &level, problems), 1);
    EXPECT_EQ(level.tex32Size, 262144u * 3 - 1);
    EXPECT_EQ(level.tex32Data.size(), 262144u * 3 + 4);
    EXPECT_EQ(level.levelDataSize, 857u);  // the parser's bound: no "bytes left" problem
    EXPECT_EQ(problems.Lines().size(), 2u);
    EXPECT_TRUE(Mentions(problems, "produced 786431 bytes, fewer than the 786436 it declares"));
    EXPECT_TRUE(Mentions(problems, "level data (chunk 4) produced 857 bytes"));
}

TEST(LoadLevelFile, ACompressedSizeOfZeroReadsNothingAndTheNextChunkStillLinesUp) {
    Level d;
    d.tex16 = Pattern(131072, 2);
    d.misc = Pattern(50, 3);
    d.moveables = {{5, 1, 0, 0, 0, 0}};
    Damage damage;
    damage.emptyStreams.insert(Chunk::Tex16);
    // The 16-bit texture chunk is written with a compressed size of 0.
    TempLevelFile file(BuildLevelFile(d, damage));
    trLevel level{};
    ProblemList problems;
    ASSERT_EQ(LoadLevelFile(file.path(), &level, problems), 1);
    EXPECT_EQ(level.tex16CompSize, 0u);
    EXPECT_EQ(level.tex16Size, 0u);
    // The buffer stops at what an empty stream could ever produce.
    EXPECT_LE(level.tex16Data.size(), 1032u);
    // Misc data and the level data's moveable still read correctly, showing no compressed bytes
    // were consumed for the empty chunk.
    EXPECT_EQ(BytesOf(level.miscData), d.misc);
    EXPECT_EQ(level.numMoveables, 1u);
    ASSERT_EQ(problems.Lines().size(), 1u);
    EXPECT_TRUE(Mentions(problems, "16-bit texture pages (chunk 2) has a compressed size of 0"));
}

TEST(LoadLevelFile, AFileEndingRightAfterNumSamplesHasAnEmptySampleBlock) {
    TempLevelFile file(BuildLevelFile(Level{}));
    trLevel level{};
    // sampleData starts with 10 bytes; a file that ends right after numSamples replaces it with an
    // allocated, empty array.
    level.sampleData = LevelArray<std::uint8_t>(10);
    ProblemList problems;
    ASSERT_EQ(LoadLevelFile(file.path(), &level, problems), 1);
    EXPECT_TRUE(problems.empty());
    EXPECT_NE(level.sampleData.data(), nullptr);
    EXPECT_EQ(level.sampleData.size(), 0u);
}

// The version word is kept as read, the rest of the file still loads (one camera), and one problem
// quotes the word.
TEST(LoadLevelFile, AnUnusualVersionWordIsReadTheSameWayAndReported) {
    Level d;
    d.version = 0x12345678;
    d.cameras = Filled(1, 16, 1);
    TempLevelFile file(BuildLevelFile(d));
    trLevel level{};
    ProblemList problems;
    ASSERT_EQ(LoadLevelFile(file.path(), &level, problems), 1);
    EXPECT_EQ(level.version, 0x12345678u);
    EXPECT_EQ(level.numCameras, 1u);
    ASSERT_EQ(problems.Lines().size(), 1u);
    EXPECT_TRUE(Mentions(problems, "0x12345678, not the usual version word"));
}

// Loading a small file into a record that held a full level leaves nothing of the first: the
// texture size, room count and mesh pointers all come from the second file.
TEST(LoadLevelFile, ALaterLoadReplacesTheArraysOfTheFirst) {
    TempLevelFile full(BuildLevelFile(FullLevel()));
    Level small;
    small.moveables = {{9, 0, 0, 0, 0, 0}};
    TempLevelFile second(BuildLevelFile(small));
    trLevel level{};
    ASSERT_EQ(LoadLevelFile(full.path(), &level), 1);
    ASSERT_EQ(LoadLevelFile(second.path(), &level), 1);
    EXPECT_EQ(level.tex32Size, 0u);
    EXPECT_EQ(level.numMoveables, 1u);
    ASSERT_EQ(level.moveables.size(), 1u);
    EXPECT_EQ(level.moveables[0].objectId, 9u);
    EXPECT_EQ(level.numRooms, 0);
    EXPECT_TRUE(level.meshPointers.empty());
}

// The trailing block of a file is a view of its mapping: it stays valid
// after the file is gone and the record has moved, a write into it never
// reaches the file, and a large trailing block reads in full.
TEST(LoadLevelFile, TheTrailingBlockOutlivesTheFileAndNeverWritesIt) {
    Level d;
    d.moveables = {{3, 0, 0, 0, 0, 0}};
    d.sampleBytes = Pattern(10000, 41);
    const std::vector<std::uint8_t> bytes = BuildLevelFile(d);
    TempLevelFile file(bytes);
    // A hole of 64 MiB after the bytes: zeros that take no room on disk.
    ASSERT_EQ(truncate(file.path(), static_cast<off_t>(bytes.size() + (64u << 20))), 0);

    auto level = std::make_unique<trLevel>();
    ProblemList problems;
    ASSERT_EQ(LoadLevelFile(file.path(), level.get(), problems), 1);
    EXPECT_TRUE(problems.empty());
    // The trailing block runs to the end of the file, so it takes in the whole 64 MiB hole.
    ASSERT_EQ(level->sampleData.size(), d.sampleBytes.size() + (64u << 20));
    // A byte is flipped, the file read back from disk unchanged, and the byte restored.
    level->sampleData[0] ^= 0xFF;
    std::ifstream onDisk(file.path(), std::ios::binary);
    std::vector<std::uint8_t> read(bytes.size());
    onDisk.read(reinterpret_cast<char*>(read.data()), static_cast<std::streamsize>(read.size()));
    EXPECT_EQ(read, bytes) << "the file is never written";
    level->sampleData[0] ^= 0xFF;

    // The file is removed and the record moved out before the original is destroyed; the moved
    // sampleData still reads the sample bytes and the hole's last zero.
    std::remove(file.path());
    trLevel moved = std::move(*level);
    level.reset();
    EXPECT_EQ(moved.numMoveables, 1u);
    EXPECT_TRUE(std::equal(d.sampleBytes.begin(), d.sampleBytes.end(), moved.sampleData.begin()));
    EXPECT_EQ(moved.sampleData[moved.sampleData.size() - 1], 0);
}

}  // namespace

namespace {

// What happens to the file between its opening and its reading.
struct ChangeWhileRead {
    // Used as the test's name and when printing the parameter.
    const char* name;
    // Receives the file's path and its size as written.
    std::function<void(const char* path, std::size_t size)> change;
};

// gtest uses this to print a parameter by its name instead of its raw bytes.
void PrintTo(const ChangeWhileRead& c, std::ostream* os) {
    *os << c.name;
}

// A level whose chunks and trailing block each span many pages, so that a
// cut lands inside the data the reader inflates.
Level LevelOfManyPages() {
    Level d;
    d.tex32 = Pattern(4 * 262144, 51);
    d.tex16 = Pattern(2 * 131072, 52);
    d.misc = Pattern(100000, 53);
    d.moveables = {{3, 0, 0, 0, 0, 0}};
    d.sampleBytes = Pattern(300000, 54);
    return d;
}

// The file is opened (and mapped) first, then changed, then read: the
// order in which another program's cut would crash a mapped read.
class LevelFileChangedWhileRead : public ::testing::TestWithParam<ChangeWhileRead> {};

TEST_P(LevelFileChangedWhileRead, IsRefusedAsChangedAndNeverCrashes) {
    const std::vector<std::uint8_t> bytes = BuildLevelFile(LevelOfManyPages());
    TempLevelFile file(bytes);
    // Its times lie in the past, so that any later write shows.
    const timespec past[2] = {{1000000, 0}, {1000000, 0}};
    // Sets both the access and the modification time to the past value.
    ASSERT_EQ(utimensat(AT_FDCWD, file.path(), past, 0), 0);

    LevelFileImage image;
    std::string reason;
    ASSERT_TRUE(image.Open(file.path(), &reason)) << reason;
    // The change runs after Open and before any read.
    GetParam().change(file.path(), bytes.size());

    auto level = std::make_unique<trLevel>();
    ProblemList problems;
    // Whatever the change, the load fails with exactly one problem carrying the changed-file
    // message, and the process must not crash.
    EXPECT_FALSE(LoadOpenedLevelFile(file.path(), image, level.get(), problems));
    ASSERT_EQ(problems.Lines().size(), 1u);
    EXPECT_EQ(problems.Lines().front(),
              "Cannot open \"" + std::string(file.path()) + "\": the file changed while it was being read.");
}

INSTANTIATE_TEST_SUITE_P(
    Changes, LevelFileChangedWhileRead,
    ::testing::Values(ChangeWhileRead{"CutToNothing",
                                      [](const char* path, std::size_t) { ASSERT_EQ(truncate(path, 0), 0); }},
                      ChangeWhileRead{"CutInsideTheFirstChunk",
                                      [](const char* path, std::size_t) { ASSERT_EQ(truncate(path, 5000), 0); }},
                      ChangeWhileRead{"CutInsideTheLevelData",
                                      [](const char* path, std::size_t size) {
                                          // Removes the 300000 sample bytes and 100 more, so the
                                          // file ends before its trailing block.
                                          ASSERT_EQ(truncate(path, static_cast<off_t>(size - 300000 - 100)), 0);
                                      }},
                      ChangeWhileRead{"CutInsideTheTrailingBlock",
                                      [](const char* path, std::size_t size) {
                                          // Ends the file 1000 bytes early, inside the 300000
                                          // sample bytes.
                                          ASSERT_EQ(truncate(path, static_cast<off_t>(size - 1000)), 0);
                                      }},
                      ChangeWhileRead{"OverwrittenAtTheSameSize",
                                      [](const char* path, std::size_t size) {
                                          // Writes one byte in the middle and keeps the size, so
                                          // the change can only show through the content or the
                                          // modification time set in the past.
                                          std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
                                          f.seekp(static_cast<std::streamoff>(size / 2));
                                          f.put('\x5A');
                                      }},
                      ChangeWhileRead{"GrownLonger",
                                      [](const char* path, std::size_t) {
                                          // Appends four bytes to the end of the file.
                                          std::ofstream(path, std::ios::binary | std::ios::app) << "more";
                                      }}),
    [](const auto& test) { return std::string(test.param.name); });

// After a whole read the trailing block is still a view of the file: cut
// short later, its lost pages read as zeros instead of ending the process.
TEST(LoadLevelFile, ATrailingBlockCutShortAfterTheReadReadsAsZeros) {
    const Level d = LevelOfManyPages();
    TempLevelFile file(BuildLevelFile(d));
    auto level = std::make_unique<trLevel>();
    ASSERT_EQ(LoadLevelFile(file.path(), level.get()), 1);
    ASSERT_TRUE(
        std::equal(d.sampleBytes.begin(), d.sampleBytes.end(), level->sampleData.begin(), level->sampleData.end()));
    // The file is cut to nothing after the read has finished.
    ASSERT_EQ(truncate(file.path(), 0), 0);
    // Every byte of the block now reads as zero rather than ending the process.
    EXPECT_TRUE(
        std::all_of(level->sampleData.begin(), level->sampleData.end(), [](std::uint8_t byte) { return byte == 0; }));
}

}  // namespace
