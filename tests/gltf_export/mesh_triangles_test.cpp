// A mesh's faces written and read back with the glTF library: every
// triangle of every primitive is a face's, corners reversed, at its
// vertices' positions and page coordinates, whether the mesh's vertices
// fit two-byte indices or need four.
#include <gtest/gtest.h>
#include <tiny_gltf.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "gltf_export/binary_spool.h"
#include "gltf_export/gltf_buffer.h"
#include "gltf_export/gltf_file.h"
#include "gltf_export/gltf_materials.h"
#include "gltf_export/gltf_meshes.h"
#include "world/page_set.h"
#include "world/world.h"

namespace {

// A corner as the file holds it: the owner vertex's position (x, y, z)
// and the page pixel.
using Corner = std::tuple<float, float, float, int, int>;
using Triangle = std::array<Corner, 3>;

// Every component of an accessor's values, in order: floats as they are,
// integers (normalised ones too) as stored.
std::vector<double> Values(const tinygltf::Model& model, int index) {
    const tinygltf::Accessor& accessor = model.accessors.at(static_cast<std::size_t>(index));
    const tinygltf::BufferView& view = model.bufferViews.at(static_cast<std::size_t>(accessor.bufferView));
    const std::vector<unsigned char>& bytes = model.buffers.at(static_cast<std::size_t>(view.buffer)).data;
    const auto components =
        static_cast<std::size_t>(tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(accessor.type)));
    const auto size =
        static_cast<std::size_t>(tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(accessor.componentType)));
    const std::size_t at = view.byteOffset + accessor.byteOffset;
    std::vector<double> values;
    if (at + accessor.count * components * size > bytes.size()) {
        ADD_FAILURE() << "accessor " << index << " runs past the buffer";
        return values;
    }
    for (std::size_t i = 0; i < accessor.count * components; ++i) {
        const unsigned char* value = bytes.data() + at + i * size;
        switch (accessor.componentType) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: {
                float f;
                std::memcpy(&f, value, sizeof f);
                values.push_back(f);
                break;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                std::uint32_t u;
                std::memcpy(&u, value, sizeof u);
                values.push_back(u);
                break;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                std::uint16_t u;
                std::memcpy(&u, value, sizeof u);
                values.push_back(u);
                break;
            }
            default:
                ADD_FAILURE() << "component type " << accessor.componentType;
                return values;
        }
    }
    return values;
}

struct MeshCase {
    const char* name;
    int vertices;   // owner vertices
    int faces;      // faces over them, each from a run of vertices
    int textures;   // object textures the faces take in turn
    int indexType;  // the index width expected
};

// Small meshes take two-byte indices; one whose corners make more than
// 65,535 vertices takes four.
const MeshCase kMeshCases[] = {
    {"few vertices", 40, 30, 3, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT},
    {"more vertices than two bytes count", 30000, 29000, 4, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT},
};

void PrintTo(const MeshCase& test, std::ostream* out) {
    *out << test.name;
}

class MeshTriangles : public ::testing::TestWithParam<MeshCase> {};

