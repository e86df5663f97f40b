// The walk through the rooms' openings on worlds made by hand: what it
// reaches, and its bound on hostile openings (cycles, a million openings,
// missing rooms, zero area, infinity, a room inside another).
#include "world_render/room_visibility.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "base/angles.h"
#include "level_writer.h"
#include "view_test_level.h"
#include "world_render/viewed_level.h"

namespace {

using world::Vec3;
using world_render::RoomVisibility;

constexpr int kWidth = 320, kHeight = 240;

// A room whose box runs from x0 to x0 + 2048 along x, z 0..2048, y -2048..0.
world::WorldRoom RoomAlongX(float x0) {
    world::WorldRoom room;
    room.originX = static_cast<std::int32_t>(x0);
    room.bounds.Add(Vec3{x0, -2048, 0});
    room.bounds.Add(Vec3{x0 + 2048, 0, 2048});
    return room;
}

// An opening into `to` filling the plane x = `x` across the rooms.
world::RoomOpening WallOpening(std::uint16_t to, float x) {
    world::RoomOpening opening;
    opening.room = to;
    opening.roomExists = true;
    opening.corners = {Vec3{x, 0, 0}, Vec3{x, 0, 2048}, Vec3{x, -2048, 2048}, Vec3{x, -2048, 0}};
    return opening;
}

world_render::ViewCamera Looking(const Vec3& eye, const Vec3& target) {
    return *world_render::CameraLookingAt(eye, target, base::DegreesToRadians(60.0f));
}

struct Walked {
    bool chosen = false;
    std::vector<bool> seen;
    std::size_t visits = 0;
};

Walked WalkFrom(RoomVisibility& visibility, const world::World& world, const Vec3& eye, const Vec3& target) {
    Walked walked;
    const std::vector<bool> shown(world.rooms.size(), true);
    walked.chosen = visibility.Walk(Looking(eye, target), kWidth, kHeight, shown, &walked.seen);
    walked.visits = visibility.LastVisits();
    EXPECT_LE(walked.visits, RoomVisibility::kMostVisits * world.rooms.size());
    return walked;
}

// Rooms in a row along x, each opening into the next and back.
world::World Row(std::size_t rooms) {
    world::World world;
    for (std::size_t r = 0; r < rooms; ++r) world.rooms.push_back(RoomAlongX(2048.0f * static_cast<float>(r)));
    for (std::size_t r = 0; r + 1 < rooms; ++r) {
        const float x = 2048.0f * static_cast<float>(r + 1);
        world.rooms[r].openings.push_back(WallOpening(static_cast<std::uint16_t>(r + 1), x));
        world.rooms[r + 1].openings.push_back(WallOpening(static_cast<std::uint16_t>(r), x));
    }
    return world;
}

TEST(RoomVisibility, ReachesRoomsThroughOpeningsInSightAndNoneBehindTheEye) {
    world::World world = Row(4);
    // Room 0 also has a room beside it with no opening.
    world.rooms.push_back(RoomAlongX(0));
    world.rooms.back().bounds = world::Bounds{};
    world.rooms.back().bounds.Add(Vec3{0, -2048, 2048});
    world.rooms.back().bounds.Add(Vec3{2048, 0, 4096});
    RoomVisibility visibility(world, ProblemList::Discarded());
    ASSERT_TRUE(visibility.Trusted());
    const Walked along = WalkFrom(visibility, world, {1000, -1000, 1000}, {9000, -1000, 1000});
    ASSERT_TRUE(along.chosen);
    EXPECT_EQ(along.seen, (std::vector<bool>{true, true, true, true, false}));
    // In room 2 looking toward room 3: rooms 0 and 1 are behind the eye.
    const Walked ahead = WalkFrom(visibility, world, {5000, -1000, 1000}, {9000, -1000, 1000});
    EXPECT_EQ(ahead.seen, (std::vector<bool>{false, false, true, true, false}));
    // Outside every room: the walk chooses nothing, every room may show.
    const Walked outside = WalkFrom(visibility, world, {-5000, -1000, 1000}, {9000, -1000, 1000});
    EXPECT_FALSE(outside.chosen);
    EXPECT_EQ(outside.seen, std::vector<bool>(5, true));
}

world::Bounds Box(const Vec3& low, const Vec3& high) {
    world::Bounds box;
    box.Add(low);
    box.Add(high);
    return box;
}

// Two rooms along x joined by a narrow door (z 900..1148, from the floor
// up to y -1000); a third beyond the second with no opening. What lies in
// the second room shows only through the door's window; what lies in no
// room reached does not show.
TEST(RoomVisibility, ABoxShowsWhereItMeetsTheWindowsOfTheRoomsItLiesIn) {
    world::World world = Row(3);
    world.rooms[0].openings[0].corners = {Vec3{2048, 0, 900}, Vec3{2048, 0, 1148}, Vec3{2048, -1000, 1148},
                                          Vec3{2048, -1000, 900}};
    world.rooms[1].openings = {world.rooms[0].openings[0]};
    world.rooms[1].openings[0].room = 0;
    world.rooms[2].openings.clear();
    RoomVisibility visibility(world, ProblemList::Discarded());
    ASSERT_TRUE(WalkFrom(visibility, world, {1000, -500, 1024}, {9000, -500, 1024}).chosen);
    struct Case {
        const char* name;
        world::Bounds box;
        bool shows;
    };
    const Case cases[] = {
        {"in the eye's room, in sight", Box({1500, -300, 300}, {1700, -100, 500}), true},
        {"behind the door", Box({3000, -600, 950}, {3200, -400, 1100}), true},
        {"behind the wall beside the door", Box({2200, -600, 100}, {2400, -400, 300}), false},
        {"reaching from behind the wall into the door's window", Box({2200, -600, 100}, {2400, -400, 1000}), true},
        {"in the room with no opening", Box({5000, -600, 950}, {5200, -400, 1100}), false},
        {"reaching from that room into the room behind the door", Box({3800, -600, 950}, {5200, -400, 1100}), true},
        {"under the floor behind the door", Box({3000, 100, 950}, {3200, 300, 1100}), false},
        {"over the eye's room and the door's", Box({1000, -3000, 950}, {3000, -2500, 1100}), false},
        {"empty", world::Bounds{}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(visibility.MayShow(c.box), c.shows) << c.name;
        EXPECT_EQ(!visibility.ShowingWindow(c.box).Empty(), c.shows) << c.name;
    }
    // What lies behind the door shows within the door's window (about
    // x -0.17..0.17 of the picture), however wide its box.
    const world_render::PictureWindow wide = visibility.ShowingWindow(Box({2200, -600, -2000}, {4000, -400, 4000}));
    EXPECT_GT(wide.x0, -0.2f);
    EXPECT_LT(wide.x1, 0.2f);
    EXPECT_LT(wide.x0, wide.x1);

    // A walk that chooses nothing leaves every box free to show.
    ASSERT_FALSE(WalkFrom(visibility, world, {-5000, -500, 1024}, {9000, -500, 1024}).chosen);
    EXPECT_TRUE(visibility.MayShow(cases[2].box));
    // Room 1 not shown: anything in the window into it may show, whatever
    // room it lies in.
    std::vector<bool> seen;
    ASSERT_TRUE(
        visibility.Walk(Looking({1000, -500, 1024}, {9000, -500, 1024}), kWidth, kHeight, {true, false, true}, &seen));
    EXPECT_TRUE(visibility.MayShow(cases[4].box));
    EXPECT_FALSE(visibility.MayShow(cases[2].box));
}

TEST(RoomVisibility, RoomsNotShownAreSeenThroughAndAlternatesTakeTheirPlace) {
    world::World world = Row(3);
    RoomVisibility visibility(world, ProblemList::Discarded());
    std::vector<bool> seen;
    const world_render::ViewCamera camera = Looking({1000, -1000, 1000}, {9000, -1000, 1000});
    // Room 1 hidden (room focus): what lies behind it in its window may
    // show, room 2 with it.
    ASSERT_TRUE(visibility.Walk(camera, kWidth, kHeight, {true, false, true}, &seen));
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));

