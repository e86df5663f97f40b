// The sample level's rooms as the level view will show them: every face
// seen from inside its room, every static and item standing in its room.
#include <gtest/gtest.h>

#include <string>

#include "sample_level.h"
#include "world/colour15.h"
#include "world_level.h"

namespace {

// A closed box: points on a face of the box count as inside.
bool Inside(const world::Bounds& box, const world::Vec3& p) {
    return p.x >= box.min.x && p.x <= box.max.x && p.y >= box.min.y && p.y <= box.max.y && p.z >= box.min.z &&
           p.z <= box.max.z;
}

class SampleWorld : public ::testing::Test {
protected:
    // Decoded once for the whole suite. release() hands ownership to the raw pointer, which
    // TearDownTestSuite deletes.
    static void SetUpTestSuite() { decoded = world_level::Decode(BuildSampleLevel()).release(); }
    static void TearDownTestSuite() {
        delete decoded;
        decoded = nullptr;
    }
    static world_level::Decoded* decoded;
};
world_level::Decoded* SampleWorld::decoded = nullptr;

TEST_F(SampleWorld, DecodesWithoutProblems) {
    // front() is read only when the expectation fails, that is, only when problems is not empty.
    EXPECT_TRUE(decoded->problems.empty()) << decoded->problems.front();
    EXPECT_EQ(decoded->world.rooms.size(), static_cast<std::size_t>(sample_level::kRooms));
    EXPECT_EQ(decoded->world.pageCount, static_cast<std::uint32_t>(sample_level::kPages));
}

// Corners run clockwise seen from the front, so (c3 - c0) x (c1 - c0)
// points at the viewer: inside a box room, towards its middle.
TEST_F(SampleWorld, EverySingleSidedFaceIsSeenFromInsideItsRoom) {
    int doubleSided = 0, alphaTested = 0;
    for (std::size_t r = 0; r < decoded->world.rooms.size(); ++r) {
        const world::WorldRoom& room = decoded->world.rooms[r];
        // The centre of the room's bounds, which a face must point towards.
        const world::Vec3 middle{(room.bounds.min.x + room.bounds.max.x) / 2,
                                 (room.bounds.min.y + room.bounds.max.y) / 2,
                                 (room.bounds.min.z + room.bounds.max.z) / 2};
        for (std::size_t f = 0; f < room.faces.size(); ++f) {
            const world::WorldFace& face = room.faces[f];
            // Every face, double-sided or not, must resolve to a real texture page.
            EXPECT_NE(world::TextureOf(decoded->world, face).page, world::kNoPage);
            if (face.doubleSided) {
                ++doubleSided;
                alphaTested += world::TextureOf(decoded->world, face).blend == world::BlendMode::AlphaTest ? 1 : 0;
                continue;
            }
            const world::Vec3 c0 = room.vertices[face.corners[0]].position;
            const world::Vec3 front = world::Cross((room.vertices[face.corners[3]].position - c0),
                                                   (room.vertices[face.corners[1]].position - c0));
            EXPECT_GT(world::Dot(front, (middle - c0)), 0) << "room " << r << ", face " << f;
        }
    }
    EXPECT_GT(doubleSided, 0) << "the grille";
    EXPECT_EQ(alphaTested, doubleSided);
}

TEST_F(SampleWorld, RoomsAreLitUnevenly) {
    for (const world::WorldRoom& room : decoded->world.rooms) {
        float darkest = 1, brightest = 0;
        for (const world::RoomVertex& v : room.vertices) {
            const world::Rgb light = world::Colour15(v.colour);
            darkest = std::min(darkest, light.r + light.g + light.b);
            brightest = std::max(brightest, light.r + light.g + light.b);
        }
        // Each vertex's brightness is the sum of its three channels, and in every room the
        // brightest and darkest vertices must differ by more than 0.5.
        EXPECT_GT(brightest - darkest, 0.5f);
    }
}

TEST_F(SampleWorld, StaticsAndItemsStandInTheirRooms) {
    const world::World& world = decoded->world;
    for (const world::StaticPlacement& placed : world.statics) {
        // The placement's position is the translation column of its transform.
        const world::Vec3 at{placed.transform.m[0][3], placed.transform.m[1][3], placed.transform.m[2][3]};
        EXPECT_TRUE(Inside(world.rooms[placed.room].bounds, at)) << "static mesh " << placed.staticMesh;
    }
    ASSERT_FALSE(world.items.empty());
    for (const world::ItemPlacement& item : world.items) {
        EXPECT_TRUE(Inside(world.rooms[item.room].bounds, item.position)) << "item " << item.item;
        // Every item must be posed, not drawn as a marker.
        ASSERT_NE(item.pose, world::kMarker);
        // Every mesh of the posed moveable stays above the floor (y 0, down).
        for (const world::PosedMesh& posed : world.poses[static_cast<std::size_t>(item.pose)].meshes) {
            for (const world::Vec3& v : world.meshes[posed.mesh].vertices) {
                // World y grows downwards, so y at most 1 means at or above the floor, with 1 unit
                // allowed for rounding.
                EXPECT_LE(world::TransformPoint(item.transform * posed.transform, v).y, 1.0f) << "item " << item.item;
            }
        }
    }
}

}  // namespace
