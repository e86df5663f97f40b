/*
 * Checks ParseMeshData, which reads a packed block of meshes into a Lista_Mesh, and the list's
 * lookups by index and by byte offset. Each test builds a block with MeshBytes and parses it. It
 * then checks where each mesh starts, how many vertices, normals, shades and faces it got, and
 * which problems were reported. When a block ends part-way through a mesh, the meshes read before
 * the cut are kept. The lookup fixture parses four empty meshes, which start at offsets 0, 20, 40
 * and 60.
 */
#include <gtest/gtest.h>

#include <memory>

#include "mesh_bytes.h"
#include "objects/model_problem_kinds.h"
#include "objects/parse_mesh_data.h"

namespace {

// One mesh's bytes and what parsing should give: expectedSize is the offset at which the mesh
// appended after it is found, the three counts are the lengths of the parsed arrays, and alignWord
// says whether a trailing alignment word was read.
struct SizeCase {
    const char* name;
    MeshBytes mesh;
    uint32_t expectedSize;
    size_t vertices, normals, shades;
    bool alignWord;
};

std::vector<SizeCase> SizeCases() {
    std::vector<SizeCase> cases;
    // By these sizes the header takes 12 bytes; with three zero count words and an alignment word
    // that makes 20.
    cases.push_back({"empty mesh", MeshBytes().EmptyMesh(), 20, 0, 0, 0, true});
    // 12 header + 6 vertex + 2 count + 6 normal + 2 + 2 face counts = 30, padded by the alignment
    // word to 32.
    cases.push_back({"one vertex one normal",
                     MeshBytes().Header(1).Vertex(1, 2, 3).I16(1).Vertex(0, 1, 0).I16(0).I16(0).I16(0), 32, 1, 1, 0,
                     true});
    // A negative normal count reads that many shades instead: 12 + 2 + 10 + 2 + 2 = 28, already a
    // multiple of four, so no alignment word follows.
    cases.push_back({"five shades", MeshBytes().Header(0).I16(-5).I16(1).I16(2).I16(3).I16(4).I16(5).I16(0).I16(0), 28,
                     0, 0, 5, false});
    // A negative vertex or face count reads as none, so these meshes are laid out like the empty
    // mesh.
    cases.push_back({"negative vertex count", MeshBytes().Header(-1).I16(0).I16(0).I16(0).I16(0), 20, 0, 0, 0, true});
    cases.push_back({"negative face counts", MeshBytes().Header(0).I16(0).I16(-3).I16(-1).I16(0), 20, 0, 0, 0, true});
    return cases;
}

TEST(ParseMeshDataTest, MeshSizesFollowTheCountsAndAlignment) {
    for (SizeCase& c : SizeCases()) {
        SCOPED_TRACE(c.name);
        MeshBytes block = c.mesh;
        // A second mesh is appended so that its offset measures the first mesh's size, alignment
        // included.
        block.EmptyMesh();
        std::unique_ptr<Lista_Mesh> list;
        ASSERT_EQ(ParseMeshData(block.bytes.data(), static_cast<uint32_t>(block.bytes.size()), &list), 1);
        ASSERT_EQ(list->GetCount(), 2);
        trMesh* first = nullptr;
        trMesh* second = nullptr;
        ASSERT_EQ(list->GetMesh(0, &first), 1);
        ASSERT_EQ(list->GetMesh(1, &second), 1);
        EXPECT_EQ(first->dataOffset, 0);
        EXPECT_EQ(second->dataOffset, static_cast<int32_t>(c.expectedSize));
        EXPECT_EQ(first->vertices.size(), c.vertices);
        EXPECT_EQ(first->normals.size(), c.normals);
        EXPECT_EQ(first->shades.size(), c.shades);
        EXPECT_EQ(first->alignWord.has_value(), c.alignWord);
        EXPECT_TRUE(first->rectangles.empty());
        EXPECT_TRUE(first->triangles.empty());
        // These two values are the same in every case, so they come from Header whatever the
        // counts are.
        EXPECT_EQ(first->center.y, 2);
        EXPECT_EQ(first->radius, 500);
    }
}

// Signed fields keep their sign, and face indices come back as unsigned 16-bit values, so a stored
// -1 reads as 0xFFFF.
TEST(ParseMeshDataTest, ReadsFieldValuesAsStored) {
    MeshBytes block;
    block.Header(2).Vertex(-7, 8, 9).Vertex(10, 20, -30).I16(-2).I16(-100).I16(200);
    // Each face here ends with one more word after its texture; 0x55 and 0x66 are not checked.
    block.I16(1).I16(0).I16(1).I16(2).I16(3).I16(900).I16(0x55);  // one rectangle
    block.I16(1).I16(1).I16(0).I16(-1).I16(7).I16(0x66);          // one triangle
    std::unique_ptr<Lista_Mesh> list;
    ASSERT_EQ(ParseMeshData(block.bytes.data(), static_cast<uint32_t>(block.bytes.size()), &list), 1);
    trMesh* mesh = nullptr;
    ASSERT_EQ(list->GetMesh(0, &mesh), 1);
    EXPECT_EQ(mesh->vertices[1].z, -30);
    EXPECT_EQ(mesh->shades[1], 200);
    EXPECT_EQ(mesh->rectangles[0].vertices[3], 3);
    EXPECT_EQ(mesh->rectangles[0].texture, 900);
    EXPECT_EQ(mesh->triangles[0].vertices[2], 0xFFFF);
    EXPECT_EQ(mesh->triangles[0].texture, 7);
    // The block is 12 + 12 + 8 + 14 + 12 = 58 bytes? No: 12 + 12 + 6 shade bytes, then 2 + 12 and
    // 2 + 10 for the faces, 56 in all, a multiple of four. No alignment word follows, and the list
    // ends with this one mesh.
    EXPECT_EQ(list->GetCount(), 1);
}

TEST(ParseMeshDataTest, EmptyBlockMakesNoList) {
    std::unique_ptr<Lista_Mesh> list;
    const uint8_t byte = 0;
    // With zero bytes, ParseMeshData returns 0 and leaves the list null.
    EXPECT_EQ(ParseMeshData(&byte, 0, &list), 0);
    EXPECT_EQ(list, nullptr);
}

TEST(ParseMeshDataTest, BlockEndingInsideAMeshDropsOnlyThatMesh) {
    MeshBytes full;
    full.EmptyMesh().EmptyMesh();
    // The third mesh starts at byte 40, after the two 20-byte empty meshes.
    const size_t third = full.bytes.size();
    full.Header(2).Vertex(1, 1, 1).Vertex(2, 2, 2).I16(0).I16(0).I16(0);  // 30 bytes: padded
    // beforeAlign is 70: header 52, vertices to 64, counts to 70.
    const size_t beforeAlign = full.bytes.size();
    full.I16(0);

    struct Case {
        const char* name;
        size_t cut;
        int expectedMeshes;
        bool reported;
    } cases[] = {
        {"inside the header", third + 5, 2, true},
        {"inside the vertices", third + 14, 2, true},
        {"inside the last count word", beforeAlign - 1, 2, true},
        {"before the alignment word", beforeAlign, 3, false},
        {"whole block", full.bytes.size(), 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An exact-size copy, so any read past the cut is caught by the sanitizer.
        std::vector<uint8_t> block(full.bytes.begin(), full.bytes.begin() + c.cut);
        std::unique_ptr<Lista_Mesh> list;
        ProblemList problems;
        // Truncation still returns 1; it shows only in the count and in the problem list.
        ASSERT_EQ(ParseMeshData(block.data(), static_cast<uint32_t>(block.size()), &list, &problems), 1);
        EXPECT_EQ(list->GetCount(), c.expectedMeshes);
        EXPECT_EQ(problems.Count(model_problem::kMeshBlockTruncated), c.reported ? 1u : 0u);
    }
}

TEST(ParseMeshDataTest, CountsClaimingMoreThanTheBlockReadNothingOutside) {
    MeshBytes block;
    // 32767 vertices of 6 bytes each against a block of 18 bytes.
    block.Header(32767);  // claims 196602 bytes of vertices
    block.Vertex(1, 2, 3);
    std::unique_ptr<Lista_Mesh> list;
    ProblemList problems;
    ASSERT_EQ(ParseMeshData(block.bytes.data(), static_cast<uint32_t>(block.bytes.size()), &list, &problems), 1);
    // The mesh is dropped rather than read past the block, and the one problem line names its
    // index and start offset.
    EXPECT_EQ(list->GetCount(), 0);
    ASSERT_EQ(problems.Lines().size(), 1u);
    EXPECT_NE(problems.Lines()[0].find("mesh 0 at byte 0"), std::string::npos);
}

// Four 20-byte empty meshes, so lookups can be checked against offsets 0, 20, 40 and 60.
class MeshListLookupTest : public ::testing::Test {
protected:
    void SetUp() override {
        MeshBytes block;
        block.EmptyMesh().EmptyMesh().EmptyMesh().EmptyMesh();
        ASSERT_EQ(ParseMeshData(block.bytes.data(), static_cast<uint32_t>(block.bytes.size()), &list), 1);
    }
    std::unique_ptr<Lista_Mesh> list;
};

TEST_F(MeshListLookupTest, FindByOffsetGivesPositionsOfMeshStartsOnly) {
    const struct {
        int32_t offset, position;
    } cases[] = {{0, 0}, {20, 1}, {40, 2}, {60, 3}, {41, -1}, {1, -1}, {80, -1}, {-20, -1}};
    for (const auto& c : cases) EXPECT_EQ(list->FindByOffset(c.offset), c.position) << c.offset;
}

TEST_F(MeshListLookupTest, GetMeshOutsideTheListLeavesOutAlone) {
    // The sentinel is never dereferenced; it only shows whether GetMesh wrote to out.
    trMesh* sentinel = reinterpret_cast<trMesh*>(0x1234);
    trMesh* out = sentinel;
    EXPECT_EQ(list->GetMesh(list->GetCount(), &out), 0);
    EXPECT_EQ(list->GetMesh(-1, &out), 0);
    EXPECT_EQ(out, sentinel);
    EXPECT_EQ(list->GetMesh(3, &out), 1);
    EXPECT_EQ(out->dataOffset, 60);
}

TEST_F(MeshListLookupTest, NoBufferBeforeTheBuildOrOutsideTheList) {
    // The list was parsed but never built on a device, so even index 0 has no buffer.
    EXPECT_EQ(list->GetBuffer(0), nullptr);
    EXPECT_EQ(list->GetBuffer(-1), nullptr);
}

// Add keeps the order of insertion and does not require offsets to be sorted or unique, so
// FindByOffset returns the lowest position holding that offset.
TEST(MeshListTest, FindByOffsetGivesTheFirstOfEqualOffsets) {
    Lista_Mesh list;
    for (int32_t offset : {8, 4, 8, 4}) {
        auto mesh = std::make_unique<trMesh>();
        mesh->dataOffset = offset;
        list.Add(std::move(mesh));
    }
    EXPECT_EQ(list.FindByOffset(8), 0);
    EXPECT_EQ(list.FindByOffset(4), 1);
    EXPECT_EQ(list.GetCount(), 4);
}

}  // namespace
