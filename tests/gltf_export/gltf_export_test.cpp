// Models exported from our writer's levels, read back with the glTF
// library: their nodes, hierarchy, meshes, animations, names and bounds as
// the world model says, and valid to the Khronos validator.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <tiny_gltf.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "gltf_export/export_gltf.h"
#include "gltf_export/gltf_file.h"
#include "gltf_export/gltf_model.h"
#include "gltf_validator.h"
#include "level/load_level_bytes.h"
#include "level_writer.h"
#include "sample_level.h"
#include "seed_corpus.h"
#include "world/animation_decoder.h"
#include "world/animation_pose.h"
#include "world/decode_world.h"
#include "world/lone_moveable.h"
#include "world/lone_static.h"
#include "world/page_pixels.h"
#include "world/page_set.h"

namespace {

using Matrix = std::array<double, 16>;  // column-major

// Column-major 4x4 product a*b: element (row r, column c) sits at c*4+r and sums a's row r times
// b's column c. The result applies b first, then a.
Matrix Multiply(const Matrix& a, const Matrix& b) {
    Matrix out{};
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            for (int k = 0; k < 4; ++k) out[c * 4 + r] += a[k * 4 + r] * b[c * 4 + k];
    return out;
}

// Builds a column-major matrix from glTF's translation and unit rotation quaternion, given in x,
// y, z, w order. An empty vector leaves that part as the identity. Example: a 90° turn about z has
// z = w = √½, giving m[0] = 1-2(½) = 0 and m[1] = 2(zw) = 1, so the x axis maps onto y.
Matrix FromTranslationRotation(const std::vector<double>& translation, const std::vector<double>& rotation) {
    Matrix m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    if (rotation.size() == 4) {
        const double x = rotation[0], y = rotation[1], z = rotation[2], w = rotation[3];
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
    // The translation fills the fourth column, m[12] to m[14], so it is added after the rotation.
    if (translation.size() == 3) {
        m[12] = translation[0];
        m[13] = translation[1];
        m[14] = translation[2];
    }
    return m;
}

// A node's local matrix. The node's scale and matrix fields are not read, so only translation and
// rotation count here.
Matrix Local(const tinygltf::Node& node) {
    return FromTranslationRotation(node.translation, node.rotation);
}

// The box starts inverted, so the first Add sets both low and high. A box that is never added to
// stays inverted.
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

// The box the world model predicts: every face corner, placed, in metres
// with y up and z flipped.
Box PredictedBox(const world::World& world) {
    Box box;
    // The same mapping as InGltf: file units divided by 1024, with y and z negated.
    const auto add = [&](const world::Vec3& p) { box.Add({p.x / 1024.0, -p.y / 1024.0, -p.z / 1024.0}); };
    for (const world::WorldRoom& room : world.rooms)
        for (const world::WorldFace& face : room.faces)
            for (int k = 0; k < face.cornerCount; ++k) add(room.vertices[face.corners[k]].position);
    // Places a mesh's face corners through a static's transform or an item's pose transform.
    const auto placed = [&](const world::WorldMesh& mesh, const world::Affine& transform) {
        for (const world::WorldFace& face : mesh.faces)
            for (int k = 0; k < face.cornerCount; ++k)
                add(world::TransformPoint(transform, mesh.vertices[face.corners[k]]));
    };
    for (const world::StaticPlacement& s : world.statics) placed(world.meshes[s.mesh], s.transform);
    for (const world::ItemPlacement& item : world.items) {
        // Marker items have no pose and add no geometry to the box.
        if (item.pose == world::kMarker) continue;
        for (const world::PosedMesh& posed : world.poses[static_cast<std::size_t>(item.pose)].meshes)
            placed(world.meshes[posed.mesh], item.transform * posed.transform);
    }
    return box;
}

// A point in file units and axes, in glTF's metres and axes.
std::array<double, 3> InGltf(const world::Vec3& p) {
    return {p.x / 1024.0, -p.y / 1024.0, -p.z / 1024.0};
}

// Applies the upper three rows of a column-major matrix to a point with w = 1, so the translation
// in m[12] to m[14] is added.
std::array<double, 3> Apply(const Matrix& m, const std::array<double, 3>& p) {
    std::array<double, 3> out{};
    for (int r = 0; r < 3; ++r)
        out[static_cast<std::size_t>(r)] = m[r] * p[0] + m[4 + r] * p[1] + m[8 + r] * p[2] + m[12 + r];
    return out;
}

// Each node's parent, -1 for a root.
std::vector<int> Parents(const tinygltf::Model& model) {
    // Nodes that no node lists as a child keep -1. If two nodes listed the same child, the later
    // one would win.
    std::vector<int> parents(model.nodes.size(), -1);
    for (std::size_t n = 0; n < model.nodes.size(); ++n)
        for (const int child : model.nodes[n].children) parents[static_cast<std::size_t>(child)] = static_cast<int>(n);
    return parents;
}

// What an accessor of floats holds, tightly packed.
std::vector<float> Floats(const tinygltf::Model& model, int index) {
    // Reads count × components floats starting at the view's offset plus the accessor's offset,
    // with no byte stride applied. Example: a VEC3 accessor with count 10 yields 30 floats.
    const tinygltf::Accessor& accessor = model.accessors.at(static_cast<std::size_t>(index));
    EXPECT_EQ(accessor.componentType, TINYGLTF_COMPONENT_TYPE_FLOAT);
    const tinygltf::BufferView& view = model.bufferViews.at(static_cast<std::size_t>(accessor.bufferView));
    const std::size_t count =
        accessor.count *
        static_cast<std::size_t>(tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(accessor.type)));
    std::vector<float> values(count);
    const std::vector<unsigned char>& bytes = model.buffers.at(static_cast<std::size_t>(view.buffer)).data;
    const std::size_t at = view.byteOffset + accessor.byteOffset;
    // When the data would run past the buffer, a failure is recorded and zeros are returned rather
    // than reading out of bounds.
    EXPECT_LE(at + count * sizeof(float), bytes.size());
    if (at + count * sizeof(float) <= bytes.size())
        std::memcpy(values.data(), bytes.data() + at, count * sizeof(float));
    return values;
}

// The box of every vertex of the scene's nodes, placed; `nodes` counts
// the nodes reached.
void AddNodeBounds(const tinygltf::Model& model, int index, const Matrix& parent, Box& box, int& nodes) {
    // Every visit is counted, so the caller can compare the total with the number of nodes.
    ++nodes;
    const tinygltf::Node& node = model.nodes[static_cast<std::size_t>(index)];
    // A node's world matrix is its parent's world matrix times its own local one, passed down to
    // its children.
    const Matrix world = Multiply(parent, Local(node));
    if (node.mesh >= 0) {
        for (const tinygltf::Primitive& primitive : model.meshes[static_cast<std::size_t>(node.mesh)].primitives) {
            const std::vector<float> positions = Floats(model, primitive.attributes.at("POSITION"));
            // Positions are xyz triples. Each one is placed by the node's world matrix before it
            // is added to the box.
            for (std::size_t v = 0; v + 2 < positions.size(); v += 3)
                box.Add(Apply(world, {positions[v], positions[v + 1], positions[v + 2]}));
        }
    }
    for (int child : node.children) AddNodeBounds(model, child, world, box, nodes);
}

// A channel's value at `time` as a glTF reader plays it: LINEAR, the
// rotations slerped.
std::vector<double> Sample(const tinygltf::Model& model, const tinygltf::Animation& animation,
                           const tinygltf::AnimationChannel& channel, double time) {
    const tinygltf::AnimationSampler& sampler = animation.samplers.at(static_cast<std::size_t>(channel.sampler));
    const std::vector<float> times = Floats(model, sampler.input);
    const std::vector<float> values = Floats(model, sampler.output);
    const std::size_t width = channel.target_path == "rotation" ? 4 : 3;
    EXPECT_EQ(values.size(), times.size() * width);
    std::size_t k = 0;
    while (k + 1 < times.size() && times[k + 1] <= time) ++k;
    // Past the last key, next equals k, the span is 0 and f is 0, so the last value holds. Before
    // the first key, k is 0 and f is clamped to 0, so the first value holds.
    const std::size_t next = k + 1 < times.size() ? k + 1 : k;
    const double span = times[next] - times[k];
    const double f = span > 0 ? std::clamp((time - times[k]) / span, 0.0, 1.0) : 0.0;
    std::vector<double> a(values.begin() + static_cast<long>(k * width),
                          values.begin() + static_cast<long>((k + 1) * width));
    std::vector<double> b(values.begin() + static_cast<long>(next * width),
                          values.begin() + static_cast<long>((next + 1) * width));
    std::vector<double> out(width);
    if (width == 3) {
        for (std::size_t i = 0; i < 3; ++i) out[i] = a[i] + (b[i] - a[i]) * f;
        return out;
    }
    double dot = 0;
    for (std::size_t i = 0; i < 4; ++i) dot += a[i] * b[i];
    // Neighbouring quaternions must share a hemisphere, otherwise the interpolation between them
    // takes the long way round.
    EXPECT_GE(dot, 0.0) << "keys on opposite sides: a reader may turn the long way";
    // The dot product is clamped so that rounding just past ±1 cannot leave acos's domain.
    const double angle = std::acos(std::clamp(dot, -1.0, 1.0));
    // At a near-zero angle, sin(angle) is too small to divide by, so plain linear weights are used
    // instead.
    const double wa = angle > 1e-6 ? std::sin((1 - f) * angle) / std::sin(angle) : 1 - f;
    const double wb = angle > 1e-6 ? std::sin(f * angle) / std::sin(angle) : f;
    for (std::size_t i = 0; i < 4; ++i) out[i] = wa * a[i] + wb * b[i];
    return out;
}

// Every node's matrix in the scene at `time` of `animation` (none: at rest).
std::vector<Matrix> SceneMatrices(const tinygltf::Model& model, const tinygltf::Animation* animation, double time) {
    // Starts from each node's rest translation and rotation. A channel then overwrites its target
    // node's value.
    std::vector<std::vector<double>> translations, rotations;
    for (const tinygltf::Node& node : model.nodes) {
        translations.push_back(node.translation);
        rotations.push_back(node.rotation);
    }
    if (animation != nullptr) {
        for (const tinygltf::AnimationChannel& channel : animation->channels) {
            auto& target =
                (channel.target_path == "rotation" ? rotations
                                                   : translations)[static_cast<std::size_t>(channel.target_node)];
            target = Sample(model, *animation, channel, time);
        }
    }
    const std::vector<int> parents = Parents(model);
    std::vector<Matrix> matrices(model.nodes.size());
    // Each node's world matrix is rebuilt by walking up through its parents, using the animated
    // local values.
    std::function<Matrix(std::size_t)> world = [&](std::size_t n) {
        const Matrix local = FromTranslationRotation(translations[n], rotations[n]);
        return parents[n] < 0 ? local : Multiply(world(static_cast<std::size_t>(parents[n])), local);
    };
    for (std::size_t n = 0; n < model.nodes.size(); ++n) matrices[n] = world(n);
    return matrices;
}

// The nodes of a moveable's parts, by the part each is marked with.
std::vector<int> PartNodes(const tinygltf::Model& model, std::size_t parts) {
    // Parts no node is marked with stay -1. Nodes with no integer "part", or with a part out of
    // range, are ignored.
    std::vector<int> nodes(parts, -1);
    for (std::size_t n = 0; n < model.nodes.size(); ++n) {
        const tinygltf::Value& part = model.nodes[n].extras.Get("part");
        if (part.IsInt() && static_cast<std::size_t>(part.GetNumberAsInt()) < parts)
            nodes[static_cast<std::size_t>(part.GetNumberAsInt())] = static_cast<int>(n);
    }
    return nodes;
}

// Each part's node places the corners of a cube about it where the pose's
// matrix places them.
void ExpectPose(const std::vector<Matrix>& matrices, const std::vector<int>& partNodes,
                const std::vector<world::Affine>& pose, const std::string& where) {
    // A different number of parts than the pose has fails at once, before any matrices are
    // compared.
    ASSERT_EQ(partNodes.size(), pose.size()) << where;
    for (std::size_t part = 0; part < pose.size(); ++part) {
        // Four probes: the part's origin and 512 units along each axis. Together they check a
        // part's rotation as well as its position.
        for (const world::Vec3& probe :
             {world::Vec3{0, 0, 0}, world::Vec3{512, 0, 0}, world::Vec3{0, 512, 0}, world::Vec3{0, 0, 512}}) {
            // The expected point is placed by the pose in file units and then converted to glTF.
            // The exported point is converted first and then placed by the node's matrix. The two
            // agree only when the node matrices carry the pose through the axis change.
            const std::array<double, 3> expected = InGltf(world::TransformPoint(pose[part], probe));
            const std::array<double, 3> exported =
                Apply(matrices[static_cast<std::size_t>(partNodes[part])], InGltf(probe));
            for (std::size_t k = 0; k < 3; ++k)
                ASSERT_NEAR(exported[k], expected[k], 2e-3) << where << ", part " << part << ", axis " << k;
        }
    }
}

// name labels the scratch folder and the test instance. bytes builds the level file only when an
// instance's SetUp calls it.
struct TestLevel {
    const char* name;
    std::function<std::vector<std::uint8_t>()> bytes;
};

// Builds the whole seed corpus on each call and takes the named seed. An unknown name adds a
// failure and returns no bytes.
std::vector<std::uint8_t> Seed(const std::string& name) {
    for (auto& seed : seed_corpus::MakeSeeds())
        if (seed.name == name) return std::move(seed.bytes);
    ADD_FAILURE() << "no seed " << name;
    return {};
}

// The sample level and the writer's well-formed levels: rooms with
// alternates, statics, items, animated moveables.
const TestLevel kLevels[] = {
    {"sample", [] { return level_writer::BuildLevelFile(BuildSampleLevel()); }},
    {"world", [] { return Seed("world.tr4"); }},
    {"animated", [] { return Seed("animated.tr4"); }},
    {"objects", [] { return Seed("objects.tr4"); }},
    {"full-pages", [] { return Seed("full-pages.tr4"); }},
};

// Each instance loads one written level and exports it into a scratch folder of its own.
class LevelExport : public ::testing::TestWithParam<TestLevel> {
protected:
    void SetUp() override {
        // The folder is named from the process id and the level's name, so instances never share
        // files.
        ASSERT_TRUE(LoadLevelBytes(GetParam().bytes(), &level));
        folder =
            std::filesystem::path(testing::TempDir()) / ("gltf_" + std::to_string(getpid()) + "_" + GetParam().name);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        // Every file exported during the test is validated before the folder is removed. Reversing
        // these two lines would validate files that no longer exist.
        ExpectValid(written);
        std::filesystem::remove_all(folder);
    }

