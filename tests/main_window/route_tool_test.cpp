// View > Route: things selected in the level view added to a route,
// reordered, renamed, noted, marked done, saved and read back; every edit
// undone and redone by its keys; a route made on another version of the
// level says what moved; unsaved changes asked about; the route drawn over
// the picture where its waypoints project, and on the room map.
#include <FL/Fl.H>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "document/sha256.h"
#include "hidden_level.h"
#include "level_view/level_view_window.h"
#include "level_view/tools/room_map_tool.h"
#include "level_view/tools/route_tool.h"
#include "level_view_link.h"
#include "main_window_fixture.h"
#include "route/level_waypoints.h"
#include "route/route_file.h"
#include "scratch_dir.h"
#include "test_levels.h"
#include "world_render/view_camera.h"

// After GoogleTest: the X headers it pulls in define None.
#include <FL/Fl_Image_Surface.H>

namespace {

using RouteToolTest = MainWindowTest;
using level_view::RouteTool;

void PressKey(level_view::LevelViewWindow& window, int key, int state = 0) {
    Fl::e_keysym = key;
    Fl::e_state = state;
    Fl::e_text = const_cast<char*>("");
    Fl::e_length = 0;
    if (Fl::handle(FL_KEYBOARD, &window) == 0) Fl::handle(FL_SHORTCUT, &window);
}

world::RayHit ItemHit(std::uint32_t placement) {
    world::RayHit hit;
    hit.kind = world::HitKind::Item;
    hit.index = placement;
    return hit;
}

world::RayHit FloorHit(std::uint32_t room, const world::Vec3& point) {
    world::RayHit hit;
    hit.kind = world::HitKind::Room;
    hit.room = room;
    hit.point = point;
    return hit;
}

// A square of room 0 whose floor data holds a trigger, and one whose holds none.
struct Squares {
    level_view::SquarePlace trigger, plain;
};
Squares FindSquares(level_view::LevelViewWindow& window) {
    const world::HiddenData& hidden = window.Session().Hidden();
    std::optional<level_view::SquarePlace> trigger, plain;
    for (std::uint16_t x = 0; x < hidden_level::kXSquares; ++x) {
        for (std::uint16_t z = 0; z < hidden_level::kZSquares; ++z) {
            const world::Square* square = route::SquareOf(hidden, 0, x, z);
            if (square == nullptr) continue;
            const bool holds = route::HoldsTrigger(hidden, *square);
            if (holds && !trigger) trigger = level_view::SquarePlace{0, x, z};
            if (!holds && square->entryCount == 0 && !plain) plain = level_view::SquarePlace{0, x, z};
        }
    }
    if (!trigger || !plain) throw std::runtime_error("the hidden level has no trigger square or plain square");
    return {*trigger, *plain};
}

class RouteWindow {
public:
    // Unsaved changes are let go without a question unless a test asks otherwise.
    explicit RouteWindow(level_view::LevelViewWindow& shown) : window(shown), tool(shown.Tool<RouteTool>()) {
        tool.askUnsaved = [](bool) { return RouteTool::Unsaved::Discard; };
    }

    void Add(const level_view::Selection& selection) {
        ASSERT_TRUE(window.Select(selection));
        ASSERT_TRUE(tool.AddSelection());
    }
    std::vector<std::string> Kinds() const {
        std::vector<std::string> kinds;
        for (const route::Waypoint& waypoint : tool.Editor().Current().waypoints)
            kinds.push_back(route::KindName(waypoint.kind));
        return kinds;
    }
    // The titles (or labels) in order, with "!" for done ones.
    std::string State() const {
        std::string text;
        for (const route::Waypoint& waypoint : tool.Editor().Current().waypoints)
            text += (text.empty() ? "" : " | ") + route::WaypointLabel(waypoint) + (waypoint.done ? "!" : "");
        return text;
    }

