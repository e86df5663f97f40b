/*
 * Builds the level the header describes as a level_writer description: one flat textured room, two
 * copies of a one-triangle peg mesh, three animations and three moveables. Animations are appended
 * in order (turn, then wave, then still), so the nextAnimation values 1 and 0 point at each other,
 * and the still one's index is whatever AppendAnimation returns. The figure's frameOffset of 0
 * works because the turn's keyframes are the first ones written.
 */
#include "animated_level.h"

namespace animated_level {
namespace {

using namespace level_writer;

Mesh Peg() {
    Mesh mesh;
    // Only the first vertex leaves the mesh plane, kPegZ along z; the tests' ArmTip follows that
    // point.
    mesh.vertices = {{0, 0, static_cast<std::int16_t>(kPegZ)}, {10, 0, 0}, {0, 10, 0}};
    mesh.triangles = {{{0, 1, 2}, 0, 0}};
    return mesh;
}

Keyframe Pose(std::int16_t offsetY, KeyframeRotation second) {
    Keyframe keyframe;
    keyframe.offset = {0, offsetY, 0};
    keyframe.rotations = {KeyframeRotation::About(KeyframeRotation::Axis::X, 0), second};
    return keyframe;
}

}  // namespace

Level Description() {
    Level level;
    level.tex32.assign(256 * 256 * 4, 0x80);
    ObjectTexture texture;
    texture.corners = {TexCorner{0, 0, 0, 0}, TexCorner{0, 255, 0, 0}, TexCorner{0, 255, 0, 255},
                       TexCorner{0, 0, 0, 255}};
    level.objectTextures = {texture};
    level.meshes = {Peg(), Peg()};
    RoomGeometry room;
    room.vertices = {{0, 0, 0}, {1024, 0, 0}, {1024, 0, 1024}, {0, 0, 1024}};
    room.rectangles = {{{0, 1, 2, 3}, 0}};
    level.rooms = {MakeRoom(room)};

    using Axis = KeyframeRotation::Axis;
    Animation turn;
    turn.frameRate = 4;
    turn.frameStart = 10;
    turn.frameEnd = 14;
    turn.nextAnimation = 1;
    turn.nextFrame = 16;
    // Ticks 10 to 14 with a keyframe every 4 ticks give the two poses below, at ticks 0 and 4 of
    // the clip.
    const auto rise = static_cast<std::int16_t>(-kRise);
    AppendAnimation(level, turn,
                    {Pose(0, KeyframeRotation::About(Axis::Y, 0)), Pose(rise, KeyframeRotation::About(Axis::Y, 1024))});
    Animation wave;
    wave.state = 3;
    wave.frameRate = 1;
    wave.frameStart = 15;
    wave.frameEnd = 17;
    wave.nextAnimation = 0;
    wave.nextFrame = 10;
    AppendAnimation(level, wave,
                    {Pose(0, KeyframeRotation::About(Axis::X, 0)), Pose(0, KeyframeRotation::About(Axis::X, 512)),
                     Pose(0, KeyframeRotation::About(Axis::X, 1024))});
    Animation still;
    Keyframe one;
    one.rotations = {KeyframeRotation::Angles(0, 0, 0)};
    // Read before appending, the byte size is where the still keyframe starts, which the block's
    // frameOffset needs.
    const auto stillOffset = static_cast<std::uint32_t>(level.frames.bytes.size());
    const std::uint16_t stillIndex = AppendAnimation(level, still, {one});

    Moveable figure;
    figure.objectId = 7;
    figure.numMeshes = 2;
    figure.startingMesh = 0;
    figure.meshTree = AppendMeshTree(level.meshTrees, {{0, 0, -static_cast<std::int32_t>(kArmHeight), 0}});
    figure.animation = 0;
    figure.frameOffset = 0;
    Moveable block;
    block.objectId = 8;
    block.numMeshes = 1;
    block.animation = stillIndex;
    block.frameOffset = stillOffset;
    Moveable none;
    none.objectId = 9;
    none.numMeshes = 1;
    none.animation = kNoAnimation;
    level.moveables = {figure, block, none};

    Item item;
    item.type = 7;
    level.items = Items({item});
    return level;
}

}  // namespace animated_level
