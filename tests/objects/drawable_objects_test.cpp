/*
 * Tests how moveables build their skeletons from a level's mesh tree and mesh pointers, how static
 * meshes find their mesh, and which world matrix each mesh is drawn with. HandLevel builds each
 * level from mesh pointers, tree words and moveable or static entries. FourMeshes parses four
 * empty meshes, so pointers 0, 20, 40 and 60 resolve to meshes 0 to 3. Damaged trees and
 * references are checked for the offsets chosen and for the problem recorded. The draw fixtures
 * upload one triangle per mesh buffer to a recording device and read back the world matrix of each
 * draw.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "hand_level.h"
#include "mesh_bytes.h"
#include "objects/model_problem_kinds.h"
#include "objects/parse_mesh_data.h"
#include "objects/tr_moveable_d3d.h"
#include "objects/tr_static_mesh_d3d.h"
#include "platform/d3d8/d3dx8.h"
#include "render/dx_triangulo_tex.h"
#include "tests/render/recording_device.h"

namespace {

// Mesh tree words are stored as 32-bit values; negative offsets keep
// their low 16 bits.
constexpr uint32_t W(int32_t value) {
    // A negative value keeps its two's-complement bits, so W(-200) is 0xFFFFFF38, whose low 16
    // bits read back as -200.
    return static_cast<uint32_t>(value);
}

// Four empty meshes at byte offsets 0, 20, 40 and 60.
std::unique_ptr<Lista_Mesh> FourMeshes() {
    MeshBytes block;
    block.EmptyMesh().EmptyMesh().EmptyMesh().EmptyMesh();
    std::unique_ptr<Lista_Mesh> list;
    // The parse result is not checked; the list is returned as ParseMeshData left it.
    ParseMeshData(block.bytes.data(), static_cast<uint32_t>(block.bytes.size()), &list);
    return list;
}

// Expected offset of one mesh, compared against the x, y and z of trMeshVertex.
struct Offset {
    int16_t x, y, z;
};

void ExpectOffsets(const trMoveableD3D& moveable, const std::vector<Offset>& expected) {
    // The ASSERT returns on a size mismatch, so the loop below never reads past the offsets.
    ASSERT_EQ(moveable.GetOffsets().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const trMeshVertex& got = moveable.GetOffsets()[i];
        EXPECT_EQ(got.x, expected[i].x) << "mesh " << i;
        EXPECT_EQ(got.y, expected[i].y) << "mesh " << i;
        EXPECT_EQ(got.z, expected[i].z) << "mesh " << i;
    }
}

TEST(SkeletonTest, TreeExamples) {
    // After the first mesh, each entry is four words: flags, then x, y, z. In the first case mesh
    // 1 is (100, 50, -200) / 10, which is (10, -5, -20) with y's sign turned. Mesh 2 sums to (115,
    // 25, -191), which divided toward zero gives (11, -2, -19). In the wrap case, 30000 + 30000 =
    // 60000 wraps to -5536, and -5536 / 10 gives -553.
    const struct Case {
        const char* name;
        std::initializer_list<uint32_t> tree;
        uint16_t meshes;
        std::vector<Offset> offsets;
    } cases[] = {
        {"two chained entries, divided toward zero",
         {0, 100, 50, W(-200), 0, 15, W(-25), 9},
         3,
         {{0, 0, 0}, {10, -5, -20}, {11, -2, -19}}},
        // Mesh 2 pushes mesh 1 and hangs off it; mesh 3 pops it and hangs off it too.
        {"flags 0, 2, 1",
         {0, 100, 0, 0, 2, 0, W(-100), 0, 1, 0, 0, 100},
         4,
         {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {10, 0, 10}}},
        // Mesh 1 pushes mesh 0; meshes 2 and 3 read it, 3 pops it.
        {"flags 2, 3, 1",
         {2, 100, 0, 0, 3, 0, W(-100), 0, 1, 0, 0, 100},
         4,
         {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {0, 0, 10}}},
        {"sums wrap in 16 bits", {0, 30000, 0, 0, 0, 30000, 0, 0}, 3, {{0, 0, 0}, {3000, 0, 0}, {-553, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Pointers 0, 20, 40 and 60 give mesh i the list's mesh i, which is why every mesh index
        // below equals its slot.
        auto level = HandLevel({0, 20, 40, 60}, c.tree, {MoveableOf(c.meshes, 0, 0)});
        auto list = FourMeshes();
        trMoveableD3D moveable(level.get(), 0, list.get());
        ProblemList problems;
        EXPECT_EQ(moveable.BuildSkeleton(&problems), c.meshes);
        ExpectOffsets(moveable, c.offsets);
        // gtest evaluates the streamed message only on failure, so Lines()[0] is read only when
        // the list is not empty.
        EXPECT_TRUE(problems.empty()) << problems.Lines()[0];
        for (int i = 0; i < c.meshes; ++i) EXPECT_EQ(moveable.GetMeshIndices()[i], i);
    }
}

TEST(SkeletonTest, SingleAndNoMeshReadNoTree) {
    // meshTree points far past the tree: a one-mesh moveable never reads it.
    auto level = HandLevel({20, 0}, {}, {MoveableOf(1, 0, 1000000), MoveableOf(0, 0, 1000000)});
    auto list = FourMeshes();
    ProblemList problems;
    trMoveableD3D single(level.get(), 0, list.get());
    EXPECT_EQ(single.BuildSkeleton(&problems), 1);
    ExpectOffsets(single, {{0, 0, 0}});
    // The moveable starts at pointer 0, which holds offset 20, the second mesh, so its one mesh is
    // mesh 1.
    EXPECT_EQ(single.GetMeshIndices()[0], 1);
    trMoveableD3D none(level.get(), 1, list.get());
    EXPECT_EQ(none.BuildSkeleton(&problems), 0);
    EXPECT_TRUE(none.GetOffsets().empty());
    // A moveable with no meshes reports 0 drawn, even with a null device.
    EXPECT_EQ(none.Draw(nullptr, 0, 0, 0, 0, 6), 0);
    EXPECT_TRUE(problems.empty());
}

TEST(SkeletonTest, DamagedTreesPlaceMeshesSafelyAndAreReported) {
    const struct Case {
        const char* name;
        std::initializer_list<uint32_t> tree;
        uint16_t meshes;
        std::vector<Offset> offsets;
        std::string_view problem;
    } cases[] = {
        {"unknown flags take the previous offset",
         {0, 100, 0, 0, 7, 100, 0, 0},
         3,
         {{0, 0, 0}, {10, 0, 0}, {10, 0, 0}},
         model_problem::kMeshTreeBadFlags},
        {"pop of an empty stack hangs off the previous mesh",
         {0, 100, 0, 0, 1, 100, 0, 0},
         3,
         {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}},
         model_problem::kMeshTreeStackEmpty},
        {"top of an empty stack hangs off the previous mesh",
         {3, 100, 0, 0},
         2,
         {{0, 0, 0}, {10, 0, 0}},
         model_problem::kMeshTreeStackEmpty},
        {"a sixth push is not remembered",
         {2, 10, 0, 0, 2, 10, 0, 0, 2, 10, 0, 0, 2, 10, 0, 0, 2, 10, 0, 0, 2, 10, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0},
         9,
         // The pops return to meshes 4 and 3: mesh 5's push was dropped.
         {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}, {6, 0, 0}, {4, 0, 0}, {3, 0, 0}},
         model_problem::kMeshTreeStackFull},
        {"entries past the tree take the previous offset",
         {0, 100, 0, 0, 0, 100},
         3,
         {{0, 0, 0}, {10, 0, 0}, {10, 0, 0}},
         model_problem::kMeshTreeMissing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Nine zero pointers cover the nine meshes of the largest case; only the named problem's
        // count is checked.
        std::initializer_list<uint32_t> pointers = {0, 0, 0, 0, 0, 0, 0, 0, 0};
        auto level = HandLevel(pointers, c.tree, {MoveableOf(c.meshes, 0, 0)});
        trMoveableD3D moveable(level.get(), 0, nullptr);
        ProblemList problems;
        EXPECT_EQ(moveable.BuildSkeleton(&problems), c.meshes);
        ExpectOffsets(moveable, c.offsets);
        EXPECT_EQ(problems.Count(c.problem), 1u);
    }
}

TEST(SkeletonTest, MissingReferencesDrawNothingForThoseMeshes) {
    // Mesh pointers: 0 (mesh 0), 21 (inside mesh 1); the moveable wants three.
    auto level = HandLevel({0, 21}, {0, 0, 0, 0, 0, 0, 0, 0}, {MoveableOf(3, 0, 0)});
    auto list = FourMeshes();
    ProblemList problems;
    trMoveableD3D moveable(level.get(), 0, list.get());
    EXPECT_EQ(moveable.BuildSkeleton(&problems), 3);
    EXPECT_EQ(moveable.GetMeshIndices(), (std::vector<int32_t>{0, -1, -1}));
    EXPECT_EQ(problems.Count(model_problem::kMeshPointerUnresolved), 1u);
    EXPECT_EQ(problems.Count(model_problem::kMeshSlotMissing), 1u);

    trMoveableD3D absent(level.get(), 1, list.get());
    // The level has no moveable 1, so BuildSkeleton returns E_FAIL and leaves no meshes.
    EXPECT_EQ(absent.BuildSkeleton(&problems), E_FAIL);
    EXPECT_EQ(absent.GetNumMeshes(), 0);
    EXPECT_EQ(problems.Count(model_problem::kMoveableMissing), 1u);

    trMoveableD3D noLevel(nullptr, 0, list.get());
    // With no level, BuildSkeleton also returns E_FAIL; this call uses the default with no problem
    // list.
    EXPECT_EQ(noLevel.BuildSkeleton(), E_FAIL);
    EXPECT_EQ(noLevel.GetNumMeshes(), 0);
}

TEST(StaticMeshTest, FindMeshResults) {
    // The statics use pointers 0, 1, 2 and 9. Pointer 0 holds offset 0 (mesh 0), pointer 1 holds
    // 40 (mesh 2), and pointer 2 holds 41, inside a mesh. Pointer 9 lies past the three pointers,
    // and index 4 names no static.
    auto level = HandLevel({0, 40, 41}, {}, {}, {StaticMeshOf(0), StaticMeshOf(1), StaticMeshOf(2), StaticMeshOf(9)});
    auto list = FourMeshes();
    const struct {
        int32_t index, result, meshIndex;
        std::string_view problem;
    } cases[] = {
        {0, 1, 0, {}},
        {1, 1, 2, {}},
        {2, -1, -1, model_problem::kMeshPointerUnresolved},
        {3, -1, -1, model_problem::kMeshSlotMissing},
        {4, -1, -1, model_problem::kStaticMeshMissing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        ProblemList problems;
        trStaticMeshD3D staticMesh(level.get(), c.index, list.get());
        // The index stays -1 until FindMesh runs.
        EXPECT_EQ(staticMesh.GetMeshIndex(), -1);
        EXPECT_EQ(staticMesh.FindMesh(&problems), c.result);
        EXPECT_EQ(staticMesh.GetMeshIndex(), c.meshIndex);
        if (c.problem.empty()) {
            EXPECT_TRUE(problems.empty());
        } else {
            EXPECT_EQ(problems.Count(c.problem), 1u);
        }
        // Draw reports 1 for every static, whether its mesh was found or not, even with a null
        // device.
        EXPECT_EQ(staticMesh.Draw(nullptr, 0, 0, 0, 0, 6), 1);
    }
    trStaticMeshD3D noLevel(nullptr, 0, list.get());
    // With no level, FindMesh returns 0 rather than -1, and the index stays unset.
    EXPECT_EQ(noLevel.FindMesh(), 0);
    EXPECT_EQ(noLevel.GetMeshIndex(), -1);
}

// Buffers with one triangle each, uploaded to a recording device, so the
// world matrix of every draw can be read back.
class ObjectDrawTest : public ::testing::Test {
protected:
    // The device is given the recorder. BuildMeshBuffers makes the buffers for the parsed meshes
    // from an empty level, and each buffer gets one textured triangle so it has something to draw.
    ObjectDrawTest() : recorder(new RecordingDevice) {
        device.SetD3DDevice(recorder);
        list = FourMeshes();
        trLevel empty{};
        list->BuildMeshBuffers(&device, nullptr, empty);
        for (int i = 0; i < list->GetCount(); ++i) {
            list->GetBuffer(i)->AddPolygon(std::make_unique<dxTrianguloTex>(0));
            device.UploadBuffer(list->GetBuffer(i));
        }
        // Uploads may record matrices, so the list is cleared and only the tests' own draws are
        // counted.
        recorder->worlds.clear();
    }

    // Kept only to read back the matrices recorded for the device it was handed to.
    RecordingDevice* recorder;
    dxDevice8 device;
    std::unique_ptr<Lista_Mesh> list;
};

// A three-mesh moveable whose meshes 0 and 1 are the same mesh, at offsets
// (0, 0, 0), (10, 0, 0) and (10, 20, 0), and a static mesh using it too.
class SharedMeshDrawTest : public ObjectDrawTest {
protected:
    // Pointers 20, 20 and 60 send meshes 0 and 1 to list mesh 1 and mesh 2 to list mesh 3; the
    // static's pointer 1 is also list mesh 1. In the tree, mesh 1 is (100, 0, 0) / 10 = (10, 0,
    // 0), and mesh 2 adds y -200, which with its sign turned gives +20.
    SharedMeshDrawTest()
        : level(HandLevel({20, 20, 60, 0}, {0, 100, 0, 0, 0, 0, W(-200), 0}, {MoveableOf(3, 0, 0)}, {StaticMeshOf(1)})),
          moveable(level.get(), 0, list.get()),
          staticMesh(level.get(), 0, list.get()) {}
    void SetUp() override {
        // An ASSERT in SetUp stops the test before any draw if the skeleton or the mesh lookup
        // failed.
        ASSERT_EQ(moveable.BuildSkeleton(), 3);
        ASSERT_EQ(staticMesh.FindMesh(), 1);
    }

    std::unique_ptr<trLevel> level;
    trMoveableD3D moveable;
    trStaticMeshD3D staticMesh;
};

TEST_F(SharedMeshDrawTest, EachMeshIsDrawnWithItsOwnTransform) {
    // The counts are the meshes drawn: 3 for the moveable and 1 for the static.
    EXPECT_EQ(moveable.Draw(&device, 5, 7, 0, 0, 2), 3);
    EXPECT_EQ(staticMesh.Draw(&device, 5, 7, 0, 0, 2), 1);
    ASSERT_EQ(recorder->worlds.size(), 4u);
    // world = T(offset) x S(2) x T(pan): translation row = offset * 2 + pan.
    const float expected[4][3] = {{5, 7, 0}, {25, 7, 0}, {25, 47, 0}, {5, 7, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(recorder->worlds[i].m[3][0], expected[i][0]) << i;
        EXPECT_FLOAT_EQ(recorder->worlds[i].m[3][1], expected[i][1]) << i;
        EXPECT_FLOAT_EQ(recorder->worlds[i].m[3][2], expected[i][2]) << i;
        // With no turn, the top-left element is the scale alone.
        EXPECT_FLOAT_EQ(recorder->worlds[i].m[0][0], 2.0f) << i;
    }
    // The shared buffer's own stored matrix still has translation 0 after all four draws.
    EXPECT_EQ(list->GetBuffer(1)->GetWorldMatrix().m[3][0], 0.0f);
}

// A mesh's points are moved to its offset, scaled, turned about X, then
// about Y, then panned: the world matrix is T(offset) S Rx Ry T(pan).
TEST_F(SharedMeshDrawTest, TransformsApplyInTheirOrder) {
    // In the expected matrix below, 5 and 7 are the pan, 1 is the turn about Y, 2 the turn about
    // X, and 3 the scale.
    moveable.Draw(&device, 5, 7, 1, 2, 3);
    staticMesh.Draw(&device, 5, 7, 1, 2, 3);
    ASSERT_EQ(recorder->worlds.size(), 4u);

    const auto expected = [](float x, float y, float z) {
        D3DXMATRIX offset, scale, turnX, turnY, pan, world;
        D3DXMatrixTranslation(&offset, x, y, z);
        D3DXMatrixScaling(&scale, 3, 3, 3);
        D3DXMatrixRotationX(&turnX, 2);
        D3DXMatrixRotationY(&turnY, 1);
        D3DXMatrixTranslation(&pan, 5, 7, 0);
        // D3DX multiplies row vectors, so the left factor acts first: points are offset before
        // they are scaled, turned and panned.
        D3DXMatrixMultiply(&world, &offset, &scale);
        D3DXMatrixMultiply(&world, &world, &turnX);
        D3DXMatrixMultiply(&world, &world, &turnY);
        D3DXMatrixMultiply(&world, &world, &pan);
        return world;
    };
    const D3DXMATRIX wanted[4] = {expected(0, 0, 0), expected(10, 0, 0), expected(10, 20, 0), expected(0, 0, 0)};
    for (int i = 0; i < 4; ++i)
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column)
                EXPECT_NEAR(recorder->worlds[i].m[row][column], wanted[i].m[row][column], 1e-4)
                    << "draw " << i << " [" << row << "][" << column << "]";
}

TEST_F(ObjectDrawTest, UnresolvedMeshesAreSkipped) {
    // Pointer 3 falls inside mesh 0, so the moveable's mesh 1 and the static, which also uses
    // pointer 1, are unresolved.
    auto level = HandLevel({0, 3}, {0, 0, 0, 0}, {MoveableOf(2, 0, 0)}, {StaticMeshOf(1)});
    trMoveableD3D moveable(level.get(), 0, list.get());
    moveable.BuildSkeleton();
    trStaticMeshD3D staticMesh(level.get(), 0, list.get());
    staticMesh.FindMesh();
    EXPECT_EQ(moveable.Draw(&device, 0, 0, 0, 0, 6), 2);
    EXPECT_EQ(staticMesh.Draw(&device, 0, 0, 0, 0, 6), 1);
    // Only the moveable's mesh 0 sets a world matrix, though the counts returned still include the
    // skipped meshes.
    EXPECT_EQ(recorder->worlds.size(), 1u);
}

}  // namespace
