/*
 * Checks how parsed meshes become textured vertex buffers. Build reads a written level back,
 * parses its mesh words into a Lista_Mesh, makes 32- or 16-bit pages in trTextura, and builds one
 * dxBufferTextura per mesh, recording damaged faces in a ProblemList. The tests look at polygon
 * order and flags, vertex positions and texture coordinates, and the page each polygon uses. They
 * also cover how bad faces are dropped or left untextured, the order of problems across many
 * meshes, and the results with no faces, no meshes or no device.
 */
#include <gtest/gtest.h>

#include <memory>

#include "objects/model_problem_kinds.h"
#include "objects/parse_mesh_data.h"
#include "objects/tr_textura.h"
#include "render/polygon_flags.h"
#include "tests/render/recording_device.h"
#include "written_level.h"

namespace {

using level_writer::Mesh;
using level_writer::MeshRectangle;
using level_writer::MeshTriangle;

// A rectangle with the given corner vertex indices and object texture index.
MeshRectangle Rectangle(std::array<uint16_t, 4> corners, uint16_t texture) {
    MeshRectangle face;
    face.vertices = corners;
    face.texture = texture;
    return face;
}

// A triangle with the given corner vertex indices and object texture index.
MeshTriangle Triangle(std::array<uint16_t, 3> corners, uint16_t texture) {
    MeshTriangle face;
    face.vertices = corners;
    face.texture = texture;
    return face;
}

// Four pages; object textures 0 (tile 3), 1 (tile 0x8003), 2 (tile 1).
level_writer::Level PagedLevel() {
    // Both page arrays hold four zeroed pages, so tile 3 exists, and tile 0x8003 reaches a page
    // only once it is masked.
    level_writer::Level level;
    level.tex32.assign(4 * trTextura::kPage32Bytes, 0);
    level.tex16.assign(4 * trTextura::kPage16Bytes, 0);
    level.objectTextures = {WholePage(3), WholePage(0x8003), WholePage(1)};
    return level;
}

class MeshBufferTest : public ::testing::Test {
protected:
    MeshBufferTest() : recorder(new RecordingDevice) { device.SetD3DDevice(recorder); }

    // Reads the level back and builds its buffers with the 32- or 16-bit pages.
    void Build(const level_writer::Level& description, bool use32Bit) {
        level = ReadWrittenLevel(description);
        ASSERT_NE(level, nullptr);
        ASSERT_EQ(
            ParseMeshData(reinterpret_cast<const uint8_t*>(level->meshData.data()), level->numMeshData * 2, &list), 1);
        pages = std::make_unique<trTextura>(level.get());
        ASSERT_EQ(use32Bit ? pages->Create32BitPages(&device) : pages->Create16BitPages(&device), D3D_OK);
        ASSERT_EQ(list->BuildMeshBuffers(&device, pages.get(), *level, &problems), D3D_OK);
    }

    // The raw vertices of the buffer at this position, read as TexVertex.
    const TexVertex* Vertices(int32_t position) {
        return static_cast<const TexVertex*>(list->GetBuffer(position)->GetVertices());
    }

