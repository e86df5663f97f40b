// The typed records read every field where our level writer (which keeps
// its own description of the layouts) puts it, hold only the records that
// both a count claims and the file holds, and find records by id.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "hidden_records.h"
#include "level/load_level_bytes.h"
#include "level_records.h"
#include "level_writer.h"
#include "records/level_records.h"

namespace {

using namespace level_writer;

// A room with one record of each kind, every field a value of its own.
RoomGeometry FilledRoom() {
    // Builds a room in which each field carries its own value, so a field read from the wrong
    // offset or at the wrong width shows up as a mismatch in RoomsReadEveryField.
    RoomGeometry room;
    // -70000 and 90000 lie outside the 16-bit range, so the originX and originZ checks pass only
    // if the origin is read as a full signed 32-bit value.
    room.x = -70000;
    room.z = 90000;
    room.yBottom = 512;
    room.yTop = -2048;
    // The first vertex mixes signs across its fields and packs its colour through Colour15. The
    // second vertex holds a plain 60 as its colour, so a colour word not built by Colour15 is
    // checked too.
    room.vertices = {{-1, 2, -3, -4, 5, Colour15(1, 2, 3)}, {10, 20, 30, 40, 50, 60}};
    // The texture word 0x8005 has its top bit set, so it reads back as 0x8005 only if the
    // rectangle's texture is taken unsigned.
    room.rectangles = {{{1, 0, 1, 0}, 0x8005}};
    room.triangles = {{{0, 1, 1}, 7}, {{1, 1, 0}, 8}};
    Portal portal;
    portal.adjoiningRoom = 3;
    portal.normal = {0, -1, 2};
    // Each corner carries its negative in a different coordinate, so a mix-up of corner order or
    // axis order breaks one of the three corner checks.
    portal.corners = {MeshVertex{1, 2, 3}, MeshVertex{-4, 5, 6}, MeshVertex{7, -8, 9}, MeshVertex{10, 11, -12}};
    room.portals = {portal};
    room.numXSectors = 2;
    room.numZSectors = 1;
    // The static's z of 300000 needs more than 16 bits. The last two values, 9 and 77, come back
    // as unused and meshId, and 77 matches the first static mesh record's id.
    room.statics = {{-100, 200, 300000, 16384, Colour15(4, 5, 6), 9, 77}};
    room.alternateRoom = 4;
    room.flags = 1;
    return room;
}

// Wraps the room in a level that has two sectors, one light, two room sprites and records of every
// level-wide kind. The ids moveable type 7, static mesh 77 and sprite sequence 300 each appear
// twice, so the lookups can show that the first match wins.
Level FilledLevel() {
    Level level;
    Room room = MakeRoom(FilledRoom());
    // These three tail bytes come back, in this order, as waterScheme 11, reverb 22 and
    // alternateGroup 33.
    room.tailBytes = {11, 22, 33};
    Sector first;
    first.floorDataIndex = 5;
    first.box = 0x1234;
    first.roomBelow = 6;
    first.floor = -3;
    // 255 survives only an unsigned byte read, and -127 only a signed one, so roomAbove and
    // ceiling check both signs.
    first.roomAbove = 255;
    first.ceiling = -127;
    room.sectors = Sectors({first, Sector{}});
    LightRecord light;
    light.position = {1, -2, 3};
    light.colour = {200, 100, 50};
    light.type = 2;
    light.intensity = 31;
    light.in = 1.5f;
    light.out = 2.5f;
    light.length = 3.5f;
    light.cutoff = 4.5f;
    light.direction = {0.25f, -0.5f, 0.75f};
    room.lights = Lights({light});
    // The second room sprite has vertex -1, which must come back negative rather than as a large
    // unsigned index.
    room.sprites = RoomSprites({{1, 2}, {-1, 40}});
    level.rooms = {room};

    // Static mesh 77 appears at the first and third positions, and the later records use empty
    // boxes. Only the first record's boxes and flags are checked field by field.
    level.staticMeshes = {StaticMeshRecord(77, 2, {-1, 2, -3, 4, -5, 6}, {-7, 8, -9, 10, -11, 12}, 0xBEEF),
                          StaticMeshRecord(78, 3, {}, {}), StaticMeshRecord(77, 4, {}, {})};
    level.moveables = {Moveable{7, 1, 0, 0, 0, 0xFFFF}, Moveable{9, 1, 0, 0, 0, 0xFFFF},
                       Moveable{7, 2, 0, 0, 0, 0xFFFF}};
    Animation animation;
    animation.frameOffset = 0x12345678;
    animation.frameRate = 3;
    animation.frameSize = 19;
    animation.state = 2;
    animation.speed = -65536;
    animation.accel = 2;
    animation.lateralSpeed = 3;
    animation.lateralAccel = -4;
    animation.frameStart = 10;
    animation.frameEnd = 40;
    animation.nextAnimation = 1;
    animation.nextFrame = 12;
    animation.numStateChanges = 5;
    animation.stateChangeOffset = 6;
    animation.numAnimCommands = 7;
    animation.animCommand = 8;
    level.animations = Animations({animation});
    // The first item's z of 700000 needs a 32-bit read, and its angle of -16384 reads back
    // unsigned as 65536 - 16384 = 49152. The second item has type -1, which MoveableOfType must
    // treat as naming no moveable.
    level.items = Items({{9, 0, -5, 6, 700000, -16384, 12, -300, 0x3E00}, {-1, 2, 0, 0, 0, 0, -1, 0, 0}});
    level.cameras = Cameras({{{1, 2, 3}, -4, 0xF00D}});
    level.flybyCameras = FlybyCameras({{{1, 2, 3}, {-4, -5, -6}, 7, 8, 9, -10, 11, 12, 13, -14}});
    level.soundSources = SoundSources({{{-1, -2, -3}, 369, 0x8001}});
    // The AI angle 0x10000 + 16384 reads back whole, so unlike the item angle this field keeps
    // more than 16 bits.
    level.aiObjects = AiObjects({{9, 0, {4, 5, 6}, -7, 8, 0x10000 + 16384}});
    level.spriteTextures = SpriteTextures({{5, 10, 20, 0x1F00, 0x0700, -8, -9, 10, 11}});
    // In the second sequence, the middle value 1 reads back as negativeLength -1, so the writer
    // stores the length negated. Its objectId of -5 lets SequenceOfType find a negative id.
    level.spriteSequences = SpriteSequences({{300, 2, 0}, {-5, 1, 1}, {300, 1, 0}});
    // Writes two boxes of 8 bytes, three overlaps of 2 bytes and 40 bytes of zones.
    // LevelRecordsReadEveryField rebuilds the same byte patterns to check the stored words.
    level.boxes = Filled(2, 8, 40);
    level.overlaps = Filled(3, 2, 41);
    level.zones = Pattern(2 * 20, 42);
    return level;
}

class LevelRecordsTest : public ::testing::Test {
protected:
    // Each test loads a fresh FilledLevel through the writer and the loader. A failed load here
    // stops the test before any record is read.
    void SetUp() override { ASSERT_TRUE(LoadLevelBytes(BuildLevelFile(FilledLevel()), &level)); }
    trLevel level{};
};

TEST_F(LevelRecordsTest, RoomsReadEveryField) {
    const records::LevelRecords read(level);
    ASSERT_EQ(read.rooms.size(), 1u);
    const records::RoomRecords& room = read.rooms[0];
    EXPECT_EQ(room.originX, -70000);
    EXPECT_EQ(room.originZ, 90000);
    EXPECT_EQ(room.yBottom, 512);
    EXPECT_EQ(room.yTop, -2048);
    EXPECT_EQ(room.flags, 1);
    EXPECT_EQ(room.alternateRoom, 4);
    EXPECT_EQ(room.xSectors, 2);
    EXPECT_EQ(room.zSectors, 1);
    EXPECT_EQ(room.waterScheme, 11);
    EXPECT_EQ(room.reverb, 22);
    EXPECT_EQ(room.alternateGroup, 33);

    ASSERT_EQ(room.vertices.size(), 2u);
    const records::RoomVertex vertex = room.vertices[0];
    EXPECT_EQ(vertex.position.x, -1);
    EXPECT_EQ(vertex.position.y, 2);
    EXPECT_EQ(vertex.position.z, -3);
    EXPECT_EQ(vertex.lighting, -4);
    EXPECT_EQ(vertex.attributes, 5);
    EXPECT_EQ(vertex.colour, Colour15(1, 2, 3));
    // The second vertex's colour reads as the plain 60 that was written, with no conversion.
    EXPECT_EQ(room.vertices[1].colour, 60);

    ASSERT_EQ(room.rectangles.size(), 1u);
    // The corners are compared as whole arrays, so a swapped pair of indices fails as surely as a
    // wrong value does.
    EXPECT_EQ(room.rectangles[0].corners, (std::array<std::uint16_t, 4>{1, 0, 1, 0}));
    EXPECT_EQ(room.rectangles[0].texture, 0x8005);
    ASSERT_EQ(room.triangles.size(), 2u);
    EXPECT_EQ(room.triangles[1].corners, (std::array<std::uint16_t, 3>{1, 1, 0}));
    EXPECT_EQ(room.triangles[1].texture, 8);

    ASSERT_EQ(room.portals.size(), 1u);
    const records::RoomPortal portal = room.portals[0];
    // The writer's adjoiningRoom surfaces here under the name room.
    EXPECT_EQ(portal.room, 3);
    EXPECT_EQ(portal.normal.z, 2);
    EXPECT_EQ(portal.corners[1].x, -4);
    EXPECT_EQ(portal.corners[2].y, -8);
    EXPECT_EQ(portal.corners[3].z, -12);

    ASSERT_EQ(room.sectors.size(), 2u);
    const records::RoomSector sector = room.sectors[0];
    EXPECT_EQ(sector.floorDataIndex, 5);
    // The writer's box value surfaces as boxWord and keeps the whole 0x1234.
    EXPECT_EQ(sector.boxWord, 0x1234);
    EXPECT_EQ(sector.roomBelow, 6);
    EXPECT_EQ(sector.floor, -3);
    EXPECT_EQ(sector.roomAbove, 255);
    EXPECT_EQ(sector.ceiling, -127);

    ASSERT_EQ(room.lights.size(), 1u);
    const records::RoomLight light = room.lights[0];
    EXPECT_EQ(light.position.y, -2);
    EXPECT_EQ(light.red, 200);
    EXPECT_EQ(light.green, 100);
    EXPECT_EQ(light.blue, 50);
    EXPECT_EQ(light.type, 2);
    EXPECT_EQ(light.intensity, 31);
    // The floats are compared exactly. 1.5, 2.5, 3.5, 4.5 and the direction's components are all
    // exact in binary, so any difference comes from a wrong offset and not from rounding.
    EXPECT_EQ(light.in, 1.5f);
    EXPECT_EQ(light.out, 2.5f);
    EXPECT_EQ(light.length, 3.5f);
    EXPECT_EQ(light.cutoff, 4.5f);
    EXPECT_EQ(light.direction, (std::array<float, 3>{0.25f, -0.5f, 0.75f}));

    ASSERT_EQ(room.statics.size(), 1u);
    const records::RoomStatic placed = room.statics[0];
    EXPECT_EQ(placed.position.x, -100);
    EXPECT_EQ(placed.position.z, 300000);
    EXPECT_EQ(placed.rotation, 16384);
    EXPECT_EQ(placed.colour, Colour15(4, 5, 6));
    EXPECT_EQ(placed.unused, 9);
    EXPECT_EQ(placed.meshId, 77);

    ASSERT_EQ(room.sprites.size(), 2u);
    EXPECT_EQ(room.sprites[1].vertex, -1);
    EXPECT_EQ(room.sprites[1].texture, 40);
}

TEST_F(LevelRecordsTest, LevelRecordsReadEveryField) {
    const records::LevelRecords read(level);
    // All three static meshes are held, so the repeated id 77 is not dropped.
    ASSERT_EQ(read.staticMeshes.size(), 3u);
    const records::StaticMesh mesh = read.staticMeshes[0];
    EXPECT_EQ(mesh.id, 77u);
    EXPECT_EQ(mesh.mesh, 2);
    EXPECT_EQ(mesh.visibility, (records::BoundingBox{-1, 2, -3, 4, -5, 6}));
    EXPECT_EQ(mesh.collision, (records::BoundingBox{-7, 8, -9, 10, -11, 12}));
    EXPECT_EQ(mesh.flags, 0xBEEF);

    ASSERT_EQ(read.animations.size(), 1u);
    const records::Animation animation = read.animations[0];
    // 0x12345678 has a different byte in each position, so a frame offset read with the wrong byte
    // order or width fails.
    EXPECT_EQ(animation.frameOffset, 0x12345678u);
    EXPECT_EQ(animation.frameRate, 3);
    EXPECT_EQ(animation.frameSize, 19);
    EXPECT_EQ(animation.state, 2);
    // A speed of -65536 needs a signed read wider than 16 bits. lateralAccel at -4 checks the sign
    // of a second field.
    EXPECT_EQ(animation.speed, -65536);
    EXPECT_EQ(animation.lateralAccel, -4);
    EXPECT_EQ(animation.frameStart, 10);
    EXPECT_EQ(animation.frameEnd, 40);
    EXPECT_EQ(animation.nextAnimation, 1);
    EXPECT_EQ(animation.nextFrame, 12);
    EXPECT_EQ(animation.numStateChanges, 5);
    EXPECT_EQ(animation.stateChangeOffset, 6);
    EXPECT_EQ(animation.numAnimCommands, 7);
    EXPECT_EQ(animation.animCommand, 8);

    ASSERT_EQ(read.items.size(), 2u);
    const records::Item item = read.items[0];
    EXPECT_EQ(item.type, 9);
    EXPECT_EQ(item.room, 0);
    EXPECT_EQ(item.position.x, -5);
    EXPECT_EQ(item.position.y, 6);
    EXPECT_EQ(item.position.z, 700000);
    EXPECT_EQ(item.angle, 49152);  // -16384 as stored
    EXPECT_EQ(item.light, 12);
    EXPECT_EQ(item.parameter, -300);
    EXPECT_EQ(item.flags, 0x3E00);

    ASSERT_EQ(read.cameras.size(), 1u);
    EXPECT_EQ(read.cameras[0].position.z, 3);
    // The camera's room of -4 reads back signed.
    EXPECT_EQ(read.cameras[0].room, -4);
    EXPECT_EQ(read.cameras[0].flags, 0xF00D);

    ASSERT_EQ(read.flybyCameras.size(), 1u);
    const records::FlybyCamera flyby = read.flybyCameras[0];
    EXPECT_EQ(flyby.position.y, 2);
    EXPECT_EQ(flyby.target.x, -4);
    EXPECT_EQ(flyby.target.z, -6);
    EXPECT_EQ(flyby.sequence, 7);
    EXPECT_EQ(flyby.index, 8);
    EXPECT_EQ(flyby.fov, 9);
    EXPECT_EQ(flyby.roll, -10);
    EXPECT_EQ(flyby.timer, 11);
    EXPECT_EQ(flyby.speed, 12);
    EXPECT_EQ(flyby.flags, 13);
    EXPECT_EQ(flyby.room, -14);

    ASSERT_EQ(read.soundSources.size(), 1u);
    EXPECT_EQ(read.soundSources[0].position.x, -1);
    EXPECT_EQ(read.soundSources[0].sound, 369);
    EXPECT_EQ(read.soundSources[0].flags, 0x8001);

    ASSERT_EQ(read.aiObjects.size(), 1u);
    const records::AiObject ai = read.aiObjects[0];
    EXPECT_EQ(ai.type, 9);
    EXPECT_EQ(ai.position.y, 5);
    EXPECT_EQ(ai.parameter, -7);
    EXPECT_EQ(ai.flags, 8);
    EXPECT_EQ(ai.angle, 0x10000 + 16384);

    ASSERT_EQ(read.spriteTextures.size(), 1u);
    const records::SpriteTexture sprite = read.spriteTextures[0];
    EXPECT_EQ(sprite.page, 5);
    EXPECT_EQ(sprite.x, 10);
    EXPECT_EQ(sprite.y, 20);
    // The width 0x1F00 and height 0x0700 read back as the words written, without scaling.
    EXPECT_EQ(sprite.width, 0x1F00);
    EXPECT_EQ(sprite.height, 0x0700);
    EXPECT_EQ(sprite.left, -8);
    EXPECT_EQ(sprite.top, -9);
    EXPECT_EQ(sprite.right, 10);
    EXPECT_EQ(sprite.bottom, 11);

    ASSERT_EQ(read.spriteSequences.size(), 3u);
    EXPECT_EQ(read.spriteSequences[1].objectId, -5);
    EXPECT_EQ(read.spriteSequences[1].negativeLength, -1);
    EXPECT_EQ(read.spriteSequences[1].firstTexture, 1);

    // Boxes, overlaps and zones as stored: their words, little-endian.
    const std::vector<std::uint8_t> boxes = Filled(2, 8, 40).bytes;
    ASSERT_EQ(read.boxes.size(), 2u);
    // Box 1 begins at byte 8, so its word 3 is bytes 14 and 15 with the low byte first. Overlap 2
    // is bytes 4 and 5. Zone 1 begins at byte 20, so its word 9 is bytes 38 and 39.
    EXPECT_EQ(read.boxes[1].words[3], boxes[14] | boxes[15] << 8);
    const std::vector<std::uint8_t> overlaps = Filled(3, 2, 41).bytes;
    ASSERT_EQ(read.overlaps.size(), 3u);
    EXPECT_EQ(read.overlaps[2], overlaps[4] | overlaps[5] << 8);
    const std::vector<std::uint8_t> zones = Pattern(2 * 20, 42);
    ASSERT_EQ(read.zones.size(), 2u);
    EXPECT_EQ(read.zones[1].words[9], zones[38] | zones[39] << 8);

    // Iterating gives the records in order, as indexing does.
    std::vector<std::int16_t> types;
    // The range-for yields each Item by value.
    for (const records::Item each : read.items) types.push_back(each.type);
    EXPECT_EQ(types, (std::vector<std::int16_t>{9, -1}));
}

// The first record of an id is the one found; a negative item type names
// no moveable.
TEST_F(LevelRecordsTest, LookupsFindTheFirstOfEachId) {
    const records::LevelRecords read(level);
    // Type 7 is held at indices 0 and 2, and 0 is returned. Type 8 is absent and gives nullopt.
    EXPECT_EQ(read.MoveableOfType(7), 0u);
    EXPECT_EQ(read.MoveableOfType(9), 1u);
    EXPECT_EQ(read.MoveableOfType(8), std::nullopt);
    EXPECT_EQ(read.MoveableOfType(-1), std::nullopt);
    EXPECT_EQ(read.StaticMeshOfId(77), 0u);
    EXPECT_EQ(read.StaticMeshOfId(78), 1u);
    EXPECT_EQ(read.StaticMeshOfId(79), std::nullopt);
    EXPECT_EQ(read.SequenceOfType(300), 0u);
    // Unlike MoveableOfType, SequenceOfType does find a negative id: -5 at index 1.
    EXPECT_EQ(read.SequenceOfType(-5), 1u);
    EXPECT_EQ(read.SequenceOfType(301), std::nullopt);
}

// A count larger than the block holds gives the records held; a room's
// negative count gives none (its bytes were not skipped either); no count,
// no records.
TEST(LevelRecords, HoldOnlyTheRecordsBothTheCountAndTheFileHold) {
    // Each case overrides one count field in the written file through Damage, then checks the
    // records built from what the loader kept.
    struct Case {
        const char* name;
        Field field;
        std::uint32_t value;
        std::function<void(const trLevel&, const records::LevelRecords&)> check;
    };
    const std::vector<Case> cases = {
        {"items claimed past the block", Field::NumItems, 100000,
         [](const trLevel& level, const records::LevelRecords& read) {
             // 100000 items cannot fit in the block, so the records must match the loader's own
             // item count rather than the claimed one.
             EXPECT_LT(read.items.size(), 100000u);
             EXPECT_EQ(read.items.size(), level.items.size());
         }},
        {"a negative vertex count", Field::RoomNumVertices, 0xFFFF,
         [](const trLevel&, const records::LevelRecords& read) {
             // Read as a signed 16-bit count, 0xFFFF is -1. The room stays but holds no vertices.
             ASSERT_EQ(read.rooms.size(), 1u);
             EXPECT_TRUE(read.rooms[0].vertices.empty());
         }},
        {"fewer sprite textures claimed than written", Field::NumSpriteTextures, 0,
         [](const trLevel&, const records::LevelRecords& read) { EXPECT_TRUE(read.spriteTextures.empty()); }},
        {"no boxes", Field::NumBoxes, 0,
         [](const trLevel&, const records::LevelRecords& read) {
             // The zones follow the box count, as two boxes gave two zones above, so with no boxes
             // both are empty.
             EXPECT_TRUE(read.boxes.empty());
             EXPECT_TRUE(read.zones.empty());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh Damage, so only its own field is overridden, and SCOPED_TRACE
        // names the case in any failure.
        Damage damage;
        damage.fieldValues[c.field] = c.value;
        trLevel level{};
        ASSERT_TRUE(LoadLevelBytes(BuildLevelFile(FilledLevel(), damage), &level));
        // The damaged level is passed along with its records, so a case can compare against what
        // the loader kept.
        c.check(level, records::LevelRecords(level));
    }
}

}  // namespace
