// Models exported from our writer's levels, read back with the glTF
// library: their nodes, meshes, names and bounds as the world model says.
#include <gtest/gtest.h>
#include <tiny_gltf.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>

#include "gltf_export/gltf_file.h"
#include "gltf_export/gltf_model.h"
#include "level/load_level_file.h"
#include "level_writer.h"
#include "sample_level.h"
#include "world/decode_world.h"

namespace {

using Matrix = std::array<double, 16>;  // column-major

Matrix Multiply(const Matrix& a, const Matrix& b) {
    Matrix out{};
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            for (int k = 0; k < 4; ++k) out[c * 4 + r] += a[k * 4 + r] * b[c * 4 + k];
    return out;
}

Matrix Local(const tinygltf::Node& node) {
    Matrix m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    if (node.rotation.size() == 4) {
        const double x = node.rotation[0], y = node.rotation[1], z = node.rotation[2], w = node.rotation[3];
        m = {1 - 2 * (y * y + z * z),
             2 * (x * y + z * w),
             2 * (x * z - y * w),
             0,
             2 * (x * y - z * w),
             1 - 2 * (x * x + z * z),
             2 * (y * z + x * w),
             0,
             2 * (x * z + y * w),
             2 * (y * z - x * w),
             1 - 2 * (x * x + y * y),
             0,
             0,
             0,
             0,
             1};
    }
    if (node.translation.size() == 3) {
        m[12] = node.translation[0];
        m[13] = node.translation[1];
        m[14] = node.translation[2];
    }
    return m;
}

struct Box {
    std::array<double, 3> low{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
                              std::numeric_limits<double>::max()};
    std::array<double, 3> high{-std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
                               -std::numeric_limits<double>::max()};
    void Add(const std::array<double, 3>& p) {
        for (int k = 0; k < 3; ++k) {
            low[k] = std::min(low[k], p[k]);
            high[k] = std::max(high[k], p[k]);
        }
    }
};

// The box of every mesh of the scene's nodes, placed, from the accessors' bounds.
void AddNodeBounds(const tinygltf::Model& model, int index, const Matrix& parent, Box& box, int& nodes) {
    ++nodes;
    const tinygltf::Node& node = model.nodes[static_cast<std::size_t>(index)];
    const Matrix world = Multiply(parent, Local(node));
    if (node.mesh >= 0) {
        for (const tinygltf::Primitive& primitive : model.meshes[static_cast<std::size_t>(node.mesh)].primitives) {
            const tinygltf::Accessor& positions =
                model.accessors[static_cast<std::size_t>(primitive.attributes.at("POSITION"))];
            for (int k = 0; k < 8; ++k) {
                const double p[3] = {(k & 1 ? positions.maxValues : positions.minValues)[0],
                                     (k & 2 ? positions.maxValues : positions.minValues)[1],
                                     (k & 4 ? positions.maxValues : positions.minValues)[2]};
                std::array<double, 3> placed{};
                for (int r = 0; r < 3; ++r)
                    placed[r] = world[r] * p[0] + world[4 + r] * p[1] + world[8 + r] * p[2] + world[12 + r];
                box.Add(placed);
            }
        }
    }
    for (int child : node.children) AddNodeBounds(model, child, world, box, nodes);
}

// The box the world model predicts: every face corner, placed, in metres
// with y up and z flipped.
Box PredictedBox(const world::World& world) {
    Box box;
    const auto add = [&](const world::Vec3& p) { box.Add({p.x / 1024.0, -p.y / 1024.0, -p.z / 1024.0}); };
    for (const world::WorldRoom& room : world.rooms)
        for (const world::WorldFace& face : room.faces)
            for (int k = 0; k < face.cornerCount; ++k) add(room.vertices[face.corners[k]].position);
    const auto placed = [&](const world::WorldMesh& mesh, const world::Affine& transform) {
        for (const world::WorldFace& face : mesh.faces)
            for (int k = 0; k < face.cornerCount; ++k)
                add(world::TransformPoint(transform, mesh.vertices[face.corners[k]]));
    };
    for (const world::StaticPlacement& s : world.statics) placed(world.meshes[s.mesh], s.transform);
    for (const world::ItemPlacement& item : world.items) {
        if (item.pose == world::kMarker) continue;
        for (const world::PosedMesh& posed : world.poses[static_cast<std::size_t>(item.pose)].meshes)
            placed(world.meshes[posed.mesh], item.transform * posed.transform);
    }
    return box;
}

// The Khronos validator, when the test command has installed it (the
// folder of its node_modules in TR4_GLTF_VALIDATOR), finds no error and
// no warning in the file.
void ExpectValid(const std::string& path) {
    const char* modules = std::getenv("TR4_GLTF_VALIDATOR");
    if (modules == nullptr || *modules == '\0') return;
    const std::string command = "NODE_PATH='" + std::string(modules) +
                                "' node '" TR4_SOURCE_DIR "/tests/gltf_export/validate_gltf.js' '" + path + "' 2>&1";
    FILE* run = popen(command.c_str(), "r");
    ASSERT_NE(run, nullptr);
    std::string report;
    char line[512];
    while (std::fgets(line, sizeof line, run) != nullptr) report += line;
    EXPECT_EQ(pclose(run), 0) << report;
}

class SampleExport : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const std::string path = testing::TempDir() + "gltf_sample_" + std::to_string(getpid()) + ".tr4";
        level_writer::WriteFile(path, level_writer::BuildLevelFile(BuildSampleLevel()));
        level = new trLevel();
        const int opened = LoadLevelFile(path.c_str(), level);
        std::remove(path.c_str());
        ASSERT_EQ(opened, 1);
    }
    static void TearDownTestSuite() {
        delete level;
        level = nullptr;
    }

    // Exports `part` to `name` in a scratch folder and reads it back.
    tinygltf::Model ExportAndRead(const gltf_export::ExportedPart& part, const std::string& name) {
        const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) /
                                             ("gltf_" + std::to_string(getpid()) + "_" + std::to_string(++runs_));
        std::filesystem::create_directories(folder);
        const std::string path = (folder / name).string();
        tinygltf::Model model;
        ProblemList problems;
        std::string error;
        EXPECT_TRUE(gltf_export::BuildGltfModel(
            *level, part, gltf_export::WritesSideFiles(path) ? gltf_export::SideFileStem(path) : "", &model, &problems,
            &error))
            << error;
        EXPECT_TRUE(gltf_export::WriteGltfFile(model, path, &error)) << error;
        tinygltf::TinyGLTF reader;
        tinygltf::Model read;
        std::string warning;
        const bool loaded = gltf_export::WritesSideFiles(path)
                                ? reader.LoadASCIIFromFile(&read, &error, &warning, path)
                                : reader.LoadBinaryFromFile(&read, &error, &warning, path);
        EXPECT_TRUE(loaded) << error;
        EXPECT_TRUE(warning.empty()) << warning;
        ExpectValid(path);
        std::filesystem::remove_all(folder);
        return read;
    }

    static trLevel* level;
    int runs_ = 0;
};
trLevel* SampleExport::level = nullptr;

