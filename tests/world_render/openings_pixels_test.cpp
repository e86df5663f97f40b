// Drawing only what the openings show leaves the picture as it is: from
// viewpoints inside rooms (in doorways, through a door, through a grille
// of clear texels, a room seen through two openings, alternate rooms,
// a wall within the near plane) the picture drawn with the walk, each
// face a chunk of its own, equals the one drawn with every room in sight
// whole, pixel for pixel; and it does leave out what no chain of openings
// reaches, and the faces of a room out of sight.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "doorway_level.h"
#include "sample_level.h"
#include "view_test_level.h"
#include "world_render/pixel_pick.h"

namespace {

using view_test::ViewPixels;
using world::Vec3;

class OpeningsPixels : public ViewPixels {
protected:
    struct Viewpoint {
        const char* name;
        Vec3 eye, target;
        bool alternate = false;
    };

    // A chunk as long as any run: each room's faces of a pass and shape
    // are drawn whole or not at all.
    static constexpr std::uint32_t kWholeRuns = UINT32_MAX;

    // Uploads the level shown again, its rooms' faces in chunks of `faces`.
    void Chunk(std::uint32_t faces) {
        view->Upload(loaded->prepared.world, loaded->prepared.pages, ProblemList::Discarded(),
                     world_render::kDefaultPlacedTriangles, faces);
    }

    static std::size_t Differing(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
        std::size_t differing = 0;
        for (std::size_t p = 0; p < a.size() && p < b.size(); ++p) differing += a[p] != b[p] ? 1 : 0;
        return differing;
    }

    // Draws the viewpoint with the walk, each face a chunk of its own, and
    // without the walk, rooms' runs whole; the pictures must match. Counts
    // the viewpoints where the walk left rooms in sight out.
    void ExpectSamePicture(const Viewpoint& v) {
        world_render::ViewState walked;
        walked.toggles.alternateRooms = v.alternate;
        world_render::ViewState everything = walked;
        everything.toggles.throughOpenings = false;
        Chunk(1);
        Draw(v.eye, v.target, walked);
        const std::vector<std::uint32_t> withWalk = picture.pixels;
        const world_render::FrameCounts walkedCounts = view->LastCounts();
        Chunk(kWholeRuns);
        Draw(v.eye, v.target, everything);
        EXPECT_EQ(Differing(withWalk, picture.pixels), 0u) << v.name;
        EXPECT_LE(walkedCounts.roomsDrawn, view->LastCounts().roomsDrawn) << v.name;
        if (walkedCounts.roomsDrawn < view->LastCounts().roomsDrawn) ++leftOut;
        EXPECT_EQ(walkedCounts.roomsShown, view->LastCounts().roomsShown) << v.name;
        EXPECT_LE(walkedCounts.triangles, view->LastCounts().triangles) << v.name;
    }