    // Room 1's alternate, room 3, stands in its place when it is shown.
    world.rooms.push_back(RoomAlongX(2048));
    world.rooms.back().openings = world.rooms[1].openings;
    world.alternatePairs.push_back({1, 3});
    RoomVisibility alternates(world, ProblemList::Discarded());
    ASSERT_TRUE(alternates.Walk(camera, kWidth, kHeight, {true, false, true, true}, &seen));
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true, true}));
}

TEST(RoomVisibility, OpeningsThatCannotBeTrustedDrawEveryRoomWithOneProblem) {
    struct Case {
        const char* name;
        void (*spoil)(world::World&);
    };
    const Case cases[] = {
        {"a missing room", [](world::World& w) { w.rooms[0].openings[0].room = 9; }},
        {"a corner at infinity",
         [](world::World& w) { w.rooms[1].openings[0].corners[2].y = std::numeric_limits<float>::infinity(); }},
        {"a corner not a number",
         [](world::World& w) { w.rooms[1].openings[0].corners[0].x = std::numeric_limits<float>::quiet_NaN(); }},
        {"a room past its openings' limit", [](world::World& w) { w.rooms[2].openingsPastLimit = true; }},
        {"a million openings", [](world::World& w) { w.rooms[0].openings.assign(1000000, WallOpening(1, 2048)); }},
    };
    for (const Case& c : cases) {
        world::World world = Row(3);
        c.spoil(world);
        ProblemList problems;
        RoomVisibility visibility(world, problems);
        EXPECT_FALSE(visibility.Trusted()) << c.name;
        EXPECT_EQ(problems.Count(world_render::problem::kOpeningsUntrusted), 1u) << c.name;
        EXPECT_EQ(problems.Lines().size(), 1u) << c.name;
        const Walked walked = WalkFrom(visibility, world, {1000, -1000, 1000}, {9000, -1000, 1000});
        EXPECT_FALSE(walked.chosen) << c.name;
        EXPECT_EQ(walked.seen, std::vector<bool>(3, true)) << c.name;
    }
}

