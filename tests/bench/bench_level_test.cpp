/*
 * Builds the synthetic benchmark levels from their shape descriptions and checks them at three
 * depths: the in-memory description against its shape, the written file's rooms and doorways as
 * read back, and the whole open path through loading, scene building, world, animation and
 * floor-data decoding. MakeBenchLevel turns a BenchLevelShape and an optional seed into a
 * level_writer::Level, BuildLevelFile serialises it, and LoadLevelBytes reads those bytes back, so
 * the file tests start from the bytes a file on disk would give. The test that needs a GL device
 * skips itself where no offscreen device can be made.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <tuple>
#include <vector>

#include "bench_level.h"
#include "level/load_level_bytes.h"
#include "offscreen_viewer.h"
#include "world/animation_decoder.h"
#include "world/decode_world.h"
#include "world/hidden_data_decoder.h"
#include "world/room_openings.h"
#include "world/world_problems.h"

namespace {

// Pairs a shape with a label so SCOPED_TRACE can say which shape a failure came from.
struct NamedShape {
    const char* name;
    BenchLevelShape shape;
};

// Only the description test walks this table; the file tests build QuarterLevelShape directly.
const NamedShape kShapes[] = {{"large", LargeLevelShape()}, {"quarter", QuarterLevelShape()}};

// Every reference in the description points inside what it names, and the
// sizes are the ones promised, so the benchmarks measure the shape they claim.
TEST(BenchLevelShapeTest, DescriptionHasThePromisedShapeAndValidReferences) {
    for (const NamedShape& named : kShapes) {
        SCOPED_TRACE(named.name);
        const BenchLevelShape& shape = named.shape;
        // The level is generated afresh for each shape. An ASSERT failure ends the whole test, not
        // just this shape, so the loops below never index past a size already found wrong.
        const level_writer::Level level = MakeBenchLevel(shape);

        // Texture data has a fixed size per page: 4 pages32 must give 4 × 262144 = 1048576 entries
        // in tex32, and 4 pages16 give 4 × 131072 = 524288 in tex16.
        EXPECT_EQ(level.tex32.size(), static_cast<size_t>(shape.pages32) * 262144);
        EXPECT_EQ(level.tex16.size(), static_cast<size_t>(shape.pages16) * 131072);
        ASSERT_EQ(level.objectTextures.size(), static_cast<size_t>(shape.objectTextures));
        // Each object texture's tile must name one of the 32-bit pages, so a shape with 8 pages
        // allows tiles 0 to 7.
        for (const auto& texture : level.objectTextures) ASSERT_LT(texture.tile, shape.pages32);

        ASSERT_EQ(level.meshes.size(), static_cast<size_t>(shape.meshes));
        // Each mesh's vertex count lies within the shape's bounds, it has at least one face, and
        // every face corner and texture index stays below the size of what it points into.
        for (const auto& mesh : level.meshes) {
            const size_t vertices = mesh.vertices.size();
            ASSERT_GE(vertices, static_cast<size_t>(shape.minMeshVertices));
            ASSERT_LE(vertices, static_cast<size_t>(shape.maxMeshVertices));
            ASSERT_FALSE(mesh.rectangles.empty() && mesh.triangles.empty());
            for (const auto& face : mesh.rectangles) {
                for (auto index : face.vertices) ASSERT_LT(index, vertices);
                ASSERT_LT(face.texture, level.objectTextures.size());
            }
            for (const auto& face : mesh.triangles) {
                for (auto index : face.vertices) ASSERT_LT(index, vertices);
                ASSERT_LT(face.texture, level.objectTextures.size());
            }
        }

        // Each moveable's meshes run from startingMesh for numMeshes, and that range must fit:
        // startingMesh 10 with numMeshes 4 needs at least 14 meshes.
        ASSERT_EQ(level.moveables.size(), static_cast<size_t>(shape.moveables));
        for (const auto& moveable : level.moveables) {
            ASSERT_GE(moveable.numMeshes, 1);
            ASSERT_LE(moveable.numMeshes, shape.maxMoveableMeshes);
            ASSERT_LE(moveable.startingMesh + moveable.numMeshes, shape.meshes);
            // The links keep within the skeleton stack: no pop when empty,
            // no push beyond five.
            ASSERT_LE(moveable.meshTree + 4 * (moveable.numMeshes - 1), level.meshTrees.size());
            // A moveable of n meshes has n - 1 links of four words each, flags first; the check
            // above keeps the last link inside meshTrees, so meshTree 8 with 3 meshes needs at
            // least 16 words.
            int depth = 0;
            for (int k = 0; k + 1 < moveable.numMeshes; ++k) {
                const std::uint32_t flags = level.meshTrees[moveable.meshTree + 4 * k];
                ASSERT_LE(flags, 2u);
                // Flag 2 adds one to the depth and flag 1 takes one off; flags 2, 2, 1, 0 trace
                // depths 1, 2, 1, 1, all inside 0 to 5.
                depth += flags == 2 ? 1 : flags == 1 ? -1 : 0;
                ASSERT_GE(depth, 0);
                ASSERT_LE(depth, 5);
            }
        }
        ASSERT_EQ(level.staticMeshes.size(), static_cast<size_t>(shape.staticMeshes));
        // Each static mesh must refer to one of the level's meshes.
        for (const auto& mesh : level.staticMeshes) ASSERT_LT(mesh.mesh, shape.meshes);

        ASSERT_EQ(level.rooms.size(), static_cast<size_t>(shape.rooms));
        // Room geometry is stored as raw bytes plus a count, so each buffer must hold exactly
        // count records of its fixed size: 100 vertices make 1200 bytes, 20 rectangles 200 and 20
        // triangles 160.
        for (const auto& room : level.rooms) {
            ASSERT_GE(room.vertices.count, static_cast<std::uint32_t>(shape.minRoomVertices));
            ASSERT_LE(room.vertices.count, static_cast<std::uint32_t>(shape.maxRoomVertices));
            ASSERT_EQ(room.vertices.bytes.size(), room.vertices.count * 12);
            ASSERT_EQ(room.rectangles.bytes.size(), room.rectangles.count * 10);
            ASSERT_EQ(room.triangles.bytes.size(), room.triangles.count * 8);
        }
    }
}

// Generation depends only on the seed: two builds with the default kBenchSeed must serialise to
// identical bytes, and kBenchSeed + 1 must change at least one byte, so repeated benchmark runs
// measure the same input.
TEST(BenchLevelFileTest, SameSeedGivesTheSameFileAndAnotherSeedAnother) {
    const auto first = level_writer::BuildLevelFile(MakeBenchLevel(QuarterLevelShape()));
    EXPECT_EQ(first, level_writer::BuildLevelFile(MakeBenchLevel(QuarterLevelShape())));
    EXPECT_NE(first, level_writer::BuildLevelFile(MakeBenchLevel(QuarterLevelShape(), kBenchSeed + 1)));
}

// The rooms are joined by doorways, as the walk through openings needs them:
// each opening names another room that names it back through the same four
// corners; the corners stand upright on the wall the two rooms share, where
// neither room has a face; and every room is reached from room 0.
TEST(BenchLevelFileTest, RoomsAreJoinedByDoorwaysBothWays) {
    // Goes through the written file rather than the description, so the checks see what
    // RoomOpenings and DecodeWorld read back.
    const std::vector<std::uint8_t> bytes = level_writer::BuildLevelFile(MakeBenchLevel(QuarterLevelShape()));
    trLevel level;
    ASSERT_TRUE(LoadLevelBytes(bytes, &level));
    const world::World world = world::DecodeWorld(level);
    const std::size_t rooms = world.rooms.size();
    std::vector<std::vector<world::RoomOpening>> openings(rooms);
    // Openings are gathered for every room first, because each one is checked against the list of
    // the room it leads into.
    for (std::size_t r = 0; r < rooms; ++r) openings[r] = world::RoomOpenings(level, r);
    // Sorting by x, then y, then z gives the four corners one order whatever order a room lists
    // them in, so the two sides of a doorway compare corner by corner; it also puts the extreme
    // corners at positions 0 and 3.
    const auto sorted = [](std::array<world::Vec3, 4> corners) {
        std::sort(corners.begin(), corners.end(), [](const world::Vec3& a, const world::Vec3& b) {
            return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z);
        });
        return corners;
    };
    // Exact float equality is meant: both rooms must store identical corner values.
    const auto same = [](const std::array<world::Vec3, 4>& a, const std::array<world::Vec3, 4>& b) {
        for (std::size_t k = 0; k < 4; ++k) {
            if (std::tie(a[k].x, a[k].y, a[k].z) != std::tie(b[k].x, b[k].y, b[k].z)) return false;
        }
        return true;
    };

    std::vector<std::vector<std::size_t>> neighbours(rooms);
    for (std::size_t r = 0; r < rooms; ++r) {
        const world::WorldRoom& room = world.rooms[r];
        for (const world::RoomOpening& opening : openings[r]) {
            SCOPED_TRACE(testing::Message() << "room " << r << " into " << opening.room);
            ASSERT_TRUE(opening.roomExists);
            ASSERT_NE(opening.room, r);
            const world::WorldRoom& beyond = world.rooms[opening.room];
            const auto corners = sorted(opening.corners);
            // Exactly one opening of the room beyond must lead back here through the same corners;
            // none would make the opening one-way and two would be a duplicate.
            EXPECT_EQ(std::count_if(openings[opening.room].begin(), openings[opening.room].end(),
                                    [&](const world::RoomOpening& back) {
                                        return back.room == r && same(sorted(back.corners), corners);
                                    }),
                      1);
            // Records the edge for the reachability walk at the end.
            neighbours[r].push_back(opening.room);

            // Upright on a plane of constant x or z: where one room's box
            // ends and the other's begins.
            const bool acrossX = corners[0].x == corners[3].x, acrossZ = corners[0].z == corners[3].z;
            // The sort is by x first, so equal x in the first and last corner means all four share
            // x; exactly one of the two may hold, which fails a horizontal or collapsed opening.
            ASSERT_NE(acrossX, acrossZ);
            // wall reads the coordinate that is constant across the opening and along the one
            // running across it, so the same checks serve both orientations.
            const auto wall = [&](const world::Vec3& v) { return acrossX ? v.x : v.z; };
            const auto along = [&](const world::Vec3& v) { return acrossX ? v.z : v.x; };
            // The plane must be where one room's box ends and the other's begins, in either order,
            // for example this room's max.x and the other room's min.x both 4096.
            const float plane = wall(corners[0]);
            EXPECT_TRUE((plane == wall(room.bounds.max) && plane == wall(beyond.bounds.min)) ||
                        (plane == wall(room.bounds.min) && plane == wall(beyond.bounds.max)));
            // After sorting, corners[0] holds the smallest along and y values and corners[3] the
            // largest, giving the doorway's span; smaller y is the top here, hence top < bottom.
            const float from = along(corners[0]), to = along(corners[3]);
            const float top = corners[0].y, bottom = corners[3].y;
            EXPECT_LT(from, to);
            EXPECT_LT(top, bottom);
            // The span must lie inside the boxes of both rooms, so the doorway sits on the wall
            // they share.
            for (const world::WorldRoom* side : {&room, &beyond}) {
                EXPECT_GE(from, along(side->bounds.min));
                EXPECT_LE(to, along(side->bounds.max));
                EXPECT_GE(top, side->bounds.min.y);
                EXPECT_LE(bottom, side->bounds.max.y);
            }
            // Open: no face of the room has its middle inside the doorway.
            for (const world::WorldFace& face : room.faces) {
                // The middle is the mean of the face's corners: a quad on x 0 with z from 0 to
                // 1024 and y from -1024 to 0 has its middle at z 512, y -512.
                world::Vec3 middle{};
                for (int k = 0; k < face.cornerCount; ++k) middle = middle + room.vertices[face.corners[k]].position;
                middle =
                    world::Vec3{middle.x / face.cornerCount, middle.y / face.cornerCount, middle.z / face.cornerCount};
                // Strict comparisons let a face touch the doorway's edge but not sit inside it.
                ASSERT_FALSE(wall(middle) == plane && along(middle) > from && along(middle) < to && middle.y > top &&
                             middle.y < bottom);
            }
        }
    }
    // Depth-first walk from room 0 over the recorded openings; a room is pushed only when first
    // met, so each is visited at most once.
    std::vector<bool> reached(rooms, false);
    std::vector<std::size_t> next{0};
    reached[0] = true;
    while (!next.empty()) {
        const std::size_t r = next.back();
        next.pop_back();
        for (const std::size_t n : neighbours[r]) {
            if (!reached[n]) next.push_back(n);
            reached[n] = true;
        }
    }
    // Comparing the reached count with all rooms catches any group of rooms joined only among
    // themselves.
    EXPECT_EQ(std::count(reached.begin(), reached.end(), true), static_cast<std::ptrdiff_t>(rooms));
}

// The quarter level goes through the whole open path without a problem:
// every chunk inflates, every moveable and static mesh finds its meshes
// and every page becomes a texture.
TEST(BenchLevelFileTest, QuarterLevelOpensWithoutProblems) {
    // Building the scene needs a GL device, so the test skips where none can be created instead of
    // failing.
    auto viewer = CreateBenchDevice();
    if (!viewer) GTEST_SKIP() << "no offscreen GL device here";
    const BenchLevelShape shape = QuarterLevelShape();
    const std::vector<std::uint8_t> bytes = level_writer::BuildLevelFile(MakeBenchLevel(shape));

    LoadedLevel opened;
    ProblemList problems;
    ASSERT_TRUE(LoadLevelBytes(bytes, &opened.level, problems));
    // gtest evaluates the streamed message only when the check fails, so Lines().front() is only
    // called on a list holding at least one line.
    EXPECT_TRUE(problems.empty()) << problems.Lines().front();
    // The counts below compare what Build made on the device with the numbers of the shape.
    opened.Build(viewer->Main(), viewer->Device());
    EXPECT_TRUE(opened.scene.problems.empty()) << opened.scene.problems.Lines().front();

    ASSERT_TRUE(opened.scene.meshes);
    EXPECT_EQ(opened.scene.meshes->GetCount(), shape.meshes);
    EXPECT_EQ(opened.scene.textures->GetPageCount(), shape.pages32);
    EXPECT_EQ(opened.scene.moveables.size(), static_cast<size_t>(shape.moveables));
    EXPECT_EQ(opened.scene.staticMeshes.size(), static_cast<size_t>(shape.staticMeshes));
    for (const auto& moveable : opened.scene.moveables) {
        for (int32_t position : moveable->GetMeshIndices()) ASSERT_GE(position, 0);
    }

    // The level as a place: every face, static and item resolves, and
    // every item shows its moveable posed.
    ProblemList worldProblems;
    // The world gets its own problem list, so its problems are told apart from the loader's.
    const world::World world = world::DecodeWorld(opened.level, worldProblems);
    EXPECT_TRUE(worldProblems.empty()) << worldProblems.Lines().front();
    ASSERT_EQ(world.rooms.size(), static_cast<size_t>(shape.rooms));
    std::set<std::uint16_t> pages;
    for (std::size_t r = 0; r < world.rooms.size(); ++r) {
        const trRoom& room = opened.level.rooms[r];
        // A room's faces are its rectangles and triangles together: 30 rectangles and 10 triangles
        // give 40 faces.
        EXPECT_EQ(world.rooms[r].faces.size(), static_cast<size_t>(room.numRectangles + room.numTriangles));
        for (const world::WorldFace& face : world.rooms[r].faces) pages.insert(world::TextureOf(world, face).page);
    }
    // With 8 pages32, room faces must use at least 4 distinct pages, so drawing the level spreads
    // over many pages.
    EXPECT_GE(pages.size(), static_cast<size_t>(shape.pages32 / 2)) << "faces on many pages";
    // The generator places five statics in each room, so 40 rooms give 200.
    EXPECT_EQ(world.statics.size(), static_cast<size_t>(5 * shape.rooms));
    EXPECT_FALSE(world.items.empty());
    for (const world::ItemPlacement& item : world.items) EXPECT_NE(item.pose, world::kMarker) << "item " << item.item;

    // The moveables of the most meshes animate: two animations of 30 to
    // 120 keyframes, every keyframe read whole.
    std::size_t animated = 0;
    for (std::size_t m = 0; m < opened.level.moveables.size(); ++m) {
        // Only moveables with the most meshes must animate; animated counts them and must end
        // above zero, so the shape has to give at least one.
        if (opened.level.moveables[m].numMeshes != shape.maxMoveableMeshes) continue;
        const world::MoveableAnimations animations = world::DecodeAnimations(opened.level, m);
        ASSERT_GE(animations.clips.size(), 2u) << "moveable " << m;
        for (std::size_t c = 0; c < 2; ++c) {
            const world::AnimationClip& clip = animations.clips[c];
            EXPECT_GE(clip.keyframeCount, 30u);
            EXPECT_LE(clip.keyframeCount, 120u);
            // goodKeyframes equal to keyframeCount means no keyframe of the clip was cut short.
            EXPECT_EQ(clip.goodKeyframes, clip.keyframeCount);
        }
        ++animated;
    }
    EXPECT_GT(animated, 0u);

    // The inner squares hold lists, up to the floor data the shape gives,
    // each read whole, its rooms, items and cameras resolving.
    ProblemList hiddenProblems;
    // Only the kinds listed below must be absent; other problem kinds may be reported without
    // failing the test.
    const world::HiddenData hidden = world::DecodeHiddenData(opened.level, hiddenProblems);
    for (const std::string_view kind : {world::problem::kFloorListPastEnd, world::problem::kFloorFunctionUnknown,
                                        world::problem::kFloorListsTooLong, world::problem::kOpeningRoomMissing,
                                        world::problem::kTriggerItemMissing, world::problem::kTriggerCameraMissing})
        EXPECT_EQ(hiddenProblems.Count(kind), 0u) << kind;
    std::size_t listed = 0, inner = 0;
    for (const world::RoomSquares& room : hidden.rooms) {
        for (const world::Square& square : room.squares) {
            // A square is inner when it is off the room's border: in a room 4 squares by 3, only
            // (1,1) and (2,1) are.
            inner += square.x > 0 && square.z > 0 && square.x + 1 < room.xCount && square.z + 1 < room.zCount;
            listed += square.entryCount > 0;
        }
    }
    // A list is at most eight words or so.
    EXPECT_GE(listed, std::min(inner, hidden.floorWords.size() / 8)) << "of " << inner;
    // More than one trigger for every four listed squares: 50 listed squares need more than 12
    // triggers.
    EXPECT_GT(hidden.triggers.size(), listed / 4);
}

}  // namespace
