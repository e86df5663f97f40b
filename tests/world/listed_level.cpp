/*
 * Builds the three-room level that the header describes. MakeRooms sets each room's origin, y
 * range, geometry, portals and statics. Rooms and Items keep their records in function-local
 * statics, and Description reads from those same records, so tests can compare decoded results
 * against exactly what was written. Description then adds one object texture, two plates, a static
 * mesh record for the known id and a one-mesh moveable with a resting keyframe. After the rooms
 * are made it sets room 0's two lights and room 1's trailing bytes, and finally the items.
 */
#include "listed_level.h"

#include "hidden_records.h"

namespace listed_level {

using namespace level_writer;

namespace {

// A 200-square plate at y 0 with every normal (0, -16384, 0). It serves both as the static mesh
// and as the moveable's only mesh.
Mesh Plate() {
    Mesh mesh;
    mesh.vertices = {{-100, 0, -100}, {100, 0, -100}, {100, 0, 100}, {-100, 0, 100}};
    mesh.normals = {{0, -16384, 0}, {0, -16384, 0}, {0, -16384, 0}, {0, -16384, 0}};
    mesh.rectangles = {{{0, 3, 2, 1}, 0, 0}};
    return mesh;
}

// Every portal gets the same 1024 by 1024 quad in the z = 0 plane with normal (0, 0, 1). Only the
// adjoining room differs, so room 0's two portals into room 1 are identical apart from their
// position in the list.
Portal PortalTo(std::uint16_t room) {
    Portal portal;
    portal.adjoiningRoom = room;
    portal.normal = {0, 0, 1};
    portal.corners = {MeshVertex{0, 0, 0}, MeshVertex{1024, 0, 0}, MeshVertex{1024, -1024, 0}, MeshVertex{0, -1024, 0}};
    return portal;
}

std::vector<RoomGeometry> MakeRooms() {
    RoomGeometry room0;
    room0.x = 1024;
    room0.z = 2048;
    room0.yBottom = 256;
    room0.yTop = -2048;
    // A 4096 by 3072 floor quad, plus a fifth vertex at y -512 that both triangles share.
    room0.vertices = {{0, 0, 0}, {4096, 0, 0}, {4096, 0, 3072}, {0, 0, 3072}, {2048, -512, 1024}};
    room0.rectangles = {{{0, 3, 2, 1}, 0}};
    room0.triangles = {{{0, 1, 4}, 0}, {{1, 2, 4}, 0}};
    // Room 1 is named twice, and kMissingRoom (9) names no room at all, so the room list has both
    // a repeated neighbour and a missing one to deal with.
    room0.portals = {PortalTo(1), PortalTo(2), PortalTo(1), PortalTo(kMissingRoom)};
    // The first static uses kKnownMeshId, which has a StaticMeshRecord in Description. The second
    // uses kUnknownMeshId, which has none.
    room0.statics = {{2048, 0, 3072, 16384, Colour15(31, 0, 0), 0, static_cast<std::uint16_t>(kKnownMeshId)},
                     {3072, -256, 4096, 0xC000, Colour15(0, 31, 0), 0, static_cast<std::uint16_t>(kUnknownMeshId)}};
    room0.numXSectors = kRoom0XSectors;
    room0.numZSectors = kRoom0ZSectors;

    RoomGeometry room1;
    room1.x = 8192;
    room1.yTop = -1024;
    room1.vertices = {{0, 0, 0}, {1024, 0, 0}, {1024, 0, 1024}};
    room1.triangles = {{{0, 2, 1}, 0}};
    room1.portals = {PortalTo(0)};
    room1.statics = {{8704, 0, 512, 0x2000, kWhite15, 0, static_cast<std::uint16_t>(kKnownMeshId)}};
    room1.numXSectors = 2;
    room1.numZSectors = 2;
    room1.alternateRoom = 2;
    room1.flags = kRoom1Flags;

    // Room 2 copies room 1 and then changes only z, yBottom, statics, alternate and flags. Room 1
    // names room 2 as its alternate, but room 2 names none back.
    RoomGeometry room2 = room1;
    room2.z = -4096;
    room2.yBottom = 512;
    room2.statics.clear();
    room2.alternateRoom = kNoAlternateRoom;
    room2.flags = 0;
    return {room0, room1, room2};
}

}  // namespace

const std::vector<RoomGeometry>& Rooms() {
    // Built once, on the first call. The returned reference stays valid for the rest of the
    // program.
    static const std::vector<RoomGeometry> rooms = MakeRooms();
    return rooms;
}

const std::vector<Item>& Items() {
    // Item 0 is the known moveable in room 0. Item 1 is kLoneType, which has no moveable. Item 2
    // stands in kItemMissingRoom (7), which does not exist. Item 3 is in room 2.
    static const std::vector<Item> items{
        {static_cast<std::int16_t>(kMoveableObject), 0, 1500, -10, 2500, 16384, 4000, -3, 0x3E00 | 0x0100},
        {static_cast<std::int16_t>(kLoneType), 1, 8500, 0, 300, -16384, -1, 5, 0x0A00},
        {static_cast<std::int16_t>(kMoveableObject), kItemMissingRoom, -70000, 100, 123456, 0, -1, 0, 0},
        {static_cast<std::int16_t>(kMoveableObject), 2, 8300, 0, -3800, 8192, 12, 0, 0x4000 | 0x2000},
    };
    return items;
}

Level Description() {
    Level level;
    // A single object texture, so the faces' texture index 0 resolves.
    level.objectTextures.resize(1);
    level.meshes = {Plate(), Plate()};  // the static mesh's, the moveable's
    level.staticMeshes = {
        StaticMeshRecord(kKnownMeshId, 0, {-100, 100, -100, 0, -100, 100}, {-100, 100, -100, 0, -100, 100})};
    Moveable figure;
    figure.objectId = kMoveableObject;
    figure.numMeshes = 1;
    // With numMeshes 1 and startingMesh 1, the figure uses the second plate; the first belongs to
    // the static mesh.
    figure.startingMesh = 1;
    Keyframe rest;
    rest.rotations = {KeyframeRotation::Angles(0, 0, 0)};
    // One rotation in the keyframe, matching the figure's one mesh.
    AddRestingKeyframe(level, figure, rest);
    level.moveables = {figure};

    for (const RoomGeometry& geometry : Rooms()) level.rooms.push_back(MakeRoom(geometry));
    // Lights and tail bytes are set here, after every room has been pushed, because they index
    // into level.rooms.
    level.rooms[0].lights = Lights({{{1024, -512, 1024}, {255, 0, 0}, 1, 16, 512.f, 2048.f, 0, 0, {}},
                                    {{2048, -512, 1024}, {0, 255, 0}, 1, 16, 512.f, 2048.f, 0, 0, {}}});
    // Only the third trailing byte carries a value: the group number the header names for room 1.
    level.rooms[1].tailBytes = {0, 0, kRoom1Group};
    level.items = level_writer::Items(Items());
    return level;
}

}  // namespace listed_level
