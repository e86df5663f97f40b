// A whole level of many rooms, whose statics and items place meshes of
// thousands of faces, exported and read back: every glTF mesh holds
// exactly its own room's or mesh's corners, however the export gathered
// them (rooms a few at a time, each batch with the meshes it places, up
// to a bound of faces, the rest when asked for).
#include <gtest/gtest.h>
#include <tiny_gltf.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "bench_level.h"
#include "gltf_export/export_gltf.h"
#include "gltf_export/gltf_axes.h"
#include "level/load_level_bytes.h"
#include "level_records.h"
#include "level_writer.h"
#include "world/decode_world.h"

namespace {

// Eleven rooms (batches of four, and a shorter last), five statics and two
// items in each; meshes of 4,000 to 9,000 vertices, so that a batch's
// placed meshes run past the faces one batch gathers.
level_writer::Level ManyRoomsOfLargeMeshes() {
    // The shape spreads 16 meshes of 4,000 to 9,000 vertices over 6 moveables of up to 4 meshes
    // each and 6 static meshes. The page, miscellaneous and sample sizes are kept small, because
    // the test looks only at geometry.
    BenchLevelShape shape{};
    shape.meshes = 16;
    shape.minMeshVertices = 4000;
    shape.maxMeshVertices = 9000;
    shape.pages32 = 2;
    shape.pages16 = 2;
    shape.miscBytes = 1024;
    shape.moveables = 6;
    shape.maxMoveableMeshes = 4;
    shape.staticMeshes = 6;
    shape.rooms = 11;
    shape.minRoomVertices = 600;
    shape.maxRoomVertices = 1100;
    shape.objectTextures = 40;
    shape.sampleBytes = 1024;
    // The bench level comes with its own items. They are replaced below, so that every room places
    // items on a known pattern.
    level_writer::Level level = MakeBenchLevel(shape);
    std::vector<level_writer::Item> items;
    // Two items per room, 22 in all. Their types cycle through the moveables: room 4 gives
    // (2*4+0)%6 = 2 and (2*4+1)%6 = 3. So each of the six moveables is placed at least three
    // times, in rooms spread across every batch.
    for (std::int16_t room = 0; room < shape.rooms; ++room) {
        for (std::int16_t k = 0; k < 2; ++k) {
            level_writer::Item item;
            item.type = static_cast<std::int16_t>((2 * room + k) % shape.moveables);
            item.room = room;
            items.push_back(item);
        }
    }
    // Replaces the bench level's items outright, which is what the later asserts of 11 rooms and
    // 22 items depend on.
    level.items = level_writer::Items(items);
    return level;
}

// What one exported glTF mesh must hold, worked out from the world model: its vertex and index
// counts and its bounds in glTF axes.
struct Expected {
    std::size_t vertices = 0;  // distinct (vertex, page pixel) corners
    // Triangle indices: 3 for each triangle and 6 for each quad, which is drawn as two triangles.
    std::size_t indices = 0;
    // Per axis, the least and greatest corner position after conversion to glTF axes.
    std::array<float, 3> low{}, high{};
};

// Rooms and meshes store vertices differently, so pointOf maps a face's vertex index to a glTF
// point and both cases share this code. Corners are counted once per distinct (vertex, u, v). A
// vertex shared by two faces at the same page pixel counts once, and the same vertex at two pixels
// counts twice.
template <class PointOf>
Expected ExpectedOf(const world::World& world, const std::vector<world::WorldFace>& faces, PointOf&& pointOf) {
    Expected expected;
    std::set<std::tuple<int, int, int>> corners;
    // The bounds start far outside any level, so the first corner sets both the low and the high
    // on every axis.
    expected.low = {1e30f, 1e30f, 1e30f};
    expected.high = {-1e30f, -1e30f, -1e30f};
    for (const world::WorldFace& face : faces) {
        expected.indices += face.cornerCount == 4 ? 6 : 3;
        for (int k = 0; k < face.cornerCount; ++k) {
            // Each corner's page pixel comes from the face's texture, in the same order as the
            // corners.
            const world::PagePixel uv = world::TextureOf(world, face).uv[static_cast<std::size_t>(k)];
            corners.insert({face.corners[static_cast<std::size_t>(k)], uv.x, uv.y});
            const std::array<float, 3> point = pointOf(face.corners[static_cast<std::size_t>(k)]);
            for (std::size_t a = 0; a < 3; ++a) {
                expected.low[a] = std::min(expected.low[a], point[a]);
                expected.high[a] = std::max(expected.high[a], point[a]);
            }
        }
    }
    // The set's size is the number of distinct corners the export must write as vertices.
    expected.vertices = corners.size();
    return expected;
}

TEST(BatchedMeshes, EveryMeshOfAWholeLevelHoldsItsOwnersCorners) {
    trLevel level;
    // Builds the level file in memory and loads it the way a real file is loaded, so the export
    // sees what a reader would.
    ASSERT_TRUE(LoadLevelBytes(level_writer::BuildLevelFile(ManyRoomsOfLargeMeshes()), &level));
    const world::World world = world::DecodeWorld(level);
    // These checks confirm the level has the shape the test relies on: 11 rooms, and two items in
    // each.
    ASSERT_EQ(world.rooms.size(), 11u);
    ASSERT_EQ(world.items.size(), 22u);

    // The process id keeps concurrent runs from sharing a scratch folder.
    const std::filesystem::path folder =
        std::filesystem::path(testing::TempDir()) / ("gltf_batched_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "level.glb").string();
    ProblemList problems;
    std::string error, warning;
    const gltf_export::ExportResult exported =
        gltf_export::ExportGltf(level, world::LevelPart::WholeLevel(), path, {}, problems);
    ASSERT_EQ(exported.end, gltf_export::ExportResult::End::kWritten) << exported.error;
    tinygltf::TinyGLTF reader;
    tinygltf::Model model;
    ASSERT_TRUE(reader.LoadBinaryFromFile(&model, &error, &warning, path)) << error;
    // The model is already in memory, so the folder can go before any check fails.
    std::filesystem::remove_all(folder);

    // Every mesh placed by a static or by a posed item, each counted once however often it is
    // placed. Marker items have no pose and place nothing.
    std::set<std::uint32_t> placedMeshes;
    for (const world::StaticPlacement& placement : world.statics) placedMeshes.insert(placement.mesh);
    for (const world::ItemPlacement& item : world.items)
        if (item.pose != world::kMarker)
            for (const world::PosedMesh& posed : world.poses[static_cast<std::size_t>(item.pose)].meshes)
                placedMeshes.insert(posed.mesh);
    // The export writes one glTF mesh per room and one per distinct placed mesh, with no other
    // meshes.
    ASSERT_EQ(model.meshes.size(), world.rooms.size() + placedMeshes.size());

    // Each glTF mesh is matched to its owner by its name, either "room N" or "mesh N".
    for (const tinygltf::Mesh& mesh : model.meshes) {
        SCOPED_TRACE(mesh.name);
        Expected expected;
        std::size_t owner = 0;
        // sscanf returns 1 only when the name starts with "room " followed by a number, which then
        // becomes the owner's index.
        if (std::sscanf(mesh.name.c_str(), "room %zu", &owner) == 1) {
            ASSERT_LT(owner, world.rooms.size());
            const world::WorldRoom& room = world.rooms[owner];
            expected = ExpectedOf(world, room.faces,
                                  [&](std::uint16_t v) { return gltf_export::GltfPoint(room.vertices[v].position); });
        } else {
            // A mesh that is not a room must be named after a mesh index that some static or item
            // places.
            ASSERT_EQ(std::sscanf(mesh.name.c_str(), "mesh %zu", &owner), 1);
            ASSERT_EQ(placedMeshes.count(static_cast<std::uint32_t>(owner)), 1u);
            const world::WorldMesh& source = world.meshes[owner];
            expected = ExpectedOf(world, source.faces,
                                  [&](std::uint16_t v) { return gltf_export::GltfPoint(source.vertices[v]); });
        }
        // The vertex count and bounds are read from the first primitive's POSITION accessor alone,
        // while indices are summed over every primitive. A mesh split into several primitives
        // therefore passes only if the first primitive's positions hold all of its corners.
        ASSERT_FALSE(mesh.primitives.empty());
        const tinygltf::Accessor& positions =
            model.accessors.at(static_cast<std::size_t>(mesh.primitives[0].attributes.at("POSITION")));
        EXPECT_EQ(positions.count, expected.vertices);
        ASSERT_EQ(positions.minValues.size(), 3u);
        ASSERT_EQ(positions.maxValues.size(), 3u);
        for (std::size_t a = 0; a < 3; ++a) {
            // Compared exactly, not within a tolerance. The accessor's bounds must be the very
            // floats that GltfPoint gives for the extreme corners.
            EXPECT_EQ(positions.minValues[a], expected.low[a]) << "axis " << a;
            EXPECT_EQ(positions.maxValues[a], expected.high[a]) << "axis " << a;
        }
        std::size_t indices = 0;
        for (const tinygltf::Primitive& primitive : mesh.primitives)
            indices += model.accessors.at(static_cast<std::size_t>(primitive.indices)).count;
        EXPECT_EQ(indices, expected.indices);
    }
    // The level is what it is meant to be: the meshes that the first four
    // rooms place hold more faces than a batch gathers (65,536).
    std::set<std::uint32_t> firstRooms;
    // Rooms 0 to 3 make the first batch of four. This gathers the distinct meshes that batch's
    // statics and posed items place.
    for (const world::StaticPlacement& placement : world.statics)
        if (placement.room < 4) firstRooms.insert(placement.mesh);
    for (const world::ItemPlacement& item : world.items)
        if (item.room < 4 && item.pose != world::kMarker)
            for (const world::PosedMesh& posed : world.poses[static_cast<std::size_t>(item.pose)].meshes)
                firstRooms.insert(posed.mesh);
    std::size_t faces = 0;
    // Each distinct mesh's faces are counted once, even when several placements in these rooms use
    // it.
    for (const std::uint32_t mesh : firstRooms) faces += world.meshes[mesh].faces.size();
    // 1 << 16 is the 65,536 faces a batch gathers. If this fails, the level no longer exercises
    // the path where a batch's placed meshes overflow.
    EXPECT_GT(faces, std::size_t{1} << 16);
}

}  // namespace