    // Exports `part` to `name` in the scratch folder and reads it back; the
    // file is validated when the test ends.
    tinygltf::Model ExportAndRead(const world::LevelPart& part, const std::string& name,
                                  const world::ObjectTypeNames* names = nullptr) {
        // Failures here are non-fatal, so the test goes on to check whatever model was read.
        const std::string path = (folder / name).string();
        ProblemList problems;
        std::string error;
        gltf_export::ExportOptions options;
        options.names = names;
        const gltf_export::ExportResult exported = gltf_export::ExportGltf(level, part, path, options, problems);
        EXPECT_EQ(exported.end, gltf_export::ExportResult::End::kWritten) << exported.error;
        tinygltf::TinyGLTF reader;
        tinygltf::Model read;
        std::string warning;
        // The reader is chosen by what the export writes: JSON text with side files, or a single
        // binary file.
        const bool loaded = gltf_export::WritesSideFiles(path)
                                ? reader.LoadASCIIFromFile(&read, &error, &warning, path)
                                : reader.LoadBinaryFromFile(&read, &error, &warning, path);
        EXPECT_TRUE(loaded) << error;
        // Any reader warning counts as a failure.
        EXPECT_TRUE(warning.empty()) << warning;
        written.push_back(path);
        return read;
    }

    trLevel level;
    std::filesystem::path folder;
    std::vector<std::string> written;
};

TEST_P(LevelExport, TheLevelHasANodePerRoomStaticItemAndPartWithinTheWorldsBox) {
    const world::World world = world::DecodeWorld(level);
    for (const char* name : {"level.glb", "level.gltf"}) {
        SCOPED_TRACE(name);
        const tinygltf::Model model = ExportAndRead(world::LevelPart::WholeLevel(), name);
        // Only posed items have part nodes. A marker item adds just its own node.
        std::size_t parts = 0, alternates = 0;
        for (const world::ItemPlacement& item : world.items)
            parts += item.pose == world::kMarker ? 0 : world.poses[static_cast<std::size_t>(item.pose)].parts.size();
        for (const world::WorldRoom& room : world.rooms) alternates += room.isAlternate ? 1 : 0;
        // A second scene is made only when the level has alternate rooms, and the first scene is
        // the default.
        ASSERT_EQ(model.scenes.size(), alternates > 0 ? 2u : 1u);
        EXPECT_EQ(model.defaultScene, 0);
        // One node more than the rooms, statics, items and parts, and one more again when
        // alternate rooms exist.
        EXPECT_EQ(model.nodes.size(), 1 + (alternates > 0 ? 1 : 0) + world.rooms.size() + world.statics.size() +
                                          world.items.size() + parts);
        // When the model has materials, they use the unlit extension and no other extension is
        // declared.
        if (!model.materials.empty()) {
            EXPECT_EQ(model.extensionsUsed, std::vector<std::string>{"KHR_materials_unlit"});
        }
        // Every page the export holds reads back as the page's own pixels.
        const world::PageSet pages = world::ChoosePages(level, world.pageCount, false);
        for (const tinygltf::Image& image : model.images) {
            const int page = image.extras.Get("page").GetNumberAsInt();
            SCOPED_TRACE("page " + std::to_string(page));
            ASSERT_EQ(image.width, world::kPageSide);
            ASSERT_EQ(image.height, world::kPageSide);
            ASSERT_EQ(image.component, 4);
            ASSERT_EQ(image.bits, 8);
            // Each page pixel is an ARGB word, unpacked to RGBA bytes. Example: 0x80FF0000 becomes
            // (255, 0, 0, 128).
            const std::vector<std::uint32_t> pixels = world::PagePixels(pages, static_cast<std::uint32_t>(page));
            ASSERT_EQ(image.image.size(), 4 * pixels.size());
            std::size_t differing = 0;
            for (std::size_t i = 0; i < pixels.size(); ++i) {
                const std::uint32_t argb = pixels[i];
                const std::array<unsigned, 4> rgba{(argb >> 16) & 0xFFu, (argb >> 8) & 0xFFu, argb & 0xFFu, argb >> 24};
                for (std::size_t c = 0; c < 4; ++c) differing += image.image[4 * i + c] != rgba[c] ? 1 : 0;
            }
            EXPECT_EQ(differing, 0u);
        }

        Box box;
        int reached = 0;
        const Matrix identity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        // Walks every scene from its roots. reached counts visits across all scenes, so equality
        // with the node count means every node is reached.
        for (const tinygltf::Scene& scene : model.scenes)
            for (int root : scene.nodes) AddNodeBounds(model, root, identity, box, reached);
        EXPECT_EQ(static_cast<std::size_t>(reached), model.nodes.size()) << "every node in a scene";
        const Box predicted = PredictedBox(world);
        for (int k = 0; k < 3; ++k) {
            // The tolerance is 1e-3 metres, about one file unit.
            EXPECT_NEAR(box.low[k], predicted.low[k], 1e-3) << "axis " << k;
            EXPECT_NEAR(box.high[k], predicted.high[k], 1e-3) << "axis " << k;
        }
        // Rooms are found again by their names and marks.
        for (std::size_t r = 0; r < world.rooms.size(); ++r) {
            const auto named = std::find_if(model.nodes.begin(), model.nodes.end(), [&](const tinygltf::Node& node) {
                return node.name == "room " + std::to_string(r);
            });
            ASSERT_NE(named, model.nodes.end()) << "room " << r;
            EXPECT_EQ(named->extras.Get("room").GetNumberAsInt(), static_cast<int>(r));
        }
        // Every item, found by its name, stands with its moveable's parts
        // hung as the mesh tree says, in its resting pose.
        const std::vector<Matrix> matrices = SceneMatrices(model, nullptr, 0);
        const std::vector<int> parents = Parents(model);
        for (const world::ItemPlacement& item : world.items) {
            SCOPED_TRACE("item " + std::to_string(item.item));
            std::size_t node = 0;
            while (node < model.nodes.size() && model.nodes[node].name != "item " + std::to_string(item.item)) ++node;
            ASSERT_LT(node, model.nodes.size());
            EXPECT_EQ(model.nodes[node].extras.Get("item").GetNumberAsInt(), static_cast<int>(item.item));
            EXPECT_EQ(model.nodes[node].extras.Get("objectId").GetNumberAsInt(), item.type);
            // A marker item has no parts, so its node must have no children.
            if (item.pose == world::kMarker) {
                EXPECT_TRUE(model.nodes[node].children.empty());
                continue;
            }
            const world::MoveablePose& pose = world.poses[static_cast<std::size_t>(item.pose)];
            // The parts in the order they were made follow the item's node.
            std::vector<int> partNodes(pose.parts.size());
            std::vector<world::Affine> placed(pose.parts.size());
            for (std::size_t part = 0; part < pose.parts.size(); ++part) {
                // The parts are expected to follow the item's node directly, in pose order: part p
                // is node item+1+p.
                partNodes[part] = static_cast<int>(node + 1 + part);
                const tinygltf::Node& partNode = model.nodes[node + 1 + part];
                EXPECT_EQ(partNode.extras.Get("part").GetNumberAsInt(), static_cast<int>(part));
                // Root parts hang from the item's node, and every other part hangs from its parent
                // part's node. Example: with the item at node 10, a part whose parent is part 2
                // hangs from node 13.
                const int expectedParent =
                    pose.parents[part] < 0 ? static_cast<int>(node) : static_cast<int>(node + 1) + pose.parents[part];
                EXPECT_EQ(parents[node + 1 + part], expectedParent) << "part " << part;
                // Where each part should stand: its rest transform, then the item's transform.
                placed[part] = item.transform * pose.parts[part];
            }
            ExpectPose(matrices, partNodes, placed, "at rest");
        }
    }
}

TEST_P(LevelExport, EveryMoveableExportsWithItsTreeMeshesAndAnimations) {
    // Every moveable the level holds is exported alone, one file each.
    const std::size_t moveables = HeldCount(level.moveables, level.numMoveables);
    for (std::size_t m = 0; m < moveables; ++m) {
        SCOPED_TRACE("moveable " + std::to_string(m));
        const world::MoveableAnimations animations = world::DecodeAnimations(level, m);
        const world::World world = world::DecodeLoneMoveable(level, m);
        const tinygltf::Model model =
            ExportAndRead(world::LevelPart::LoneMoveable(m), "moveable_" + std::to_string(m) + ".glb");
        ASSERT_EQ(model.scenes.size(), 1u);
        const tinygltf::Node& root = model.nodes[static_cast<std::size_t>(model.scenes[0].nodes[0])];
        EXPECT_EQ(root.name, "moveable " + std::to_string(m));
        EXPECT_EQ(root.extras.Get("objectId").GetNumberAsInt(), static_cast<int>(level.moveables[m].objectId));
        // A moveable that decodes to no item exports as a single root node, with no animations.
        if (world.items.empty()) {
            EXPECT_EQ(model.nodes.size(), 1u);
            EXPECT_TRUE(model.animations.empty());
            continue;
        }

        // A node per mesh, hung as the tree walk says.
        const std::size_t parts = animations.meshCount;
        ASSERT_EQ(model.nodes.size(), 1 + parts);
        std::vector<std::int32_t> treeParents;
        // Called with empty inputs only to get the tree's parent of each part. Parts with a
        // negative parent are roots.
        world::PoseMeshes({}, {}, animations.links, parts, nullptr, &treeParents);
        const std::vector<int> partNodes = PartNodes(model, parts);
        const std::vector<int> parents = Parents(model);
        std::set<std::uint32_t> meshesWithFaces;
        // Only meshes with faces get a glTF mesh, and each distinct mesh gets one however many
        // parts use it.
        for (const world::PosedMesh& posed : world.poses[0].meshes)
            if (!world.meshes[posed.mesh].faces.empty()) meshesWithFaces.insert(posed.mesh);
        EXPECT_EQ(model.meshes.size(), meshesWithFaces.size());
        for (std::size_t part = 0; part < parts; ++part) {
            ASSERT_GE(partNodes[part], 0) << "part " << part;
            // A root part hangs from the scene's root node, and any other part from its tree
            // parent's node.
            const int parent = treeParents[part] < 0 ? model.scenes[0].nodes[0]
                                                     : partNodes[static_cast<std::size_t>(treeParents[part])];
            EXPECT_EQ(parents[static_cast<std::size_t>(partNodes[part])], parent) << "part " << part;
        }

        // At rest the parts stand in the resting keyframe.
        world::PoseScratch scratch;
        std::vector<world::Affine> pose;
        // Keyframe 0 is taken as the rest pose the nodes' own placements must show.
        world::PoseKeyframe(animations, 0, scratch, pose);
        ExpectPose(SceneMatrices(model, nullptr, 0), partNodes, pose, "at rest");

        // Every clip, keyed at its keyframes, plays as the viewer plays it:
        // at each key and halfway between keys.
        ASSERT_EQ(model.animations.size(), animations.clips.size());
        for (std::size_t c = 0; c < animations.clips.size(); ++c) {
            const world::AnimationClip& clip = animations.clips[c];
            const tinygltf::Animation& animation = model.animations[c];
            SCOPED_TRACE(animation.name);
            // Example: a clip with index 3 and state 12 is named "3 state 12".
            EXPECT_EQ(animation.name, std::to_string(clip.index) + " state " + std::to_string(clip.state));
            EXPECT_EQ(animation.extras.Get("animation").GetNumberAsInt(), static_cast<int>(clip.index));
            EXPECT_EQ(animation.extras.Get("state").GetNumberAsInt(), clip.state);
            // One more channel than there are parts.
            EXPECT_EQ(animation.channels.size(), parts + 1);
            const std::vector<float> times =
                Floats(model, animation.samplers.at(static_cast<std::size_t>(animation.channels.at(0).sampler)).input);
            ASSERT_FALSE(times.empty());
            EXPECT_EQ(times.front(), 0.0f);
            // Times are in seconds at 30 ticks a second. Example: a last tick of 60 ends the keys
            // at 2.0 s.
            EXPECT_EQ(times.back(), static_cast<float>(clip.LastTick() / 30.0));
            for (std::size_t k = 1; k < times.size(); ++k) EXPECT_LT(times[k - 1], times[k]);
            // Each good keyframe up to the clip's last tick must have a key at exactly its time.
            // Example: with a frame rate of 5, keyframe 3 is tick 15, or 0.5 s.
            for (std::uint32_t k = 0; k < clip.goodKeyframes && k * clip.frameRate <= clip.LastTick(); ++k) {
                const float keyframeTime = static_cast<float>(k * clip.frameRate / 30.0);
                EXPECT_NE(std::find(times.begin(), times.end(), keyframeTime), times.end()) << "keyframe " << k;
            }
            for (std::size_t k = 0; k < times.size(); ++k) {
                const double next = k + 1 < times.size() ? times[k + 1] : times[k];
                // Checks each key and the midpoint to the next key. At the last key, the midpoint
                // is the key itself.
                for (const double time : {double{times[k]}, (times[k] + next) / 2}) {
                    // Seconds are turned back into ticks for the world model's own pose at that
                    // moment.
                    world::PoseAtTick(animations, c, static_cast<float>(time * 30.0), scratch, pose);
                    ExpectPose(SceneMatrices(model, &animation, time), partNodes, pose,
                               "tick " + std::to_string(time * 30.0));
                }
            }
        }
    }
}

// Items' and moveables' nodes carry their types' names from the table
// given: in the node's name beside the type's number, and as "typeName" in
// the extras, null for a type the table does not name.
TEST_P(LevelExport, ItemsAndMoveablesCarryTheirTypesNames) {
    const world::World world = world::DecodeWorld(level);
    if (world.items.empty()) GTEST_SKIP() << "the level places no item";
    // Only the first item's type is named, so items of other types show how an unnamed type is
    // written.
    const std::int16_t named = world.items.front().type;
    world::ObjectTypeNames names;
    names.Set(static_cast<std::uint32_t>(named), "FIRST_SLOT");
    const tinygltf::Model model = ExportAndRead(world::LevelPart::WholeLevel(), "named.glb", &names);
    for (const world::ItemPlacement& item : world.items) {
        SCOPED_TRACE("item " + std::to_string(item.item));
        const bool hasName = item.type == named;
        // Example: item 2 of type 8 is expected as "item 2 (8 FIRST_SLOT)". Unnamed items are just
        // "item 2".
        const std::string nodeName = "item " + std::to_string(item.item) +
                                     (hasName ? " (" + std::to_string(named) + " FIRST_SLOT)" : std::string());
        const auto node = std::find_if(model.nodes.begin(), model.nodes.end(),
                                       [&](const tinygltf::Node& n) { return n.name == nodeName; });
        ASSERT_NE(node, model.nodes.end()) << nodeName;
        const tinygltf::Value& typeName = node->extras.Get("typeName");
        if (hasName) {
            EXPECT_EQ(typeName.Get<std::string>(), "FIRST_SLOT");
        } else {
            // The reader drops a null member: no name is read back either way.
            EXPECT_EQ(typeName.Type(), tinygltf::NULL_TYPE);
        }
    }
    const std::size_t moveables = HeldCount(level.moveables, level.numMoveables);
    for (std::size_t m = 0; m < moveables; ++m) {
        // Only moveables of the named type are exported alone, and each overwrites the same file.
        // Every export is still recorded for validation.
        if (level.moveables[m].objectId != static_cast<std::uint32_t>(named)) continue;
        const tinygltf::Model alone = ExportAndRead(world::LevelPart::LoneMoveable(m), "named_moveable.glb", &names);
        const tinygltf::Node& root = alone.nodes[static_cast<std::size_t>(alone.scenes[0].nodes[0])];
        EXPECT_EQ(root.name, "moveable " + std::to_string(m) + " (" + std::to_string(named) + " FIRST_SLOT)");
        EXPECT_EQ(root.extras.Get("typeName").Get<std::string>(), "FIRST_SLOT");
    }
}

TEST_P(LevelExport, EveryStaticMeshExportsAlone) {
    const std::size_t statics = HeldCount(level.staticMeshes, level.numStaticMeshes);
    for (std::size_t s = 0; s < statics; ++s) {
        SCOPED_TRACE("static mesh " + std::to_string(s));
        const tinygltf::Model model =
            ExportAndRead(world::LevelPart::LoneStatic(s), "static_" + std::to_string(s) + ".gltf");
        const world::World world = world::DecodeLoneStatic(level, s);
        // A static with no placement, or whose mesh has no faces, must export a node with no mesh.
        const bool hasFaces = !world.statics.empty() && !world.meshes[world.statics[0].mesh].faces.empty();
        ASSERT_EQ(model.nodes.size(), 1u);
        // Exactly one node, marked with the static mesh's index. It refers to mesh 0 only when
        // there is geometry.
        EXPECT_EQ(model.nodes[0].extras.Get("staticMesh").GetNumberAsInt(), static_cast<int>(s));
        EXPECT_EQ(model.meshes.size(), hasFaces ? 1u : 0u);
        EXPECT_EQ(model.nodes[0].mesh, hasFaces ? 0 : -1);
    }
}

// A .glb's JSON (parsed) and its binary chunk.
struct GlbParts {
    nlohmann::json json;
    std::string bin;
};

// Splits a .glb by the binary glTF layout. A 12-byte header holds the total length at offset 8.
// The JSON chunk's length is at 12 and its data starts at 20. The binary chunk's header sits at 20
// plus the JSON length, and its data starts 8 bytes later.
GlbParts ReadGlb(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    GlbParts parts;
    const auto word = [&](std::size_t at) {
        std::uint32_t value = 0;
        // A word past the end of the file reads as 0, which makes the length checks below fail
        // instead of reading out of bounds.
        if (at + 4 <= bytes.size()) std::memcpy(&value, bytes.data() + at, 4);
        return value;
    };
    const std::size_t jsonSize = word(12);
    EXPECT_EQ(word(8), bytes.size()) << path;
    EXPECT_LE(20 + jsonSize, bytes.size()) << path;
    // If the JSON chunk runs past the end of the file, empty parts are returned instead of parsing
    // beyond it.
    if (20 + jsonSize > bytes.size()) return parts;
    parts.json = nlohmann::json::parse(bytes.substr(20, jsonSize));
    // The binary chunk may be absent. When present, its stated length must cover exactly the rest
    // of the file.
    if (28 + jsonSize <= bytes.size()) {
        EXPECT_EQ(word(20 + jsonSize), bytes.size() - 28 - jsonSize) << path;
        parts.bin = bytes.substr(28 + jsonSize);
    }
    return parts;
}

// The buffer reaches a .glb by having the head put before it where the
// file system can, and by a copy from a file of its own otherwise; a
// .gltf's .bin is the buffer itself, and its nodes are joined into a
// pretty-printed document. Every way gives the same model.
TEST_P(LevelExport, TheModelIsTheSameWhicheverWayItsBufferReachesTheFile) {
    const world::LevelPart whole{};
    ProblemList problems;
    std::string error;
    const std::filesystem::path placed = folder / "placed.glb", copied = folder / "copied.glb",
                                side = folder / "side.gltf";
    // The placed .glb and the .gltf with side files go through the full export.
    for (const std::filesystem::path& path : {placed, side}) {
        const gltf_export::ExportResult exported = gltf_export::ExportGltf(level, whole, path.string(), {}, problems);
        ASSERT_EQ(exported.end, gltf_export::ExportResult::End::kWritten) << exported.error;
    }
    {
        // The copied .glb is made step by step: the buffer is spooled into the folder, the model
        // is built over the spool, and the file is written. Commit must succeed before the file is
        // read.
        gltf_export::BinarySpool spool;
        ASSERT_TRUE(spool.Open(folder.string(), &error)) << error;
        gltf_export::BuiltModel model;
        ASSERT_TRUE(gltf_export::BuildGltfModel(level, whole, "", spool, &model, problems, &error)) << error;
        file_output::OutputFiles files;
        ASSERT_TRUE(gltf_export::WriteGltfFile(model, spool, copied.string(), files, &error)) << error;
        ASSERT_TRUE(files.Commit(&error)) << error;
    }
    // All three files are validated when the test ends.
    written = {placed.string(), copied.string(), side.string()};

    const GlbParts fromPlaced = ReadGlb(placed), fromCopied = ReadGlb(copied);
    // The .glb files must be identical in both JSON and binary, however the buffer reached them.
    EXPECT_EQ(fromPlaced.json, fromCopied.json);
    EXPECT_TRUE(fromPlaced.bin == fromCopied.bin);
    EXPECT_FALSE(fromPlaced.json.at("nodes").empty());
    std::ifstream sideIn(side);
    const nlohmann::json sideJson = nlohmann::json::parse(sideIn);
    // The .gltf's nodes must match the .glb's, whatever its text formatting.
    EXPECT_EQ(sideJson.at("nodes"), fromPlaced.json.at("nodes"));
    // A model without geometry has no buffer, and no .bin.
    ASSERT_EQ(sideJson.contains("buffers"), !fromPlaced.bin.empty());
    ASSERT_EQ(std::filesystem::exists(folder / "side.bin"), !fromPlaced.bin.empty());
    if (fromPlaced.bin.empty()) return;
    // The buffer refers to its side file by bare name, relative to the .gltf, and the file's size
    // must equal the stated byteLength.
    EXPECT_EQ(sideJson.at("buffers").at(0).at("uri"), "side.bin");
    EXPECT_EQ(std::filesystem::file_size(folder / "side.bin"), sideJson.at("buffers").at(0).at("byteLength"));
}

// A level's world decoded already (as a level document holds it) is made
// into the model as it stands, not decoded again: the same world gives
// the same file, and a world without its items a model without them.
TEST_P(LevelExport, AWorldDecodedAlreadyIsExportedAsItStands) {
    const world::World world = world::DecodeWorld(level);
    // A copy of the world, with only the items removed.
    world::World noItems = world;
    noItems.items.clear();
    const world::LevelPart whole{};
    ProblemList problems;
    const std::filesystem::path decodedHere = folder / "decoded.glb", given = folder / "given.glb",
                                withoutItems = folder / "without.glb";
    const struct {
        std::filesystem::path path;
        const world::World* decoded;
    } exports[] = {{decodedHere, nullptr}, {given, &world}, {withoutItems, &noItems}};
    for (const auto& e : exports) {
        gltf_export::ExportOptions options;
        options.decoded = e.decoded;
        const gltf_export::ExportResult exported =
            gltf_export::ExportGltf(level, whole, e.path.string(), options, problems);
        ASSERT_EQ(exported.end, gltf_export::ExportResult::End::kWritten) << exported.error;
    }
    written = {decodedHere.string(), given.string(), withoutItems.string()};
    const GlbParts fromLevel = ReadGlb(decodedHere), fromWorld = ReadGlb(given), fromNoItems = ReadGlb(withoutItems);
    EXPECT_EQ(fromLevel.json, fromWorld.json);
    EXPECT_TRUE(fromLevel.bin == fromWorld.bin);
    // The nodes an item brings: its own node, plus one per part when it is posed.
    std::size_t itemNodes = world.items.size();
    for (const world::ItemPlacement& item : world.items)
        itemNodes += item.pose == world::kMarker ? 0 : world.poses[static_cast<std::size_t>(item.pose)].parts.size();
    // Removing the items removes exactly their nodes and no others.
    EXPECT_EQ(fromNoItems.json.at("nodes").size() + itemNodes, fromLevel.json.at("nodes").size());
}

// Test names accept only letters, digits and underscores, so "full-pages" becomes "full_pages".
INSTANTIATE_TEST_SUITE_P(WrittenLevels, LevelExport, ::testing::ValuesIn(kLevels), [](const auto& instance) {
    std::string name = instance.param.name;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
});

// The significant digits of the shortest text that reads back as `value`.
std::size_t SignificantDigits(double value) {
    char text[40];
    // to_chars without a precision writes the shortest text that reads back as the same double.
    // Example: 0.1 becomes "1e-01", which is one digit.
    const char* end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific).ptr;
    std::size_t digits = 0;
    // Counts the digits before the exponent, skipping the sign and the decimal point.
    for (const char* c = text; c != end && *c != 'e'; ++c)
        digits += std::isdigit(static_cast<unsigned char>(*c)) ? 1 : 0;
    return digits;
}

