/*
 * Builds a one-room level with known placements. It has a 256 by 256 texture page and one object
 * texture spanning it, and three plates: the first for the static mesh, the other two for the
 * moveable. The room has a 4096-square floor and a static of mesh id 50 at kStaticX, kStaticZ.
 * Moveable 7 has two parts, its second standing kPartRise above its first. One item of moveable 7
 * carries the stored fields the header lists, so tests can check each placement against those
 * constants.
 */
#include "placed_level.h"

namespace placed_level {

using namespace level_writer;

namespace {

// Corners in the order that faces up: clockwise seen from above.
Mesh Plate() {
    // Negating kPlateHeight puts the plate above its mesh's origin, as the header states.
    const auto h = static_cast<std::int16_t>(kPlateHalf);
    const auto y = static_cast<std::int16_t>(-kPlateHeight);
    Mesh mesh;
    mesh.vertices = {{static_cast<std::int16_t>(-h), y, static_cast<std::int16_t>(-h)},
                     {h, y, static_cast<std::int16_t>(-h)},
                     {h, y, h},
                     {static_cast<std::int16_t>(-h), y, h}};
    mesh.normals = {{0, -16384, 0}, {0, -16384, 0}, {0, -16384, 0}, {0, -16384, 0}};
    // Corners are taken 0, 3, 2, 1, which makes the rectangle clockwise seen from above.
    mesh.rectangles = {{{0, 3, 2, 1}, 0, 0}};
    return mesh;
}

}  // namespace

Level Description() {
    Level level;
    // One 32-bit page: 256 by 256 texels at 4 bytes each, every byte 0xC0.
    level.tex32.assign(256 * 256 * 4, 0xC0);
    ObjectTexture texture;
    texture.corners = {TexCorner{0, 0, 0, 0}, TexCorner{0, 255, 0, 0}, TexCorner{0, 255, 0, 255},
                       TexCorner{0, 0, 0, 255}};
    level.objectTextures = {texture};
    level.meshes = {Plate(), Plate(), Plate()};  // the static's, the moveable's two

    RoomGeometry room;
    room.yBottom = 0;
    room.yTop = -2048;
    room.vertices = {{0, 0, 0}, {4096, 0, 0}, {4096, 0, 4096}, {0, 0, 4096}};
    room.rectangles = {{{0, 3, 2, 1}, 0}};
    room.statics = {
        {static_cast<std::int32_t>(kStaticX), 0, static_cast<std::int32_t>(kStaticZ), 0, Colour15(31, 31, 31), 0, 50}};
    room.numXSectors = 4;
    room.numZSectors = 4;
    level.rooms = {MakeRoom(room)};
    level.staticMeshes = {StaticMeshRecord(50, 0, {-100, 100, -100, 0, -100, 100}, {-100, 100, -100, 0, -100, 100})};

    Moveable figure;
    figure.objectId = 7;
    figure.numMeshes = 2;
    figure.startingMesh = 1;
    // A single link of {0, 0, -kPartRise, 0}: mesh 1 hangs off mesh 0, 500 higher in y. The
    // leading 0 is the same link field that the pose test leaves at 0 when a mesh parents off the
    // previous one.
    figure.meshTree = AppendMeshTree(level.meshTrees, {{0, 0, -static_cast<std::int32_t>(kPartRise), 0}});
    Keyframe rest;
    // Two zero rotations, one per mesh, so the parts stay unturned and the plates stay flat.
    rest.rotations = {KeyframeRotation::Angles(0, 0, 0), KeyframeRotation::Angles(0, 0, 0)};
    AddRestingKeyframe(level, figure, rest);
    level.moveables = {figure};

    Item item;
    item.type = 7;
    item.x = static_cast<std::int32_t>(kItemX);
    item.z = static_cast<std::int32_t>(kItemZ);
    item.angle = static_cast<std::int16_t>(kItemAngle);
    item.light = kItemLight;
    item.parameter = kItemParameter;
    item.flags = kItemFlags;
    level.items = Items({item});
    return level;
}

}  // namespace placed_level
