/*
 * Builds the level the look-through test draws: a box room whose first sector carries a trigger
 * that shows camera 0 and names item 0 to look at, one camera, and one item of a single-mesh
 * moveable, a red strip with a yellow tip. Aiming that camera at the item puts the strip at the
 * picture's middle.
 */
#include "looking_level.h"

#include <vector>

#include "hidden_records.h"
#include "view_test_level.h"
#include "world/hidden_data.h"

namespace looking_level {

using namespace level_writer;

namespace {

// In level units the strip is 800 long (x from -400 to 400) and 120 wide (z from -60 to 60) at
// height -600, and the yellow tip covers x from 300 to 400.
constexpr std::int16_t kStripY = -600, kStripHalf = 400, kStripWidth = 60, kTipStart = 300;

// A strip along x facing up: red, its +x tip (from kTipStart) yellow.
Mesh Strip() {
    Mesh mesh;
    const auto y = kStripY, w = kStripWidth;
    const auto left = static_cast<std::int16_t>(-kStripHalf), right = kStripHalf, tip = kTipStart;
    const auto near = static_cast<std::int16_t>(-w);
    // Vertices 0 to 3 bound the red part up to the tip; 4 and 5 reach the +x end, so the yellow
    // rectangle shares edge 1-2 with the red one.
    mesh.vertices = {{left, y, near}, {tip, y, near}, {tip, y, w}, {left, y, w}, {right, y, near}, {right, y, w}};
    mesh.normals.assign(mesh.vertices.size(), MeshVertex{0, -16384, 0});
    mesh.rectangles = {{{0, 3, 2, 1}, view_test::kRed, 0}, {{1, 2, 5, 4}, view_test::kYellow, 0}};
    return mesh;
}

}  // namespace

Level Description() {
    Level level = view_test::PagedLevel();
    view_test::BoxRoomPlan plan;
    plan.width = plan.depth = 4096;
    plan.height = 2048;
    plan.textures = {view_test::kBlue,  view_test::kGreen, view_test::kWhite,
                     view_test::kWhite, view_test::kWhite, view_test::kWhite};
    RoomGeometry room = view_test::BoxRoom(plan);
    Room written = MakeRoom(room);
    std::vector<Sector> sectors(16);
    // Index 1 skips the leading 0 word of the floor data and lands on the trigger's header.
    sectors[0].floorDataIndex = 1;
    written.sectors = Sectors(sectors);
    level.rooms = {written};
    // A camera action for camera 0 with its timing word, then a look-at action naming item 0, the
    // target the test expects the camera's aim to come from.
    level.floorData = FloorData({0, FloorHeader(4, 0, true), TriggerSetup(0, false, 31),
                                 ActionWord(world::trigger_action::kCamera, 0, false), TimingWord(0, false, false),
                                 ActionWord(world::trigger_action::kLookAt, 0, true)});
    level.cameras = Cameras({{{kItemX, -1600, 300}, 0, 0}});

    level.meshes = {Strip()};
    Moveable strip;
    // Matches the item's type below, so the item is drawn with this moveable's strip.
    strip.objectId = 5;
    strip.numMeshes = 1;
    strip.meshTree = AppendMeshTree(level.meshTrees, {});
    Keyframe rest;
    rest.rotations = {KeyframeRotation::Angles(0, 0, 0)};
    AddRestingKeyframe(level, strip, rest);
    level.moveables = {strip};
    Item item;
    item.type = 5;
    item.x = kItemX;
    item.z = kItemZ;
    level.items = Items({item});
    return level;
}

}  // namespace looking_level