    RecordingDevice* recorder;
    dxDevice8 device;
    std::unique_ptr<trLevel> level;
    std::unique_ptr<Lista_Mesh> list;
    std::unique_ptr<trTextura> pages;
    ProblemList problems;
};

TEST_F(MeshBufferTest, FacesBecomeTexturedPolygonsInSlotOrder) {
    level_writer::Level description = PagedLevel();
    Mesh mesh;
    mesh.vertices = {{10, 20, -30}, {0, -32768, 0}, {5, 0, 0}, {0, 0, 5}};
    mesh.rectangles = {Rectangle({0, 1, 2, 3}, 0), Rectangle({3, 2, 1, 0}, 0)};
    mesh.triangles = {Triangle({0, 1, 2}, 1)};
    description.meshes = {mesh};
    Build(description, true);

    dxBufferTextura* buffer = list->GetBuffer(0);
    ASSERT_NE(buffer, nullptr);
    EXPECT_FALSE(buffer->IsDirty());  // uploaded right away
    ASSERT_NE(buffer->GetVertexBuffer(), nullptr);
    ASSERT_EQ(buffer->GetQuadCount(), 2);
    ASSERT_EQ(buffer->GetTriangleCount(), 1);
    // List order is the reverse of adding: triangle, rectangle 1, rectangle 0.
    EXPECT_EQ(buffer->GetDrawFlags(0), PF_CULL_CCW | PF_TEXTURED);
    EXPECT_EQ(buffer->GetDrawFlags(1), PF_CULL_CCW | PF_TEXTURED | PF_QUAD);
    EXPECT_EQ(buffer->GetPolygonTexture(0), pages->GetPage32(3));  // tile 0x8003 masked
    // Polygon 2 is rectangle 0, whose object texture 0 names tile 3 directly.
    EXPECT_EQ(buffer->GetPolygonTexture(2), pages->GetPage32(3));
    ASSERT_NE(pages->GetPage32(3), nullptr);

    // Vertices follow list order: the triangle takes 0 to 2 and rectangle 1 takes 3 to 6, so
    // rectangle 0 starts at 7.
    const TexVertex* v = Vertices(0);
    // Rectangle 0 starts at vertex 7: slots take face corners 0, 1, 3, 2.
    const TexVertex* quad = v + 7;
    // Positions are scaled by a tenth with y negated: (10, 20, -30) becomes (1, -2, -3), and a y
    // of -32768 becomes 3276.8.
    EXPECT_FLOAT_EQ(quad[0].x, 1.0f);
    EXPECT_FLOAT_EQ(quad[0].y, -2.0f);
    EXPECT_FLOAT_EQ(quad[0].z, -3.0f);
    EXPECT_FLOAT_EQ(quad[1].y, 3276.8f);
    EXPECT_FLOAT_EQ(quad[2].z, 0.5f);  // face corner 3
    EXPECT_FLOAT_EQ(quad[3].x, 0.5f);  // face corner 2
    // A whole-page texture gives the slots the page corners (0,0), (1,0), (0,1) and (1,1).
    const float uv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (int slot = 0; slot < 4; ++slot) {
        EXPECT_FLOAT_EQ(quad[slot].u, uv[slot][0]) << slot;
        EXPECT_FLOAT_EQ(quad[slot].v, uv[slot][1]) << slot;
    }
    // The triangle keeps corners 0, 1, 2 and their coordinates.
    EXPECT_FLOAT_EQ(v[2].x, 0.5f);
    EXPECT_FLOAT_EQ(v[2].u, 1.0f);
    EXPECT_FLOAT_EQ(v[2].v, 1.0f);
    EXPECT_TRUE(problems.empty());
}

TEST_F(MeshBufferTest, SixteenBitPagesAreUsedWhenTheyWereMade) {
    level_writer::Level description = PagedLevel();
    Mesh mesh;
    mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    mesh.rectangles = {Rectangle({0, 1, 2, 3}, 2)};
    mesh.triangles = {Triangle({0, 1, 2}, 0)};
    description.meshes = {mesh};
    Build(description, false);
    EXPECT_FALSE(pages->Is32Bit());
    // Polygon 0 is the triangle, with texture 0 on tile 3, and polygon 1 is the rectangle, with
    // texture 2 on tile 1, both on 16-bit pages.
    EXPECT_EQ(list->GetBuffer(0)->GetPolygonTexture(0), pages->GetPage16(3));
    EXPECT_EQ(list->GetBuffer(0)->GetPolygonTexture(1), pages->GetPage16(1));
    EXPECT_NE(pages->GetPage16(1), nullptr);
}

TEST_F(MeshBufferTest, DamagedFacesAreSkippedOrUntexturedAndReported) {
    level_writer::Level description = PagedLevel();
    Mesh good;
    good.vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    good.rectangles = {
        Rectangle({0, 1, 2, 3}, 1),   // tile 0x8003 whole: page 32771 does not exist
        Rectangle({0, 1, 2, 3}, 50),  // no such object texture
        Rectangle({0, 1, 2, 4}, 0),   // no vertex 4
    };
    // Triangle 0 names vertex 9, which does not exist, so only triangle 1 survives.
    good.triangles = {Triangle({0, 1, 9}, 0), Triangle({0, 1, 2}, 0)};
    Mesh noVertices;
    noVertices.triangles = {Triangle({0, 0, 0}, 0)};
    description.meshes = {good, noVertices};
    Build(description, true);

    dxBufferTextura* buffer = list->GetBuffer(0);
    // The rectangles with a missing page and a missing object texture stay, untextured, while the
    // one naming vertex 4 is dropped.
    EXPECT_EQ(buffer->GetQuadCount(), 2);
    EXPECT_EQ(buffer->GetTriangleCount(), 1);
    // Order: triangle 1, rectangle 1, rectangle 0.
    EXPECT_EQ(buffer->GetPolygonTexture(0), pages->GetPage32(3));
    EXPECT_EQ(buffer->GetPolygonTexture(1), nullptr);
    EXPECT_EQ(buffer->GetPolygonTexture(2), nullptr);
    // The mesh with no vertices loses its only triangle, so its buffer holds no polygon.
    EXPECT_EQ(list->GetBuffer(1)->GetPolygonCount(), 0);
    EXPECT_EQ(problems.Count(model_problem::kFacePageMissing), 1u);
    EXPECT_EQ(problems.Count(model_problem::kFaceTextureMissing), 1u);
    // Three vertex problems: rectangle 2 and triangle 0 of the good mesh, and the triangle of the
    // mesh without vertices.
    EXPECT_EQ(problems.Count(model_problem::kFaceVertexMissing), 3u);
    EXPECT_EQ(problems.Lines().size(), 3u);
}

// Meshes are built on several threads in batches; the problems still read
// as met in mesh order, and every mesh gets its own buffer.
TEST_F(MeshBufferTest, ProblemsOfManyMeshesAreListedInMeshOrder) {
    level_writer::Level description = PagedLevel();
    constexpr int kMeshes = 100;
    for (int m = 0; m < kMeshes; ++m) {
        Mesh mesh;
        mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
        mesh.rectangles = {Rectangle({0, 1, 2, 3}, 0)};
        for (int t = 0; t <= m % 3; ++t) mesh.triangles.push_back(Triangle({0, 1, 2}, 2));
        // From mesh 37 on, every third mesh has a face without a vertex;
        // from mesh 61 on, every fifth one a face without an object texture.
        if (m >= 37 && m % 3 == 1) mesh.triangles.push_back(Triangle({0, 1, 7}, 0));
        // Mesh 37 has two good triangles, so its bad one is triangle 2, and 37 to 97 in steps of
        // three makes 21 meshes. Mesh 61 adds a bad-vertex triangle first, so its texture one is
        // triangle 3, and 61 to 96 in steps of five makes 8.
        if (m >= 61 && m % 5 == 1) mesh.triangles.push_back(Triangle({0, 1, 2}, 90));
        description.meshes.push_back(mesh);
    }
    Build(description, true);
    const std::vector<std::string> lines = problems.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::string(model_problem::kFaceVertexMissing) +
                            " (21 times; first: mesh 37, triangle 2: vertex 7 of 4)");
    EXPECT_EQ(lines[1], std::string(model_problem::kFaceTextureMissing) +
                            " (8 times; first: mesh 61, triangle 3: texture 90 of 3)");
    for (int m = 0; m < kMeshes; ++m) {
        dxBufferTextura* buffer = list->GetBuffer(m);
        // A triangle missing a vertex is dropped, but one missing its texture stays untextured and
        // counts. Each buffer holds 4 vertices for the rectangle plus 3 per triangle.
        const int triangles = m % 3 + 1 + (m >= 61 && m % 5 == 1 ? 1 : 0);
        ASSERT_EQ(buffer->GetTriangleCount(), triangles) << "mesh " << m;
        EXPECT_FALSE(buffer->IsDirty()) << "mesh " << m;
        EXPECT_EQ(buffer->GetBufferVertexCount(), 4 + 3 * triangles) << "mesh " << m;
        // Rectangle 0 comes last in list order, with its page.
        EXPECT_EQ(buffer->GetPolygonTexture(triangles), pages->GetPage32(3)) << "mesh " << m;
    }
}