TEST_P(MeshTriangles, EveryTriangleIsAFacesWithItsCornersReversed) {
    const MeshCase& test = GetParam();
    // Each texture gives each corner its own page pixel, so that a vertex
    // shared by faces of different textures becomes several.
    world::World world;
    for (int t = 0; t < test.textures; ++t) {
        world::FaceTexture texture;
        for (std::size_t k = 0; k < 4; ++k)
            texture.uv[k] = {static_cast<std::uint8_t>(t * 16 + static_cast<int>(k)), static_cast<std::uint8_t>(t)};
        world.textures.push_back(texture);
    }
    std::vector<world::WorldFace> faces;
    std::vector<Triangle> expected;
    gltf_export::MeshCorners corners;
    for (int v = 0; v < test.vertices; ++v)
        corners.ownerPoints.push_back({static_cast<float>(v), static_cast<float>(v % 7), -static_cast<float>(v % 3)});
    const auto cornerOf = [&](const world::WorldFace& face, std::size_t k) {
        const gltf_export::GltfPoint3& p = corners.ownerPoints[face.corners[k]];
        const world::PagePixel uv = world.textures[face.objectTexture].uv[k];
        return Corner{p[0], p[1], p[2], uv.x, uv.y};
    };
    for (int f = 0; f < test.faces; ++f) {
        world::WorldFace face;
        // Every third face a triangle, its fourth corner its third's.
        face.cornerCount = f % 3 == 2 ? 3 : 4;
        for (std::size_t k = 0; k < 4; ++k)
            face.corners[k] = static_cast<std::uint16_t>(
                (f + std::min<int>(static_cast<int>(k), face.cornerCount - 1)) % test.vertices);
        face.objectTexture = static_cast<std::uint32_t>(f % test.textures);
        faces.push_back(face);
        if (face.cornerCount == 4) {
            expected.push_back({cornerOf(face, 3), cornerOf(face, 1), cornerOf(face, 0)});
            expected.push_back({cornerOf(face, 3), cornerOf(face, 2), cornerOf(face, 1)});
        } else {
            expected.push_back({cornerOf(face, 2), cornerOf(face, 1), cornerOf(face, 0)});
        }
    }

    const std::filesystem::path folder =
        std::filesystem::path(testing::TempDir()) / ("gltf_mesh_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "mesh.glb").string();
    {
        std::string error;
        gltf_export::BinarySpool spool;
        ASSERT_TRUE(spool.Open(folder.string(), &error)) << error;
        gltf_export::BuiltModel built;
        built.model.asset.version = "2.0";
        gltf_export::GltfBuffer buffer(built.arrays, spool);
        const world::PageSet pages;
        gltf_export::PagePngs pngs(pages);
        gltf_export::GltfMaterials materials(built.model, buffer, pngs, "");
        gltf_export::GltfMeshMaker maker(built.arrays, buffer, materials, world);
        corners.Gather(world, faces);
        ASSERT_EQ(maker.Add("mesh", corners), 0);
        ASSERT_TRUE(materials.EncodePages(&error)) << error;
        built.arrays.nodes.Add(gltf_export::NodeJson{{"mesh", 0}});
        built.model.scenes.push_back(tinygltf::Scene{});
        built.model.scenes[0].nodes.push_back(0);
        built.model.defaultScene = 0;
        file_output::OutputFiles files;
        ASSERT_TRUE(gltf_export::WriteGltfFile(built, spool, path, files, &error)) << error;
        ASSERT_TRUE(files.Commit(&error)) << error;
    }

    tinygltf::TinyGLTF reader;
    tinygltf::Model read;
    std::string error, warning;
    ASSERT_TRUE(reader.LoadBinaryFromFile(&read, &error, &warning, path)) << error;
    std::filesystem::remove_all(folder);
    ASSERT_EQ(read.meshes.size(), 1u);
    std::vector<Triangle> exported;
    for (const tinygltf::Primitive& primitive : read.meshes[0].primitives) {
        EXPECT_EQ(read.accessors.at(static_cast<std::size_t>(primitive.indices)).componentType, test.indexType);
        const std::vector<double> indices = Values(read, primitive.indices);
        const std::vector<double> positions = Values(read, primitive.attributes.at("POSITION"));
        const std::vector<double> uvs = Values(read, primitive.attributes.at("TEXCOORD_0"));
        ASSERT_EQ(indices.size() % 3, 0u);
        const std::size_t vertexCount = positions.size() / 3;
        ASSERT_EQ(uvs.size(), 2 * vertexCount);
        for (std::size_t i = 0; i < indices.size(); i += 3) {
            Triangle triangle;
            for (std::size_t k = 0; k < 3; ++k) {
                const auto v = static_cast<std::size_t>(indices[i + k]);
                ASSERT_LT(v, vertexCount);
                // A page pixel x is stored as x * 257 of 65535.
                triangle[k] = Corner{static_cast<float>(positions[3 * v]), static_cast<float>(positions[3 * v + 1]),
                                     static_cast<float>(positions[3 * v + 2]), static_cast<int>(uvs[2 * v]) / 257,
                                     static_cast<int>(uvs[2 * v + 1]) / 257};
            }
            exported.push_back(triangle);
        }
    }
    std::sort(expected.begin(), expected.end());
    std::sort(exported.begin(), exported.end());
    EXPECT_EQ(exported, expected);
}

INSTANTIATE_TEST_SUITE_P(Meshes, MeshTriangles, ::testing::ValuesIn(kMeshCases), [](const auto& instance) {
    std::string name = instance.param.name;
    std::replace(name.begin(), name.end(), ' ', '_');
    std::replace(name.begin(), name.end(), ',', '_');
    return name;
});

}  // namespace