    level_view::LevelViewWindow& window;
    RouteTool& tool;
};

#define OPEN_HIDDEN_LEVEL(window)                                                   \
    OpenThroughMenu(test_levels::Write("hidden.tr4", hidden_level::Description())); \
    ASSERT_TRUE(Choose("View/Level"));                                              \
    level_view::LevelViewWindow* window = LevelView();                              \
    ASSERT_NE(window, nullptr);                                                     \
    Fl::flush()

TEST_F(RouteToolTest, FiveThingsAddedReorderedNotedSavedAndReadBack) {
    OPEN_HIDDEN_LEVEL(window);
    RouteWindow route(*window);
    PressKey(*window, 'u');
    ASSERT_TRUE(route.tool.RouteShown());
    const Squares squares = FindSquares(*window);

    route.Add(ItemHit(0));
    route.Add(ItemHit(1));
    route.Add(squares.plain);
    route.Add(squares.trigger);
    route.Add(FloorHit(0, {700.4f, -10.0f, 300.0f}));
    EXPECT_EQ(route.Kinds(), (std::vector<std::string>{"item", "item", "square", "trigger", "point"}));
    EXPECT_EQ(route.tool.Current(), std::optional<std::size_t>(4)) << "each added after the current one";
    const route::Waypoint& point = route.tool.Editor().Current().waypoints[4];
    EXPECT_EQ(point.position, (route::Position{700, -10, 300}));

    // A marker, or nothing, is no waypoint: the route stays as it is.
    ASSERT_TRUE(window->Select(std::monostate{}));
    EXPECT_FALSE(route.tool.AddSelection());
    EXPECT_EQ(route.tool.Editor().Size(), 5u);

    // Reordered: the first dragged below the second, the point moved up.
    ASSERT_TRUE(route.tool.MoveWaypoint(0, 1));
    route.tool.SetCurrent(4);
    ASSERT_TRUE(route.tool.MoveCurrent(-1));
    EXPECT_EQ(route.Kinds(), (std::vector<std::string>{"item", "item", "square", "point", "trigger"}));
    ASSERT_TRUE(route.tool.SetTitle("Golden key"));
    ASSERT_TRUE(route.tool.SetNote("behind the crate\nmind the spikes"));
    ASSERT_TRUE(route.tool.ToggleDone());
    route.tool.SetCurrent(0);
    ASSERT_TRUE(route.tool.SetTitle("first"));
    EXPECT_EQ(route.tool.WaypointPanel().RowTexts()[3], "4 point Golden key 0 done found");
    EXPECT_NE(route.tool.WaypointPanel().Figures().find("1 of 5 waypoints done"), std::string::npos)
        << route.tool.WaypointPanel().Figures();
    EXPECT_NE(window->StatusText().find("route 1/5 done (unsaved)"), std::string::npos) << window->StatusText();

    const ScratchDir scratch;
    const std::string path = scratch.Path("walk.tr4route");
    ASSERT_TRUE(route.tool.SaveRoute(path));
    EXPECT_FALSE(route.tool.Editor().Unsaved());
    const base::Result<route::Route> read = route::LoadRouteFile(path);
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read->waypoints, route.tool.Editor().Current().waypoints);
    ASSERT_TRUE(read->level);
    EXPECT_EQ(read->level->name, "hidden.tr4");
    EXPECT_EQ(read->level->sha256, document::DigestText(*window->Session().Document().Digest()));
    EXPECT_EQ(read->waypoints[3].note, "behind the crate\nmind the spikes");

    // Opened again, each is found where it was.
    ASSERT_TRUE(route.tool.NewRoute());
    ASSERT_TRUE(route.tool.OpenRoute(path));
    EXPECT_EQ(route.tool.Editor().Current().waypoints, read->waypoints);
    for (const route::Resolved& resolved : route.tool.Editor().Resolutions())
        EXPECT_EQ(resolved.status, route::WaypointStatus::Found) << resolved.why;
}

TEST_F(RouteToolTest, EveryEditIsUndoneAndRedoneByItsKeys) {
    OPEN_HIDDEN_LEVEL(window);
    RouteWindow route(*window);
    std::vector<std::string> states{route.State()};
    const auto step = [&](const std::function<void()>& edit) {
        edit();
        states.push_back(route.State());
    };
    step([&] { route.Add(ItemHit(0)); });
    step([&] { route.Add(ItemHit(1)); });
    step([&] { route.Add(FloorHit(2, {16384 + 512, 0, 512})); });
    step([&] { route.tool.MoveWaypoint(2, 0); });
    step([&] { route.tool.SetTitle("renamed"); });
    step([&] { route.tool.ToggleDone(); });
    step([&] { route.tool.RemoveCurrent(); });
    ASSERT_EQ(states.size(), 8u);
    EXPECT_EQ(states.back(), "item 0 | item 1");

    for (std::size_t n = states.size() - 1; n > 0; --n) {
        PressKey(*window, 'z', FL_CTRL);
        EXPECT_EQ(route.State(), states[n - 1]) << "undo to state " << n - 1;
    }
    EXPECT_FALSE(route.tool.Editor().CanUndo());
    EXPECT_FALSE(route.tool.Editor().Unsaved());
    for (std::size_t n = 1; n < states.size(); ++n) {
        PressKey(*window, 'z', FL_CTRL | FL_SHIFT);
        EXPECT_EQ(route.State(), states[n]) << "redo to state " << n;
    }
    EXPECT_FALSE(route.tool.Editor().CanRedo());
}

