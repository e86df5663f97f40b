#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "bench_level.h"
#include "level/load_level_bytes.h"
#include "offscreen_viewer.h"
#include "world/animation_decoder.h"
#include "world/decode_world.h"
#include "world/hidden_data_decoder.h"
#include "world/world_problems.h"

namespace {

struct NamedShape {
    const char* name;
    BenchLevelShape shape;
};

const NamedShape kShapes[] = {{"large", LargeLevelShape()}, {"quarter", QuarterLevelShape()}};

// Every reference in the description points inside what it names, and the
// sizes are the ones promised, so the benchmarks measure the shape they claim.
TEST(BenchLevelShapeTest, DescriptionHasThePromisedShapeAndValidReferences) {
    for (const NamedShape& named : kShapes) {
        SCOPED_TRACE(named.name);
        const BenchLevelShape& shape = named.shape;
        const level_writer::Level level = MakeBenchLevel(shape);

        EXPECT_EQ(level.tex32.size(), static_cast<size_t>(shape.pages32) * 262144);
        EXPECT_EQ(level.tex16.size(), static_cast<size_t>(shape.pages16) * 131072);
        ASSERT_EQ(level.objectTextures.size(), static_cast<size_t>(shape.objectTextures));
        for (const auto& texture : level.objectTextures) ASSERT_LT(texture.tile, shape.pages32);

        ASSERT_EQ(level.meshes.size(), static_cast<size_t>(shape.meshes));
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

        ASSERT_EQ(level.moveables.size(), static_cast<size_t>(shape.moveables));
        for (const auto& moveable : level.moveables) {
            ASSERT_GE(moveable.numMeshes, 1);
            ASSERT_LE(moveable.numMeshes, shape.maxMoveableMeshes);
            ASSERT_LE(moveable.startingMesh + moveable.numMeshes, shape.meshes);
            // The links keep within the skeleton stack: no pop when empty,
            // no push beyond five.
            ASSERT_LE(moveable.meshTree + 4 * (moveable.numMeshes - 1), level.meshTrees.size());
            int depth = 0;
            for (int k = 0; k + 1 < moveable.numMeshes; ++k) {
                const std::uint32_t flags = level.meshTrees[moveable.meshTree + 4 * k];
                ASSERT_LE(flags, 2u);
                depth += flags == 2 ? 1 : flags == 1 ? -1 : 0;
                ASSERT_GE(depth, 0);
                ASSERT_LE(depth, 5);
            }
        }
        ASSERT_EQ(level.staticMeshes.size(), static_cast<size_t>(shape.staticMeshes));
        for (const auto& mesh : level.staticMeshes) ASSERT_LT(mesh.mesh, shape.meshes);

        ASSERT_EQ(level.rooms.size(), static_cast<size_t>(shape.rooms));
        for (const auto& room : level.rooms) {
            ASSERT_GE(room.vertices.count, static_cast<std::uint32_t>(shape.minRoomVertices));
            ASSERT_LE(room.vertices.count, static_cast<std::uint32_t>(shape.maxRoomVertices));
            ASSERT_EQ(room.vertices.bytes.size(), room.vertices.count * 12);
            ASSERT_EQ(room.rectangles.bytes.size(), room.rectangles.count * 10);
            ASSERT_EQ(room.triangles.bytes.size(), room.triangles.count * 8);
        }
    }
}

TEST(BenchLevelFileTest, SameSeedGivesTheSameFileAndAnotherSeedAnother) {
    const auto first = level_writer::BuildLevelFile(MakeBenchLevel(QuarterLevelShape()));
    EXPECT_EQ(first, level_writer::BuildLevelFile(MakeBenchLevel(QuarterLevelShape())));
    EXPECT_NE(first, level_writer::BuildLevelFile(MakeBenchLevel(QuarterLevelShape(), kBenchSeed + 1)));
}

// The quarter level goes through the whole open path without a problem:
// every chunk inflates, every moveable and static mesh finds its meshes
// and every page becomes a texture.
TEST(BenchLevelFileTest, QuarterLevelOpensWithoutProblems) {
    auto viewer = CreateBenchDevice();
    if (!viewer) GTEST_SKIP() << "no offscreen GL device here";
    const BenchLevelShape shape = QuarterLevelShape();
    const std::vector<std::uint8_t> bytes = level_writer::BuildLevelFile(MakeBenchLevel(shape));

    LoadedLevel opened;
    ProblemList problems;
    ASSERT_EQ(LoadLevelBytes(bytes, &opened.level, &problems), 1);
    EXPECT_TRUE(problems.empty()) << problems.Lines().front();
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
    const world::World world = world::DecodeWorld(opened.level, &worldProblems);
    EXPECT_TRUE(worldProblems.empty()) << worldProblems.Lines().front();
    ASSERT_EQ(world.rooms.size(), static_cast<size_t>(shape.rooms));
    std::set<std::uint16_t> pages;
    for (std::size_t r = 0; r < world.rooms.size(); ++r) {
        const trRoom& room = opened.level.rooms[r];
        EXPECT_EQ(world.rooms[r].faces.size(), static_cast<size_t>(room.numRectangles + room.numTriangles));
        for (const world::WorldFace& face : world.rooms[r].faces) pages.insert(world::TextureOf(world, face).page);
    }
    EXPECT_GE(pages.size(), static_cast<size_t>(shape.pages32 / 2)) << "faces on many pages";
    EXPECT_EQ(world.statics.size(), static_cast<size_t>(5 * shape.rooms));
    EXPECT_FALSE(world.items.empty());
    for (const world::ItemPlacement& item : world.items) EXPECT_NE(item.pose, world::kMarker) << "item " << item.item;

    // The moveables of the most meshes animate: two animations of 30 to
    // 120 keyframes, every keyframe read whole.
    std::size_t animated = 0;
    for (std::size_t m = 0; m < opened.level.moveables.size(); ++m) {
        if (opened.level.moveables[m].numMeshes != shape.maxMoveableMeshes) continue;
        const world::MoveableAnimations animations = world::DecodeAnimations(opened.level, m);
        ASSERT_GE(animations.clips.size(), 2u) << "moveable " << m;
        for (std::size_t c = 0; c < 2; ++c) {
            const world::AnimationClip& clip = animations.clips[c];
            EXPECT_GE(clip.keyframeCount, 30u);
            EXPECT_LE(clip.keyframeCount, 120u);
            EXPECT_EQ(clip.goodKeyframes, clip.keyframeCount);
        }
        ++animated;
    }
    EXPECT_GT(animated, 0u);

    // The inner squares hold lists, up to the floor data the shape gives,
    // each read whole, its rooms, items and cameras resolving.
    ProblemList hiddenProblems;
    const world::HiddenData hidden = world::DecodeHiddenData(opened.level, &hiddenProblems);
    for (const std::string_view kind : {world::problem::kFloorListPastEnd, world::problem::kFloorFunctionUnknown,
                                        world::problem::kFloorListsTooLong, world::problem::kOpeningRoomMissing,
                                        world::problem::kTriggerItemMissing, world::problem::kTriggerCameraMissing})
        EXPECT_EQ(hiddenProblems.Count(kind), 0u) << kind;
    std::size_t listed = 0, inner = 0;
    for (const world::RoomSquares& room : hidden.rooms) {
        for (const world::Square& square : room.squares) {
            inner += square.x > 0 && square.z > 0 && square.x + 1 < room.xCount && square.z + 1 < room.zCount;
            listed += square.entryCount > 0;
        }
    }
    // A list is at most eight words or so.
    EXPECT_GE(listed, std::min(inner, hidden.floorWords.size() / 8)) << "of " << inner;
    EXPECT_GT(hidden.triggers.size(), listed / 4);
}

}  // namespace