TEST(RoomVisibility, HostileOpeningsKeepTheWalkBounded) {
    // Rooms in a row, each opening into every other through its far wall
    // by windows of many sizes: cycles of every length, and windows that
    // differ on every pass.
    world::World dense;
    constexpr std::size_t kRooms = 120;
    for (std::size_t r = 0; r < kRooms; ++r) dense.rooms.push_back(RoomAlongX(2048.0f * static_cast<float>(r)));
    for (std::size_t r = 0; r < kRooms; ++r) {
        for (std::size_t to = 0; to < kRooms; ++to) {
            if (to == r) continue;
            world::RoomOpening opening = WallOpening(static_cast<std::uint16_t>(to), 2048.0f * (r + 1));
            const float k = static_cast<float>(to);
            const float x = opening.corners[0].x, z0 = 16 * std::fmod(k, 60), z1 = 2048 - 16 * std::fmod(k, 50);
            const float y0 = -2048 + 8 * std::fmod(k, 70), y1 = -8 * std::fmod(k, 40);
            opening.corners = {Vec3{x, y1, z0}, Vec3{x, y1, z1}, Vec3{x, y0, z1}, Vec3{x, y0, z0}};
            dense.rooms[r].openings.push_back(opening);
        }
    }
    RoomVisibility visibility(dense, ProblemList::Discarded());
    ASSERT_TRUE(visibility.Trusted());
    const Walked walked = WalkFrom(visibility, dense, {100, -1000, 1000}, {9000, -1000, 1000});
    EXPECT_TRUE(walked.chosen);
    EXPECT_EQ(walked.seen, std::vector<bool>(kRooms, true));

    // A room that opens into itself, and two that open into each other
    // with windows that shrink each pass.
    world::World loops = Row(2);
    loops.rooms[0].openings.push_back(WallOpening(0, 1000));
    loops.rooms[1].openings.push_back(WallOpening(1, 3000));
    RoomVisibility looping(loops, ProblemList::Discarded());
    const Walked looped = WalkFrom(looping, loops, {100, -1000, 1000}, {9000, -1000, 1000});
    EXPECT_EQ(looped.seen, (std::vector<bool>{true, true}));
}