    int leftOut = 0;
};

TEST_F(OpeningsPixels, DoorwayLevelLooksTheSameDrawingOnlyWhatOpeningsShow) {
    Show(doorway_level::DoorwayLevel());
    const Viewpoint viewpoints[] = {
        {"room 0 looking at its door", {1000, -800, 1500}, {5000, -800, 1500}},
        {"room 0 looking north-east past the door", {1500, -800, 500}, {4500, -800, 5000}},
        {"room 0 looking at the wall before the shut room", {1500, -800, 500}, {1500, -800, 6000}},
        {"room 1 through the door and the grille into room 3", {4600, -900, 500}, {4600, -900, 5000}},
        {"the same in the alternate state", {4600, -900, 500}, {4600, -900, 5000}, true},
        {"room 3 looking back through both openings", {5600, -900, 5800}, {3000, -700, 500}},
        {"room 3 in the alternate state looking back", {5600, -900, 5800}, {3000, -700, 500}, true},
        {"standing in the door's plane", {3072, -800, 1500}, {6000, -800, 4500}},
        {"just inside the door looking back", {3070, -700, 1500}, {0, -700, 1500}},
        {"room 1 with its west wall inside the near plane", {3074, -800, 600}, {0, -800, 600}},
        {"under the window, looking up through it", {5600, -300, 2900}, {5600, -1400, 4000}},
        {"the shut room", {1500, -900, 5500}, {6000, -900, 5500}},
        {"the shut room looking along the slab reaching into it", {800, -400, 4400}, {3500, -500, 5000}},
        {"room 1 looking at the blocks through the door", {3600, -800, 200}, {3600, -500, 5000}},
        {"room 1 looking past the door's edge", {3300, -600, 300}, {5000, -300, 5000}},
        {"room 1 looking through the grille at the block behind the wall", {5600, -1100, 1500}, {4600, -300, 3400}},
        {"room 3 looking at the slab's end in its west wall", {5000, -500, 4500}, {3072, -500, 5000}},
        {"from outside every room", {-3000, -5000, -3000}, {3000, 0, 3000}},
    };
    for (const Viewpoint& v : viewpoints) ExpectSamePicture(v);
    // The table is no comparison of equals: most viewpoints draw less.
    EXPECT_GE(leftOut, 8);
}

TEST_F(OpeningsPixels, SampleLevelLooksTheSameDrawingOnlyWhatOpeningsShow) {
    Show(BuildSampleLevel());
    const Viewpoint viewpoints[] = {
        {"hall through the door into the gallery", {1000, -900, 3000}, {7000, -700, 3000}},
        {"hall through the grille into the courtyard", {2048, -1000, 1000}, {2048, -1000, 8000}},
        {"hall through the grille, alternate state", {2048, -1000, 1000}, {2048, -1000, 8000}, true},
        {"gallery looking back into the hall", {6500, -800, 3000}, {0, -900, 3000}},
        {"gallery's corner looking at its walls", {6800, -700, 1300}, {7200, -700, 6000}},
        {"courtyard through the grille into the hall", {2048, -1500, 8500}, {2048, -800, 0}},
        {"in the door between hall and gallery", {4096, -700, 3000}, {5000, -700, 6000}},
        {"hall's corner looking along its walls", {300, -1500, 300}, {4000, -300, 6000}},
        {"gallery looking at its north wall", {5600, -800, 2000}, {5600, -800, 9000}},
    };
    for (const Viewpoint& v : viewpoints) ExpectSamePicture(v);
    EXPECT_GE(leftOut, 2);
}

// From inside a closed room with one door, the room behind the door is
// drawn and a room no chain of openings reaches is not, though it stands
// in sight; drawing everything draws it. The pick meets what is drawn.
TEST_F(OpeningsPixels, ClosedRoomDrawsTheRoomBehindItsDoorAndNotTheShutRoom) {
    Show(doorway_level::DoorwayLevel());
    const Vec3 eye{1500, -800, 500}, target{4500, -800, 5000};
    Draw(eye, target);
    const world_render::FrameCounts walked = view->LastCounts();
    const std::vector<bool> seen = view->Renderer().RoomsSeen();
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_TRUE(seen[doorway_level::kClosedRoom]);
    EXPECT_TRUE(seen[doorway_level::kBehindDoor]);
    EXPECT_TRUE(seen[doorway_level::kTwoOpenings]);  // through the door, then the grille's window
    EXPECT_FALSE(seen[doorway_level::kNoPath]);
    EXPECT_FALSE(seen[doorway_level::kAlternate]);  // not shown in the normal state
    EXPECT_EQ(walked.roomsShown, 4u);
    EXPECT_EQ(walked.roomsDrawn, 3u);

    world_render::ViewState everything;
    everything.toggles.throughOpenings = false;
    Draw(eye, target, everything);
    EXPECT_EQ(view->LastCounts().roomsDrawn, 4u);  // the shut room is in sight
    EXPECT_TRUE(view->Renderer().RoomsSeen()[doorway_level::kNoPath]);

    const world::RayTargets targets =
        world_render::PickTargets(loaded->prepared.world, view->Renderer().Layout(), {}, &seen);
    EXPECT_TRUE(targets.rooms[doorway_level::kBehindDoor]);
    EXPECT_FALSE(targets.rooms[doorway_level::kNoPath]);
}

// From inside a room, its faces behind the eye and off the picture are
// left out chunk by chunk: fewer triangles drawn than the room has, the
// same picture; drawn in whole runs, every one of them.
TEST_F(OpeningsPixels, InsideARoomItsFacesOutOfSightAreNotDrawn) {
    Show(doorway_level::DoorwayLevel());
    world_render::ViewState closedRoom;
    closedRoom.focus.assign(5, false);
    closedRoom.focus[doorway_level::kClosedRoom] = true;
    closedRoom.toggles.staticMeshes = closedRoom.toggles.items = closedRoom.toggles.sprites = false;
    std::size_t roomTriangles = 0;
    for (const auto& pass : view->Renderer().Layout().roomRuns[doorway_level::kClosedRoom]) {
        for (int s = 0; s < world_render::kShapeCount; ++s)
            roomTriangles +=
                pass[s].count * (static_cast<world_render::FaceShape>(s) == world_render::FaceShape::Rectangle ? 2 : 1);
    }
    ASSERT_GT(roomTriangles, 0u);
    // In the middle of the closed room looking at its door; at its west
    // wall looking along the south one; with the walk and without.
    struct Case {
        const char* name;
        Vec3 eye, target;
        bool walk;
    };
    const Case cases[] = {
        {"middle, at the door", {1500, -800, 1500}, {5000, -800, 1500}, true},
        {"middle, at the door, every room", {1500, -800, 1500}, {5000, -800, 1500}, false},
        {"west wall, along the south wall", {200, -1000, 600}, {3000, -900, 300}, true},
    };
    for (const Case& c : cases) {
        world_render::ViewState state = closedRoom;
        state.toggles.throughOpenings = c.walk;
        Chunk(kWholeRuns);
        Draw(c.eye, c.target, state);
        const std::vector<std::uint32_t> whole = picture.pixels;
        EXPECT_EQ(view->LastCounts().triangles, roomTriangles) << c.name;
        for (const std::uint32_t faces : {1u, 4u, world_render::kChunkFaces}) {
            Chunk(faces);
            Draw(c.eye, c.target, state);
            EXPECT_EQ(Differing(whole, picture.pixels), 0u) << c.name << ", chunks of " << faces;
            EXPECT_GT(view->LastCounts().triangles, 0u) << c.name << ", chunks of " << faces;
            // The default chunk holds more faces than the small room.
            if (faces < world_render::kChunkFaces) {
                EXPECT_LT(view->LastCounts().triangles, roomTriangles) << c.name << ", chunks of " << faces;
            }
        }
    }
}

}  // namespace