// The levels that place statics and items.
class PlacementText : public LevelExport {};

// Placements are glTF's single precision: each number is a text of at most
// the nine digits a float needs that reads back as the float placed, not
// the float's own value in double (up to seventeen).
TEST_P(PlacementText, NodePlacementsAreTheTextOfTheirFloats) {
    // A .gltf is used here so the placements are written as JSON text.
    const tinygltf::Model model = ExportAndRead(world::LevelPart::WholeLevel(), "placements.gltf");
    std::size_t placed = 0, shorterThanDouble = 0;
    for (const tinygltf::Node& node : model.nodes) {
        std::vector<double> values = node.translation;
        values.insert(values.end(), node.rotation.begin(), node.rotation.end());
        for (const double value : values) {
            const float single = static_cast<float>(value);
            // The text must need at most nine significant digits, which is what any float needs.
            ASSERT_LE(SignificantDigits(value), 9u) << node.name << ": " << value;
            // A text that reads back as something other than the float's exact double value shows
            // the shorter text was written. Example: "0.1" reads as 0.1, while 0.1f is
            // 0.100000001490116… as a double.
            if (value != static_cast<double>(single)) ++shorterThanDouble;
        }
        placed += values.empty() ? 0 : 1;
    }
    ASSERT_GT(placed, 0u);
    // If every placement were a short binary fraction, text and double would agree everywhere and
    // the check above would show nothing.
    EXPECT_GT(shorterThanDouble, 0u) << "every placement a short binary fraction: the level shows nothing here";
}

// Only the first three levels, which place statics and items, are used here.
INSTANTIATE_TEST_SUITE_P(PlacingLevels, PlacementText, ::testing::Values(kLevels[0], kLevels[1], kLevels[2]),
                         [](const auto& instance) { return std::string(instance.param.name); });

}  // namespace