TEST_F(MeshBufferTest, MeshWithoutFacesGetsAnEmptyBufferAndTheBuildSucceeds) {
    level_writer::Level description = PagedLevel();
    // Two empty meshes: buffer 1 exists but has no vertex buffer, and there is no buffer 2.
    description.meshes = {Mesh{}, Mesh{}};
    Build(description, true);
    ASSERT_NE(list->GetBuffer(1), nullptr);
    EXPECT_EQ(list->GetBuffer(1)->GetPolygonCount(), 0);
    EXPECT_EQ(list->GetBuffer(1)->GetVertexBuffer(), nullptr);
    EXPECT_EQ(list->GetBuffer(2), nullptr);
}

TEST(MeshBufferBuildTest, ListWithoutMeshesFails) {
    Lista_Mesh list;
    trLevel level{};
    // Building fails with E_FAIL when no meshes were parsed, and no buffer exists at 0.
    EXPECT_EQ(list.BuildMeshBuffers(nullptr, nullptr, level), E_FAIL);
    EXPECT_EQ(list.GetBuffer(0), nullptr);
}

TEST(MeshBufferBuildTest, WithoutDeviceOrPagesBuffersAreFilledButNotUploaded) {
    level_writer::Level description = PagedLevel();
    Mesh mesh;
    mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    mesh.triangles = {Triangle({0, 1, 2}, 0)};
    description.meshes = {mesh};
    auto level = ReadWrittenLevel(description);
    ASSERT_NE(level, nullptr);
    std::unique_ptr<Lista_Mesh> list;
    ASSERT_EQ(ParseMeshData(reinterpret_cast<const uint8_t*>(level->meshData.data()), level->numMeshData * 2, &list),
              1);
    // Without a device or pages the build still succeeds and fills the polygons, but the buffer
    // stays dirty because nothing was uploaded.
    EXPECT_EQ(list->BuildMeshBuffers(nullptr, nullptr, *level), D3D_OK);
    EXPECT_EQ(list->GetBuffer(0)->GetTriangleCount(), 1);
    EXPECT_TRUE(list->GetBuffer(0)->IsDirty());
}

}  // namespace
