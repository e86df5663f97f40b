// View > "Room map follows the camera": the room map stays open on the room
// the camera's eye is in, changing room as the camera moves, with the
// items, statics, cameras and markers of that room marked at their squares.
#include <FL/Fl.H>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "hidden_level.h"
#include "level_view/level_gl_view.h"
#include "level_view/level_view_window.h"
#include "level_view/tools/room_map_tool.h"
#include "level_view_link.h"
#include "main_window_fixture.h"
#include "test_levels.h"
#include "world_render/view_camera.h"

namespace {

using RoomMapToolTest = MainWindowTest;
using level_view::MapThing;

// The hidden level with its things moved to the middles of squares: room
// 0 at origin (0, 0) is 7 x 6 squares, room 1 at (8192, 0) is 2 x 2.
level_writer::Level PlacedLevel() {
    level_writer::Level level = hidden_level::Description();
    std::vector<level_writer::Item> items(hidden_level::kItems);
    items[0] = {7, 0, 1536, 0, 2560};
    items[1] = {8, 1, 8192 + 1536, 0, 512};
    items[2] = {hidden_level::kSpriteObject, 0, 4608, 0, 512};
    level.items = level_writer::Items(items);
    // Camera 2 stays the sink the floor data names; a sink names no room,
    // so it goes on the map of the room that holds it.
    level.cameras = level_writer::Cameras(
        {{{2560, -200, 4608}, 0, 0}, {{8192 + 512, 0, 1536}, 1, 2}, {{512, 0, 512}, hidden_level::kSinkStrength, 0}});
    level.flybyCameras = level_writer::FlybyCameras({{{3584, 0, 4608}, {3584, 0, 5000}, 0, 0, 80, 0, 0, 0, 0, 0}});
    // A sound source names no room either: room 0's box is its two
    // vertices', x 0..512, y -256..0, z 0..1536.
    level.soundSources = level_writer::SoundSources({{{256, -100, 1280}, 0, 0}});
    level.rooms[0].lights = level_writer::Lights({{{6656, -512, 3584}, {255, 0, 0}, 1, 16, 512.f, 2048.f, 0, 0, {}}});
    return level;
}

world_render::ViewCamera CameraAt(const world::Vec3& eye) {
    const std::optional<world_render::ViewCamera> camera =
        world_render::CameraLookingAt(eye, {eye.x, eye.y, eye.z + 700}, 1.0f);
    if (!camera) throw std::runtime_error("no camera");
    return *camera;
}

struct WantedMark {
    MapThing kind;
    std::uint16_t x, z;  // the square it stands on
};

// The map moves with the camera from room to room, each room's things
// marked at their squares (in the order items, statics, cameras, flyby
// cameras, sound sources, lights, AI objects); outside every room it stays
// on the last. The AI object of room 1 stands far outside it and is left
// off.
TEST_F(RoomMapToolTest, FollowingTheCameraMapsItsRoomWithTheThingsInIt) {
    OpenThroughMenu(test_levels::Write("placed.tr4", PlacedLevel()));
    ASSERT_TRUE(Choose("View/Level"));
    level_view::LevelViewWindow* window = LevelView();
    ASSERT_NE(window, nullptr);
    Fl::flush();
    auto& tool = window->Tool<level_view::RoomMapTool>();
    level_view::RoomMap& map = tool.Map();
    ASSERT_FALSE(tool.RoomMapShown());
    tool.FollowCamera(true);

    struct Case {
        const char* label;
        world::Vec3 eye;
        std::uint32_t room;
        std::vector<WantedMark> marks;
    };
    const Case cases[] = {
        {"room 0",
         {256, -100, 768},
         0,
         {{MapThing::Item, 1, 2},
          {MapThing::Item, 4, 0},
          {MapThing::Camera, 2, 4},
          {MapThing::Marker, 0, 0},
          {MapThing::Camera, 3, 4},
          {MapThing::Marker, 0, 1},
          {MapThing::Marker, 6, 3}}},
        {"room 1", {8192 + 256, -100, 768}, 1, {{MapThing::Item, 1, 0}, {MapThing::Camera, 0, 1}}},
        {"outside every room", {50000, -100, 50000}, 1, {{MapThing::Item, 1, 0}, {MapThing::Camera, 0, 1}}},
        {"back in room 0", {256, -100, 768}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        window->View().SetCamera(CameraAt(c.eye));
        ASSERT_TRUE(tool.RoomMapShown());
        ASSERT_EQ(map.Room(), std::optional<std::uint32_t>(c.room));
        if (c.marks.empty()) continue;
        const std::vector<level_view::MapPlacementMark> marks = map.PlacementDrawing();
        ASSERT_EQ(marks.size(), c.marks.size());
        for (std::size_t n = 0; n < marks.size(); ++n) {
            EXPECT_EQ(marks[n].kind, c.marks[n].kind) << "mark " << n;
            EXPECT_EQ(
                map.SquareAtPixel(marks[n].x, marks[n].y),
                std::optional<level_view::SquarePlace>(level_view::SquarePlace{c.room, c.marks[n].x, c.marks[n].z}))
                << "mark " << n;
        }
    }

    // Following off, with nothing selected and the map not asked for: it goes.
    tool.FollowCamera(false);
    EXPECT_FALSE(tool.RoomMapShown());
}

}  // namespace
