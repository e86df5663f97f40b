/*
 * Checks how a level scene is built from a written level: the mesh and texture objects, the
 * moveables and static meshes, the hooks called during the build, and the problems it records.
 * Each fixture test wraps a RecordingDevice in a dxDevice8, so live textures, live buffers and
 * draw calls can be counted. The cases cover rebuilding, zero or one mesh, building without a
 * device, moveables that point past the mesh pointers or past the skeleton budget, and an overlong
 * mesh count. A long list of damaged files must also build and draw without any draw outside a
 * buffer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <new>

#include "objects/level_scene.h"
#include "objects/model_problem_kinds.h"
#include "scene_level.h"
#include "tests/render/recording_device.h"

namespace {

class LevelSceneTest : public ::testing::Test {
protected:
    // Every test reads live textures, live buffers and recorded calls through recorder, the object
    // under device.
    LevelSceneTest() : recorder(new RecordingDevice) { device.SetD3DDevice(recorder); }

    RecordingDevice* recorder;
    dxDevice8 device;
};

TEST_F(LevelSceneTest, BuildsEveryObjectAndCallsTheHooksInOrder) {
    auto level = ReadWrittenLevel(SceneLevel());
    ASSERT_NE(level, nullptr);
    std::vector<std::string> events;
    LevelSceneHooks hooks;
    hooks.meshesParsed = [&](int count) { events.push_back("meshes " + std::to_string(count)); };
    // beforePages receives whether 32-bit pages will be made, and the check inside it shows that
    // it runs before any texture exists.
    hooks.beforePages = [&](bool use32) {
        events.push_back(use32 ? "pages 32" : "pages 16");
        EXPECT_EQ(recorder->liveTextures, 0);  // the notice comes before the pages
    };
    LevelScene scene;
    BuildLevelScene(level.get(), nullptr, &device, &scene, hooks);
    // SceneLevel yields three meshes and 16-bit pages, so the mesh count arrives first and the
    // page notice after it.
    EXPECT_EQ(events, (std::vector<std::string>{"meshes 3", "pages 16"}));
    ASSERT_NE(scene.meshes, nullptr);
    EXPECT_EQ(scene.meshes->GetCount(), 3);
    EXPECT_FALSE(scene.textures->Is32Bit());
    EXPECT_EQ(recorder->liveTextures, 3);
    ASSERT_EQ(scene.moveables.size(), 2u);
    ASSERT_EQ(scene.staticMeshes.size(), 1u);
    EXPECT_EQ(scene.moveables[0]->GetMeshIndices(), (std::vector<int32_t>{0, 1, 2}));
    // Mesh 2 of moveable 0 takes its y offset of 20 from SceneLevel's mesh tree, while moveable
    // 1's third mesh has an x offset of 0.
    EXPECT_EQ(scene.moveables[0]->GetOffsets()[2].y, 20);
    EXPECT_EQ(scene.moveables[1]->GetOffsets()[2].x, 0);
    EXPECT_EQ(scene.staticMeshes[0]->GetMeshIndex(), 1);
    EXPECT_TRUE(scene.problems.empty());
    // The first face of mesh 0 is bound to the same 16-bit page 0 object that the textures hold.
    EXPECT_EQ(scene.meshes->GetBuffer(0)->GetPolygonTexture(0), scene.textures->GetPage16(0));
}

TEST_F(LevelSceneTest, RebuildingReleasesTheEarlierScene) {
    auto level = ReadWrittenLevel(SceneLevel());
    ASSERT_NE(level, nullptr);
    LevelScene scene;
    BuildLevelScene(level.get(), nullptr, &device, &scene);
    // A second build into the same scene must release the first, so the counts stay at three
    // textures and three buffers rather than six.
    BuildLevelScene(level.get(), nullptr, &device, &scene);
    EXPECT_EQ(recorder->liveTextures, 3);
    EXPECT_EQ(recorder->liveBuffers, 3);
    // Assigning an empty scene drops every texture and buffer, so both counters fall to zero.
    scene = LevelScene{};
    EXPECT_EQ(recorder->liveTextures, 0);
    EXPECT_EQ(recorder->liveBuffers, 0);
}

TEST_F(LevelSceneTest, ZeroAndOneMesh) {
    const struct {
        const char* name;
        size_t meshes;
    } cases[] = {{"no mesh", 0}, {"one mesh", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        level_writer::Level description = SceneLevel();
        // All three mesh pointers stay at 0 while the meshes shrink, so every object points at
        // mesh 0 whether it exists or not.
        description.meshes.resize(c.meshes);
        description.meshPointers = std::vector<uint32_t>{0, 0, 0};
        auto level = ReadWrittenLevel(description);
        ASSERT_NE(level, nullptr);
        int parsed = -1;
        LevelSceneHooks hooks;
        hooks.meshesParsed = [&](int count) { parsed = count; };
        LevelScene scene;
        BuildLevelScene(level.get(), nullptr, &device, &scene, hooks);
        EXPECT_EQ(parsed, static_cast<int>(c.meshes));
        EXPECT_EQ(scene.meshes != nullptr, c.meshes > 0);
        // The objects exist either way; without meshes they draw nothing.
        ASSERT_EQ(scene.moveables.size(), 2u);
        ASSERT_EQ(scene.staticMeshes.size(), 1u);
        recorder->calls.clear();
        // Draw returns the mesh count each object claims, 3 for the moveable and 1 for the static
        // mesh. With one mesh this gives 3 + 1 = 4 DrawPrimitive calls.
        EXPECT_EQ(scene.moveables[0]->Draw(&device, 0, 0, 0, 0, 6), 3);
        EXPECT_EQ(scene.staticMeshes[0]->Draw(&device, 0, 0, 0, 0, 6), 1);
        EXPECT_EQ(recorder->CallsNamed("DrawPrimitive").size(), c.meshes == 0 ? 0u : 4u);
    }
}

TEST_F(LevelSceneTest, WithoutDeviceObjectsAreMadeAndDrawNothing) {
    auto level = ReadWrittenLevel(SceneLevel());
    ASSERT_NE(level, nullptr);
    LevelScene scene;
    // Without a device the meshes are still parsed, but no page texture is made, so drawing
    // through either device issues no primitive.
    BuildLevelScene(level.get(), nullptr, nullptr, &scene);
    ASSERT_NE(scene.meshes, nullptr);
    EXPECT_EQ(scene.textures->GetPage16(0), nullptr);
    EXPECT_EQ(scene.moveables[0]->Draw(nullptr, 0, 0, 0, 0, 6), 3);
    EXPECT_EQ(scene.staticMeshes[0]->Draw(&device, 0, 0, 0, 0, 6), 1);
    EXPECT_TRUE(recorder->CallsNamed("DrawPrimitive").empty());
    // A null level empties the scene: no meshes and no moveables.
    BuildLevelScene(nullptr, nullptr, nullptr, &scene);
    EXPECT_EQ(scene.meshes, nullptr);
    EXPECT_TRUE(scene.moveables.empty());
}

TEST_F(LevelSceneTest, ProblemsAreGroupedByKind) {
    level_writer::Level description = SceneLevel();
    // Many moveables that all point past the mesh pointers.
    level_writer::Moveable broken;
    broken.numMeshes = 1;
    broken.startingMesh = 500;
    description.moveables.assign(1000, broken);
    auto level = ReadWrittenLevel(description);
    ASSERT_NE(level, nullptr);
    LevelScene scene;
    BuildLevelScene(level.get(), nullptr, &device, &scene);
    const std::vector<std::string> lines = scene.problems.Lines();
    // All 1000 hits are of one kind, so they fold into a single line that gives the count and the
    // first occurrence.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("1000 times"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("moveable 0, mesh 0: pointer 500 of 3"), std::string::npos) << lines[0];
}

// A kind counts as reported when the list holds at least one entry of it.
bool HasProblem(const LevelScene& scene, std::string_view kind) {
    return scene.problems.Count(kind) > 0;
}

// A small file may claim skeletons of millions of meshes: past the budget
// a moveable stays listed but unbuilt, draws nothing, and the problem is
// reported. Moveables within the budget are built as usual. (A moveable of
// millions of polygons is built: the frame that draws it is bounded.)
TEST_F(LevelSceneTest, MoveablesPastTheSkeletonBudgetAreLeftUnbuiltAndReported) {
    // Three moveables claim 1, 2 and 3 meshes, starting at 1, 0xFFFF and 2, against 0xFFFF
    // pointers. The first two must be built, and the third must stay unbuilt with the
    // skeleton-budget problem.
    const struct {
        const char* name;
        std::vector<level_writer::Moveable> moveables;
        std::vector<level_writer::Mesh> meshes;
        size_t pointers;
        std::vector<bool> built;
        std::string_view problem;
    } cases[] = {
        {"skeleton meshes over all moveables",
         {{1, 1, 0, 0, 0, 0}, {2, 0xFFFF, 0, 0, 0, 0}, {3, 2, 0, 0, 0, 0}},
         {Square(50, 0)},
         0xFFFF,
         {true, true, false},
         model_problem::kSkeletonBudgetSpent},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        level_writer::Level description;
        description.meshes = c.meshes;
        description.meshPointers = std::vector<uint32_t>(c.pointers, 0);
        description.moveables = c.moveables;
        auto level = ReadWrittenLevel(description);
        ASSERT_NE(level, nullptr);
        LevelScene scene;
        BuildLevelScene(level.get(), nullptr, &device, &scene);
        // Unbuilt moveables stay listed, so the sizes match; an unbuilt one reports zero meshes,
        // and drawing it issues no primitive.
        ASSERT_EQ(scene.moveables.size(), c.built.size());
        EXPECT_TRUE(HasProblem(scene, c.problem));
        for (size_t i = 0; i < c.built.size(); ++i) {
            SCOPED_TRACE("moveable " + std::to_string(i));
            const int32_t claimed = c.moveables[i].numMeshes;
            EXPECT_EQ(scene.moveables[i]->GetNumMeshes(), c.built[i] ? claimed : 0);
            if (c.built[i]) continue;
            recorder->calls.clear();
            scene.moveables[i]->Draw(&device, 0, 0, 0, 0, 6);
            EXPECT_TRUE(recorder->CallsNamed("DrawPrimitive").empty());
        }
    }
}

TEST_F(LevelSceneTest, MeshCountBeyondTheLevelDataIsCutToIt) {
    auto level = ReadWrittenLevel(SceneLevel());
    ASSERT_NE(level, nullptr);
    // As if the count claimed more words than the block could hold.
    level->numMeshData = level->levelDataSize;
    // The mesh words are replaced with zeroed words of the new count, so parsing reads nothing but
    // zeros.
    level->meshData = LevelArray<uint16_t>(level->numMeshData);
    LevelScene scene;
    BuildLevelScene(level.get(), nullptr, &device, &scene);
    EXPECT_TRUE(HasProblem(scene, model_problem::kMeshBlockTooLong));
    // Zero words parse as empty meshes of 20 bytes, no more than the block holds.
    EXPECT_LE(scene.meshes->GetCount(), static_cast<int32_t>(level->levelDataSize / 20 + 1));
}

// Damaged levels of every kind the writer makes go through the whole
// model and a draw of every object; the device checks every draw.
std::vector<std::pair<std::string, level_writer::Damage>> Damages() {
    using level_writer::Chunk;
    using level_writer::Damage;
    // Each entry pairs a readable name, used as the trace, with one damage.
    std::vector<std::pair<std::string, Damage>> damages;
    for (level_writer::Field field : level_writer::AllFields()) {
        // Five values for every field: zero, small counts and two large ones.
        for (uint32_t value : {0u, 1u, 3u, 0xFFFFu, 0x7FFFFu}) {
            Damage damage;
            damage.fieldValues[field] = value;
            damages.emplace_back(std::string(level_writer::FieldName(field)) + "=" + std::to_string(value), damage);
        }
    }
    // For each of the four chunks there is an empty stream, a claim of 100000 extra bytes, and 64
    // bytes of 0xA5 placed at offsets 0, 10 and 200.
    for (Chunk chunk : {Chunk::Tex32, Chunk::Tex16, Chunk::Misc, Chunk::LevelData}) {
        Damage empty;
        empty.emptyStreams.insert(chunk);
        damages.emplace_back("empty stream " + std::to_string(static_cast<int>(chunk)), empty);
        Damage extra;
        extra.declaredExtra[chunk] = 100000;
        damages.emplace_back("declared extra " + std::to_string(static_cast<int>(chunk)), extra);
        for (size_t offset : {0u, 10u, 200u}) {
            Damage garbage;
            garbage.garbage.push_back({chunk, offset, std::vector<uint8_t>(64, 0xA5)});
            damages.emplace_back("garbage " + std::to_string(static_cast<int>(chunk)) + "@" + std::to_string(offset),
                                 garbage);
        }
    }
    // The file is cut at six lengths, from nothing up to 20000 bytes.
    for (size_t cut : {0u, 5u, 40u, 2000u, 6000u, 20000u}) {
        Damage truncated;
        truncated.truncateAt = cut;
        damages.emplace_back("truncated at " + std::to_string(cut), truncated);
    }
    return damages;
}

TEST(DamagedLevelTest, EveryDamageGoesThroughTheWholeModel) {
    level_writer::Level description = SceneLevel();
    // One page only, and faces that point nowhere.
    description.tex32.resize(trTextura::kPage32Bytes);
    description.tex16.resize(trTextura::kPage16Bytes);
    description.meshes[2].rectangles[0].vertices = {0, 1, 2, 40};
    description.meshes[1].rectangles[0].texture = 77;
    description.meshTrees.push_back(9);
    int opened = 0;
    for (const auto& [name, damage] : Damages()) {
        SCOPED_TRACE(name);
        std::unique_ptr<trLevel> level;
        try {
            level = ReadWrittenLevel(description, damage);
        } catch (const std::bad_alloc&) {
            continue;  // a count asking for more memory than there is
        }
        // A null level means the reader rejected this damage; only levels that open are counted.
        if (!level) continue;
        ++opened;
        // Each opened level is built twice on fresh recorders. Both builds draw through the
        // recording device, so a scene built without a device is checked as well.
        for (const bool withDevice : {true, false}) {
            auto* recorder = new RecordingDevice;
            dxDevice8 device;
            device.SetD3DDevice(recorder);
            LevelScene scene;
            BuildLevelScene(level.get(), nullptr, withDevice ? &device : nullptr, &scene);
            for (auto& moveable : scene.moveables) {
                // A moveable draws as many meshes as it holds, so an unbuilt one gives zero.
                EXPECT_EQ(moveable->Draw(&device, 1, 2, 0, 0, 6), moveable->GetNumMeshes());
            }
            for (auto& staticMesh : scene.staticMeshes) EXPECT_EQ(staticMesh->Draw(&device, 1, 2, 0, 0, 6), 1);
            // The recorder counts any draw that reaches past a vertex buffer, and none may happen.
            EXPECT_EQ(recorder->drawsOutsideBuffer, 0);
            scene = LevelScene{};
            EXPECT_EQ(recorder->liveBuffers, 0);
            EXPECT_EQ(recorder->liveTextures, 0);
        }
    }
    // More than 200 damaged files must open, so the test cannot pass just by having the reader
    // reject nearly all of them.
    EXPECT_GT(opened, 200);
}

}  // namespace
