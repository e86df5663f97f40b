/*
 * Builds the two test levels described in route_level.h as level writer descriptions, then reads
 * them back. Description lays out two flat rooms with one static each, a single trigger square in
 * room 0 and four items, then shifts rooms, statics and the item list for the changed version.
 * Read writes the description to level file bytes and loads them. It then derives the typed
 * records and the hidden data, in that order, since each step uses the one before.
 */
#include "route_level.h"

#include <stdexcept>

#include "hidden_records.h"
#include "level/load_level_bytes.h"
#include "level_records.h"
#include "world/hidden_data_decoder.h"

namespace route_level {

using namespace level_writer;

namespace {

// A room of `xSquares` x `zSquares` squares with its floor at y 0 as one
// rectangle, seen from above.
RoomGeometry FloorRoom(std::int32_t x, std::int32_t z, std::uint16_t xSquares, std::uint16_t zSquares) {
    RoomGeometry room;
    room.x = x;
    room.z = z;
    room.yBottom = 0;
    room.yTop = -2048;
    // Widths are in units of 1024 a square and must fit int16, so a side up to 31 squares is safe;
    // room 0's 6 squares give 6144.
    const auto w = static_cast<std::int16_t>(xSquares * 1024), d = static_cast<std::int16_t>(zSquares * 1024);
    room.vertices = {{0, 0, 0}, {w, 0, 0}, {w, 0, d}, {0, 0, d}};
    // The one rectangle uses texture 0, the single object texture Description makes room for.
    room.rectangles = {{{0, 3, 2, 1}, 0}};
    room.numXSectors = xSquares;
    room.numZSectors = zSquares;
    return room;
}

RoomStatic StaticAt(const route::Position& at, std::uint16_t mesh) {
    return RoomStatic{at.x, at.y, at.z, 0, kWhite15, 0, mesh};
}

Item ItemAt(std::int16_t type, std::int16_t room, const route::Position& at) {
    Item item;
    item.type = type;
    item.room = room;
    item.x = at.x;
    item.y = at.y;
    item.z = at.z;
    return item;
}

}  // namespace

level_writer::Level Description(Version version) {
    const bool changed = version == Version::Changed;
    Level level;
    level.objectTextures.resize(1);

    RoomGeometry room0 = FloorRoom(0, 0, 6, 6);
    room0.statics = {StaticAt(kStatic0, kMesh0)};
    route::Position static1 = kStatic1;
    // In the changed version room 1's origin z becomes 2048, moving everything in it, while the
    // absolute static and item positions are shifted separately below.
    RoomGeometry room1 = FloorRoom(6144, changed ? kRoom1Move : 0, 4, 4);
    if (changed) static1 = {kStatic1.x + kStaticMove, kStatic1.y, kStatic1.z};
    room1.statics = {StaticAt(static1, kMesh1)};
    level.rooms = {MakeRoom(room0), MakeRoom(room1)};

    // Word 0 stands for "no list"; the trigger's list starts at word 1.
    level.floorData = FloorData({0, FloorHeader(4, 0, true), TriggerSetup(0, false, 31), ActionWord(0, 0, true)});
    std::vector<Sector> squares(36);
    for (Sector& square : squares) square.ceiling = -8;
    // Square (x, z) of room 0 is entry x * 6 + z, so the trigger at (2, 3) is entry 15, pointing
    // at floor data word 1.
    squares[kTriggerX * 6 + kTriggerZ].floorDataIndex = 1;
    level.rooms[0].sectors = Sectors(squares);

    if (!changed) {
        level.items =
            Items({ItemAt(kTypeA, 0, kA), ItemAt(kTypeB, 1, kB), ItemAt(kTypeC, 0, kC), ItemAt(kTypeA, 0, kD)});
    } else {
        const route::Position movedA{kA.x + kItemMove, kA.y, kA.z};
        const route::Position movedB{kB.x, kB.y, kB.z + kRoom1Move};
        // The new item goes first, so each kept item's index rises by one; item C is left out,
        // which brings D back to index 3.
        level.items = Items({ItemAt(kNewType, 1, {6656, 0, 3072}), ItemAt(kTypeA, 0, movedA), ItemAt(kTypeB, 1, movedB),
                             ItemAt(kTypeA, 0, kD)});
    }
    return level;
}

std::unique_ptr<ReadLevel> Read(const level_writer::Level& description) {
    auto read = std::make_unique<ReadLevel>();
    const std::vector<std::uint8_t> bytes = BuildLevelFile(description);
    // Throwing makes the fixture's SetUp fail outright rather than run tests on an empty level.
    if (!LoadLevelBytes(bytes, &read->record)) throw std::runtime_error("the route level does not read");
    read->records = std::make_unique<records::LevelRecords>(read->record);
    read->hidden = world::DecodeHiddenData(*read->records);
    return read;
}

}  // namespace route_level