TEST_F(SampleExport, TheLevelHasANodePerRoomStaticItemAndPartWithinTheWorldsBox) {
    const world::World world = world::DecodeWorld(*level);
    for (const char* name : {"level.glb", "level.gltf"}) {
        SCOPED_TRACE(name);
        const tinygltf::Model model = ExportAndRead({gltf_export::ExportedPart::Kind::Level, 0}, name);
        std::size_t parts = 0, alternates = 0;
        for (const world::ItemPlacement& item : world.items)
            parts += item.pose == world::kMarker ? 0 : world.poses[static_cast<std::size_t>(item.pose)].meshes.size();
        for (const world::WorldRoom& room : world.rooms) alternates += room.isAlternate ? 1 : 0;
        ASSERT_EQ(model.scenes.size(), alternates > 0 ? 2u : 1u);
        EXPECT_EQ(model.defaultScene, 0);
        EXPECT_EQ(model.nodes.size(), 1 + (alternates > 0 ? 1 : 0) + world.rooms.size() + world.statics.size() +
                                          world.items.size() + parts);
        EXPECT_EQ(model.extensionsUsed, std::vector<std::string>{"KHR_materials_unlit"});

        Box box;
        int reached = 0;
        const Matrix identity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        for (const tinygltf::Scene& scene : model.scenes)
            for (int root : scene.nodes) AddNodeBounds(model, root, identity, box, reached);
        EXPECT_EQ(static_cast<std::size_t>(reached), model.nodes.size()) << "every node in a scene";
        const Box predicted = PredictedBox(world);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(box.low[k], predicted.low[k], 1e-3) << "axis " << k;
            EXPECT_NEAR(box.high[k], predicted.high[k], 1e-3) << "axis " << k;
        }
        // Rooms are found again by their names and marks.
        const tinygltf::Node& room = model.nodes[static_cast<std::size_t>(
            model.nodes[static_cast<std::size_t>(model.scenes[0].nodes[0])].children.at(0))];
        EXPECT_EQ(room.name, "room 0");
        EXPECT_EQ(room.extras.Get("room").GetNumberAsInt(), 0);
    }
}

TEST_F(SampleExport, EveryObjectExportsAloneWithItsMeshes) {
    const std::size_t moveables = HeldCount(level->moveables, level->numMoveables);
    const std::size_t statics = HeldCount(level->staticMeshes, level->numStaticMeshes);
    for (std::size_t m = 0; m < moveables; ++m) {
        SCOPED_TRACE("moveable " + std::to_string(m));
        const tinygltf::Model model = ExportAndRead({gltf_export::ExportedPart::Kind::Moveable, m}, "moveable.glb");
        ASSERT_EQ(model.scenes.size(), 1u);
        const tinygltf::Node& root = model.nodes[static_cast<std::size_t>(model.scenes[0].nodes[0])];
        EXPECT_EQ(root.name, "moveable " + std::to_string(m));
        EXPECT_EQ(root.children.size(), level->moveables[m].numMeshes);
        EXPECT_EQ(root.extras.Get("objectId").GetNumberAsInt(), static_cast<int>(level->moveables[m].objectId));
    }
    for (std::size_t s = 0; s < statics; ++s) {
        SCOPED_TRACE("static mesh " + std::to_string(s));
        const tinygltf::Model model = ExportAndRead({gltf_export::ExportedPart::Kind::Static, s}, "static.gltf");
        ASSERT_EQ(model.nodes.size(), 1u);
        EXPECT_EQ(model.meshes.size(), 1u);
        EXPECT_EQ(model.nodes[0].mesh, 0);
    }
}

}  // namespace
