/*
 * Builds the small base level described in compared_levels.h out of level_writer records, and
 * exposes the parts tests rebuild when they change one thing. BaseItem, FloorData and BaseSamples
 * are the same functions Base uses, so a test that rebuilds items, floor data or samples from them
 * matches the base everywhere but its own edit. Read runs a description through BuildLevelFile and
 * LoadLevelBytes, so comparisons and text work on what the reader parsed, and it throws if the
 * bytes cannot be read.
 */
#include "compared_levels.h"

#include <stdexcept>

#include "hidden_records.h"
#include "level/load_level_bytes.h"

namespace compared_levels {

namespace {

using namespace level_writer;

// A flat size-by-size square at y 0 made of four vertices, one shade per vertex and one rectangle
// over all four. Base uses sizes 100, 200 and 300.
Mesh Plate(std::int16_t size) {
    Mesh mesh;
    mesh.vertices = {{0, 0, 0}, {size, 0, 0}, {size, 0, size}, {0, 0, size}};
    mesh.shades = {100, 200, 300, 400};
    mesh.rectangles = {{{0, 1, 2, 3}, 0, 0}};
    return mesh;
}

// A room at x offset `x`, from y 0 at the bottom to -1024 at the top, with one floor quad covering
// squares * 1024 on each side. The side is an int16, so it fits only up to 31 squares (31744).
RoomGeometry Grid(std::int32_t x, std::uint16_t squares) {
    RoomGeometry room;
    room.x = x;
    room.yBottom = 0;
    room.yTop = -1024;
    const auto side = static_cast<std::int16_t>(squares * 1024);
    room.vertices = {{0, 0, 0}, {side, 0, 0}, {side, 0, side}, {0, 0, side}};
    room.rectangles = {{{0, 1, 2, 3}, 0}};
    room.numXSectors = room.numZSectors = squares;
    return room;
}

}  // namespace

// Items 0 to 4 stand in room 0 at z 1536 and x 512, 1280, 2048, 2816, 3584, all inside the
// 4096-wide grid. Any later item stands in room 1 at (9216, 1024). Angle is 4096 * index as int16,
// so item 2 has 8192 and the base's item 5 has 20480.
Item BaseItem(int index) {
    Item item;
    item.type = index < 5 ? kFigureType : kLoneType;
    item.room = index < 5 ? 0 : 1;
    item.x = index < 5 ? 512 + 768 * index : 8192 + 1024;
    item.z = index < 5 ? 1536 : 1024;
    item.angle = static_cast<std::int16_t>(4096 * index);
    item.flags = 0x3E00;
    return item;
}

// The leading 0 places the item trigger at word 1 and the pad trigger at word 4, the
// floorDataIndex values Base gives squares (1, 2) and (2, 2). Adding a word to the first trigger
// would move the second away from index 4.
Counted FloorData(int triggeredItem) {
    return level_writer::FloorData(
        {0,
         // word 1: activate the item
         FloorHeader(4, 0, true), TriggerSetup(0, false, 31), ActionWord(0, static_cast<unsigned>(triggeredItem), true),
         // word 4: a pad that shows camera 0 for 2 s
         FloorHeader(4, 1, true), TriggerSetup(0, true, 31), ActionWord(1, 0, false), TimingWord(2, false, true)});
}

// Three samples of 100, 60 and 40 bytes, filled with 1, 2 and 3, so no two have the same content.
std::vector<std::vector<std::uint8_t>> BaseSamples() {
    return {std::vector<std::uint8_t>(100, 1), std::vector<std::uint8_t>(60, 2), std::vector<std::uint8_t>(40, 3)};
}

// Each sample is written as two 32-bit words, low byte first (size * 2, then size), followed by
// its bytes. The block is cleared first, so a call replaces any earlier samples.
void SetSamples(Level& level, const std::vector<std::vector<std::uint8_t>>& samples) {
    level.numSamples = static_cast<std::uint32_t>(samples.size());
    level.sampleBytes.clear();
    const auto word = [&](std::uint32_t value) {
        for (int b = 0; b < 4; ++b) level.sampleBytes.push_back(static_cast<std::uint8_t>(value >> (8 * b)));
    };
    for (const std::vector<std::uint8_t>& sample : samples) {
        word(static_cast<std::uint32_t>(sample.size() * 2));
        word(static_cast<std::uint32_t>(sample.size()));
        level.sampleBytes.insert(level.sampleBytes.end(), sample.begin(), sample.end());
    }
}

Level Base() {
    Level level;
    // There are kPages pages of 256 x 256 texels, at 4 bytes per texel in the 32-bit copy and 2 in
    // the 16-bit one.
    level.tex32.resize(kPages * 256 * 256 * 4);
    level.tex16.resize(kPages * 256 * 256 * 2);
    // The byte patterns keep nearby texels from being equal, so a page edit can be seen.
    for (std::size_t i = 0; i < level.tex32.size(); ++i) level.tex32[i] = static_cast<std::uint8_t>(i * 7 + i / 1024);
    for (std::size_t i = 0; i < level.tex16.size(); ++i) level.tex16[i] = static_cast<std::uint8_t>(i * 5);
    level.objectTextures.resize(3);
    level.objectTextures[1].tile = 1;
    level.meshes = {Plate(100), Plate(200), Plate(300)};

    RoomGeometry room0 = Grid(0, 4);
    // Two statics of kStaticId, at (1024, 0, 1024) and at (3072, 0, 3072) with rotation 16384.
    room0.statics = {{1024, 0, 1024, 0, kWhite15, 0, static_cast<std::uint16_t>(kStaticId)},
                     {3072, 0, 3072, 16384, kWhite15, 0, static_cast<std::uint16_t>(kStaticId)}};
    Room first = MakeRoom(room0);
    // A sector's index is x * 4 + z. Square (1, 2) is sector 6 and points at floor data word 1;
    // square (2, 2) is sector 10 and points at word 4.
    std::vector<Sector> sectors(16);
    sectors[kTriggerX * 4 + kTriggerZ].floorDataIndex = 1;
    sectors[2 * 4 + 2].floorDataIndex = 4;
    first.sectors = Sectors(sectors);
    LightRecord point;
    point.position = {2048, -512, 2048};
    point.colour = {255, 200, 100};
    point.intensity = 16;
    point.out = 4096;
    // The spot copies the point light's colour, intensity and falloff, then takes type 2, its own
    // position and a +y direction.
    LightRecord spot = point;
    spot.type = 2;
    spot.position = {1024, -768, 3072};
    spot.direction = {0, 1, 0};
    first.lights = Lights({point, spot});
    // Item 5's x of 9216 lies inside this room, which starts at 8192 and spans 2048.
    Room second = MakeRoom(Grid(8192, 2));
    second.lights = Lights({point});
    level.rooms = {first, second};
    level.floorData = FloorData(kTriggeredItem);

    // The one static mesh record, for kStaticId, uses mesh 2. The moveable uses meshes 0 and 1.
    level.staticMeshes = {StaticMeshRecord(kStaticId, 2, {-10, 10, -10, 0, -10, 10}, {-10, 10, -10, 0, -10, 10})};
    Moveable figure;
    figure.objectId = static_cast<std::uint32_t>(kFigureType);
    figure.numMeshes = 2;
    figure.startingMesh = 0;
    figure.meshTree = AppendMeshTree(level.meshTrees, {{0, 0, -200, 0}});
    Keyframe rest;
    rest.rotations = {KeyframeRotation::Angles(0, 0, 0), KeyframeRotation::Angles(0, 0, 0)};
    // The resting keyframe holds one zero rotation for each of the figure's two meshes.
    AddRestingKeyframe(level, figure, rest);
    level.moveables = {figure};

    std::vector<Item> items;
    for (int i = 0; i < kItems; ++i) items.push_back(BaseItem(i));
    level.items = Items(items);
    level.cameras = Cameras({{{1024, -512, 1024}, 0, 0}, {{3072, -512, 3072}, 0, 0}});
    level.flybyCameras = FlybyCameras({{{0, -1024, 0}, {1024, 0, 1024}, 0, 0, 80, 0, 0, 10, 0, 0},
                                       {{2048, -1024, 0}, {1024, 0, 1024}, 0, 1, 80, 0, 0, 10, 0, 0}});
    level.soundSources = SoundSources({{{2048, -256, 2048}, 0, 0}});
    level.aiObjects = AiObjects({{kLoneType, 0, {3072, 0, 512}, 0, 0, 0}});
    SetSamples(level, BaseSamples());
    return level;
}

// The description is written and parsed into a new trLevel, which the caller owns; the call throws
// runtime_error if parsing fails.
std::unique_ptr<trLevel> Read(const Level& level) {
    auto read = std::make_unique<trLevel>();
    const std::vector<std::uint8_t> bytes = BuildLevelFile(level);
    if (!LoadLevelBytes(bytes, read.get())) throw std::runtime_error("the written level cannot be read");
    return read;
}

}  // namespace compared_levels