// A route another program wrote for another version of the level: each
// waypoint found, moved or missing, none dropped; unsaved changes asked
// about before another route replaces them.
TEST_F(RouteToolTest, ARouteOfAnotherVersionSaysWhatMovedAndUnsavedChangesAreAskedAbout) {
    OPEN_HIDDEN_LEVEL(window);
    RouteWindow route(*window);
    const Squares squares = FindSquares(*window);
    const ScratchDir scratch;
    const std::string path = scratch.Path("other.tr4route");
    {
        std::ofstream file(path);
        file << R"({"format": "tr4scope-route", "version": 1,
            "level": {"name": "hidden.tr4", "sha256": ")"
             << std::string(64, '0') << R"("}, "waypoints": [
            {"kind": "item", "room": 0, "position": [0, 0, 0], "item": 0, "type": 7},
            {"kind": "item", "room": 0, "position": [900, 0, 0], "item": 5, "type": 7},
            {"kind": "item", "room": 0, "position": [0, 0, 0], "item": 9, "type": 99, "title": "gone"},
            {"kind": "trigger", "room": 0, "position": [)"
             << squares.trigger.x * 1024 + 512 << ", 0, " << squares.trigger.z * 1024 + 512 << R"(], "square": [)"
             << squares.trigger.x << ", " << squares.trigger.z << R"(]}]})";
    }
    ASSERT_TRUE(route.tool.OpenRoute(path));
    ASSERT_TRUE(route.tool.RouteShown());
    const std::vector<std::string>& rows = route.tool.WaypointPanel().RowTexts();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], "1 item item 0 0 found");
    EXPECT_EQ(rows[1], "2 item item 5 0 moved");
    EXPECT_EQ(rows[2], "3 item gone 0 missing");
    EXPECT_EQ(rows[3].substr(rows[3].size() - 5), "found");
    EXPECT_NE(route.tool.WaypointPanel().Figures().find("another version"), std::string::npos);
    route.tool.SetCurrent(1);
    EXPECT_NE(route.tool.WaypointPanel().Figures().find("now item 0, 900 units away"), std::string::npos)
        << route.tool.WaypointPanel().Figures();

    // A change, then another route: Cancel keeps the change, Discard lets it go.
    int asked = 0;
    route.tool.askUnsaved = [&](bool mayCancel) {
        ++asked;
        EXPECT_TRUE(mayCancel);
        return RouteTool::Unsaved::Cancel;
    };
    ASSERT_TRUE(route.tool.ToggleDone());
    EXPECT_FALSE(route.tool.NewRoute());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(route.tool.Editor().Size(), 4u);
    route.tool.askUnsaved = [&](bool) {
        ++asked;
        return RouteTool::Unsaved::Discard;
    };
    EXPECT_TRUE(route.tool.NewRoute());
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(route.tool.Editor().Size(), 0u);

    // A bad file is said and changes nothing.
    route.Add(ItemHit(0));
    {
        std::ofstream file(path);
        file << R"({"format": "tr4scope-route", "version": 2, "waypoints": []})";
    }
    EXPECT_FALSE(route.tool.OpenRoute(path));
    EXPECT_EQ(route.tool.Editor().Size(), 1u);
    EXPECT_NE(window->StatusText().find("reads routes of version 1"), std::string::npos) << window->StatusText();

    // Another level shown with unsaved changes asks, with no way back.
    route.tool.askUnsaved = [&](bool mayCancel) {
        ++asked;
        EXPECT_FALSE(mayCancel);
        return RouteTool::Unsaved::Discard;
    };
    OpenThroughMenu(test_levels::Write("hidden2.tr4", hidden_level::Description()));
    EXPECT_EQ(asked, 4);
    EXPECT_EQ(route.tool.Editor().Size(), 0u);
    route.tool.askUnsaved = [](bool) { return RouteTool::Unsaved::Discard; };
}