TEST(RoomVisibility, OpeningsOfNoAreaShowNothingAndARoomInsideAnotherIsWalkedFromToo) {
    world::World world = Row(2);
    for (Vec3& corner : world.rooms[0].openings[0].corners) corner = Vec3{2048, -1000, 1000};
    world.rooms[1].openings.clear();
    // Room 2 stands inside room 0's box, opening into nothing.
    world::WorldRoom inner;
    inner.bounds.Add(Vec3{500, -1500, 500});
    inner.bounds.Add(Vec3{1500, -500, 1500});
    world.rooms.push_back(inner);
    RoomVisibility visibility(world, ProblemList::Discarded());
    ASSERT_TRUE(visibility.Trusted());
    const Walked inside = WalkFrom(visibility, world, {1000, -1000, 1000}, {9000, -1000, 1000});
    ASSERT_TRUE(inside.chosen);
    EXPECT_EQ(inside.seen, (std::vector<bool>{true, false, true}));
}

// The eye over a wall square of its room's grid is in no room; over an
// open square, between its ceiling and floor, it is.
TEST(RoomVisibility, TheEyesRoomFollowsItsSquares) {
    world::World world = Row(2);
    world::WorldRoom& room = world.rooms[0];
    room.xSquares = 2;
    room.zSquares = 2;
    room.squares = {{0, -8}, {world::kSolidSquare, world::kSolidSquare}, {0, -8}, {0, -8}};
    RoomVisibility visibility(world, ProblemList::Discarded());
    EXPECT_TRUE(WalkFrom(visibility, world, {500, -1000, 500}, {9000, -1000, 500}).chosen);
    EXPECT_FALSE(WalkFrom(visibility, world, {500, -1000, 1500}, {9000, -1000, 1500}).chosen);
}

// A file whose room claims more openings than a room can need keeps none
// of them in the world, and the view draws every room.
TEST(RoomVisibility, ARoomOfTooManyOpeningsKeepsNone) {
    level_writer::Level level = view_test::PagedLevel();
    level_writer::RoomGeometry room = view_test::BoxRoom({});
    level_writer::Portal portal;
    portal.adjoiningRoom = 0;
    portal.corners = {level_writer::MeshVertex{0, 0, 0}, {0, 0, 1024}, {0, -1024, 1024}, {0, -1024, 0}};
    room.portals.assign(world::kMostRoomOpenings + 1, portal);
    level.rooms.push_back(level_writer::MakeRoom(room));
    level.rooms.push_back(level_writer::MakeRoom(view_test::BoxRoom({})));
    const std::unique_ptr<world_render::ViewedLevel> loaded = view_test::Load(level);
    const world::World& world = loaded->prepared.world;
    ASSERT_EQ(world.rooms.size(), 2u);
    EXPECT_TRUE(world.rooms[0].openingsPastLimit);
    EXPECT_TRUE(world.rooms[0].openings.empty());
    ProblemList problems;
    EXPECT_FALSE(RoomVisibility(world, problems).Trusted());
    EXPECT_EQ(problems.Count(world_render::problem::kOpeningsUntrusted), 1u);
}

}  // namespace