// The line between two waypoints shows in the route's colour where its
// middle projects, and goes when they are undone.
TEST_F(RouteToolTest, TheRouteIsDrawnOverThePictureWhereItProjects) {
    OPEN_HIDDEN_LEVEL(window);
    RouteWindow route(*window);
    level_view::LevelGlView& view = window->View();
    const world::Vec3 a{1024, 0, 1024}, b{5120, 0, 4096};
    route.Add(FloorHit(0, a));
    route.Add(FloorHit(0, b));
    world_render::ViewCamera camera = view.Camera();
    camera.focus = (a + b) * 0.5f;
    camera.distance = 9000;
    view.SetCamera(camera);
    Fl::flush();

    const world::Vec3 middle = level_view::RaisedPlace({3072, 0, 2560});
    const world_render::Matrix4 m = world_render::ViewProjection(view.Camera(), view.w(), view.h());
    const float cw = m[3] * middle.x + m[7] * middle.y + m[11] * middle.z + m[15];
    const float cx = (m[0] * middle.x + m[4] * middle.y + m[8] * middle.z + m[12]) / cw;
    const float cy = (m[1] * middle.x + m[5] * middle.y + m[9] * middle.z + m[13]) / cw;
    const int px = static_cast<int>(std::lround((cx * 0.5f + 0.5f) * static_cast<float>(view.w())));
    const int py = static_cast<int>(std::lround((0.5f - cy * 0.5f) * static_cast<float>(view.h())));
    ASSERT_TRUE(px > 2 && px < view.w() - 2 && py > 2 && py < view.h() - 2);
    // The route's orange, whatever the rounding of its channels, about the pixel.
    const auto routeColoured = [&] {
        const std::vector<std::uint32_t> pixels = view.ShownPixels();
        int found = 0;
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                const std::uint32_t pixel = pixels[static_cast<std::size_t>((py + dy) * view.w() + px + dx)];
                const int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, blue = pixel & 0xFF;
                found += r > 245 && g > 130 && g < 150 && blue < 40 ? 1 : 0;
            }
        }
        return found;
    };
    EXPECT_GT(routeColoured(), 0);
    PressKey(*window, 'z', FL_CTRL);
    PressKey(*window, 'z', FL_CTRL);
    Fl::flush();
    EXPECT_EQ(route.tool.Editor().Size(), 0u);
    EXPECT_EQ(routeColoured(), 0);
}

// The waypoints of the room mapped are marked at their squares on the room
// map (north up), numbered in the route's order, the current one
// highlighted, done ones dimmed and a missing one marked missing, with the
// legs that touch the room; a waypoint of another room is not marked. The
// marks are the map's own drawing: drawn offscreen, each shows its colour
// at its centre. A new route takes them off the map.
TEST_F(RouteToolTest, TheRouteIsMarkedOnTheRoomMapAtItsSquares) {
    OPEN_HIDDEN_LEVEL(window);
    RouteWindow route(*window);
    ASSERT_EQ(window->Session().World().rooms[0].originX, 0);
    ASSERT_EQ(window->Session().World().rooms[0].originZ, 0);
    // Points at the centres of squares (1, 1) and (4, 1) of room 0, an item
    // the level does not hold saved at the centre of square (2, 3), and a
    // point of room 2.
    const level_view::SquarePlace first{0, 1, 1}, second{0, 4, 1}, gone{0, 2, 3};
    const ScratchDir scratch;
    const std::string path = scratch.Path("map.tr4route");
    std::ofstream(path) << R"({"format": "tr4scope-route", "version": 1, "waypoints": [
        {"kind": "point", "room": 0, "position": [1536, 0, 1536]},
        {"kind": "point", "room": 0, "position": [4608, 0, 1536]},
        {"kind": "item", "room": 0, "position": [2560, 0, 3584], "item": 9, "type": 99},
        {"kind": "point", "room": 2, "position": [16896, 0, 512]}]})";
    ASSERT_TRUE(route.tool.OpenRoute(path));
    ASSERT_EQ(route.tool.Editor().Resolutions()[2].status, route::WaypointStatus::Missing);
    ASSERT_TRUE(window->Select(FloorHit(0, {512, 0, 512})));
    PressKey(*window, 'r');
    level_view::RoomMap& map = window->Tool<level_view::RoomMapTool>().Map();
    ASSERT_TRUE(window->Tool<level_view::RoomMapTool>().RoomMapShown());
    ASSERT_EQ(map.Room(), std::optional<std::uint32_t>(0));
    route.tool.SetCurrent(0);
    ASSERT_TRUE(route.tool.ToggleDone());
    route.tool.SetCurrent(1);

    // A square's cell centre, found through the map's own pixel lookup.
    const auto centre = [&](const level_view::SquarePlace& place) {
        int left = map.x() + map.w(), right = map.x(), top = map.y() + map.h(), bottom = map.y();
        for (int y = map.y(); y < map.y() + map.h(); ++y)
            for (int x = map.x(); x < map.x() + map.w(); ++x)
                if (map.SquareAtPixel(x, y) == place) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        EXPECT_LT(left, right) << "square " << place.x << ", " << place.z << " is on the map";
        return std::make_pair((left + right) / 2, (top + bottom) / 2);
    };
    const level_view::MapRouteDrawing drawing = map.RouteDrawing();
    struct Wanted {
        level_view::SquarePlace square;
        std::size_t number;
        bool current, done, missing;
    };
    const Wanted wanted[] = {
        {first, 1, false, true, false}, {second, 2, true, false, false}, {gone, 3, false, false, true}};
    ASSERT_EQ(drawing.marks.size(), std::size(wanted)) << "the waypoint of room 2 is not marked";
    for (std::size_t n = 0; n < std::size(wanted); ++n) {
        const level_view::MapRouteMark& mark = drawing.marks[n];
        const auto [x, y] = centre(wanted[n].square);
        EXPECT_NEAR(mark.x, x, 1) << "waypoint " << wanted[n].number;
        EXPECT_NEAR(mark.y, y, 1) << "waypoint " << wanted[n].number;
        EXPECT_EQ(mark.number, wanted[n].number);
        EXPECT_EQ(mark.current, wanted[n].current) << "waypoint " << wanted[n].number;
        EXPECT_EQ(mark.done, wanted[n].done) << "waypoint " << wanted[n].number;
        EXPECT_EQ(mark.missing, wanted[n].missing) << "waypoint " << wanted[n].number;
    }
    // Legs 1-2 and 2-3 between marks, 3-4 from the third mark towards the
    // point of room 2; none dimmed, as none has both ends done.
    ASSERT_EQ(drawing.legs.size(), 3u);
    for (std::size_t n = 0; n < 2; ++n) {
        const level_view::MapRouteLeg& leg = drawing.legs[n];
        EXPECT_EQ(std::make_pair(leg.x0, leg.y0), std::make_pair(drawing.marks[n].x, drawing.marks[n].y));
        EXPECT_EQ(std::make_pair(leg.x1, leg.y1), std::make_pair(drawing.marks[n + 1].x, drawing.marks[n + 1].y));
    }
    EXPECT_EQ(std::make_pair(drawing.legs[2].x0, drawing.legs[2].y0),
              std::make_pair(drawing.marks[2].x, drawing.marks[2].y));
    // Towards (16896, 512): east, and south (down) of the third mark.
    EXPECT_GT(drawing.legs[2].x1, drawing.marks[2].x);
    EXPECT_GT(drawing.legs[2].y1, drawing.marks[2].y);
    for (const level_view::MapRouteLeg& leg : drawing.legs) EXPECT_FALSE(leg.done);

    // The map drawn into an offscreen image: each mark's centre in its colour.
    Fl_Image_Surface surface(map.w(), map.h());
    surface.set_current();
    surface.draw(&map);
    const std::unique_ptr<Fl_RGB_Image> image(surface.image());
    Fl_Display_Device::display_device()->set_current();
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->d(), 3);
    const auto shows = [&](const level_view::MapRouteMark& mark, const level_view::OutlineStyle& style) {
        const int x = mark.x - map.x(), y = mark.y - map.y();
        if (x < 0 || y < 0 || x >= image->w() || y >= image->h()) return false;
        const unsigned char* pixel = reinterpret_cast<const unsigned char*>(image->data()[0]) +
                                     (static_cast<std::size_t>(y) * image->w() + x) * 3;
        return std::abs(pixel[0] - style.r * 255) < 12 && std::abs(pixel[1] - style.g * 255) < 12 &&
               std::abs(pixel[2] - style.b * 255) < 12;
    };
    EXPECT_TRUE(shows(drawing.marks[0], level_view::kRouteDoneStyle)) << "the done waypoint dimmed";
    EXPECT_TRUE(shows(drawing.marks[1], level_view::kRouteCurrentStyle)) << "the current waypoint highlighted";
    // The missing one's centre is under its cross: beside it, its colour.
    level_view::MapRouteMark besideCross = drawing.marks[2];
    besideCross.y -= besideCross.radius / 2 + 1;
    EXPECT_TRUE(shows(besideCross, level_view::kRouteMissingStyle)) << "the missing waypoint marked missing";
    EXPECT_FALSE(shows(besideCross, level_view::kRouteStyle));

    ASSERT_TRUE(route.tool.NewRoute());
    EXPECT_TRUE(map.RouteDrawing().marks.empty());
    EXPECT_TRUE(map.RouteDrawing().legs.empty());
}

}  // namespace
