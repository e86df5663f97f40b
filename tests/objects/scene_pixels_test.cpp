#include <gtest/gtest.h>

#include "objects/level_scene.h"
#include "platform/d3d8/direct3d_settings.h"
#include "scene_level.h"
#include "tests/render/offscreen_view.h"

namespace {

class ScenePixelsTest : public OffscreenView {
protected:
    explicit ScenePixelsTest(const Direct3DSettings& settings = {}) : OffscreenView(settings) {}

    void TearDown() override {
        scene = LevelScene{};
        OffscreenView::TearDown();
    }

    LevelScene scene;
};

// The same scene drawn with the 32-bit pages and, on an adapter that
// refuses 32-bit textures, with the 16-bit ones.
class PageDepthTest : public ScenePixelsTest, public ::testing::WithParamInterface<bool> {
protected:
    PageDepthTest() : ScenePixelsTest(Direct3DSettings{.refuseA8R8G8B8 = GetParam()}) {}
};

// Squares of half size 50 level units are 5 device units, 30 at zoom 6.
// Moveable 0's meshes sit at offsets (0, 0), (20, 0) and (0, 20), so 120
// apart at zoom 6.
TEST_P(PageDepthTest, MoveableAndSharedStaticMeshLandWithTheirOwnTransforms) {
    auto level = ReadWrittenLevel(SceneLevel());
    ASSERT_NE(level, nullptr);
    BuildLevelScene(level.get(), main, device, &scene);
    ASSERT_EQ(scene.textures->Is32Bit(), !GetParam());
    ASSERT_TRUE(scene.problems.empty()) << scene.problems.Lines().front();

    // The moveable panned down by 150, then the static mesh, which shares
    // the moveable's green mesh, panned up by 150.
    BeginFrame();
    EXPECT_EQ(scene.moveables[0]->Draw(device, 0, -150, 0, 0, 6), 3);
    EXPECT_EQ(scene.staticMeshes[0]->Draw(device, 0, 150, 0, 0, 6), 1);
    EndFrame();
    EXPECT_EQ(Pixel(ScreenX(0), ScreenY(-150)), kRed);
    EXPECT_EQ(Pixel(ScreenX(120), ScreenY(-150)), kGreen);
    EXPECT_EQ(Pixel(ScreenX(0), ScreenY(-30)), kBlue);
    EXPECT_EQ(Pixel(ScreenX(0), ScreenY(150)), kGreen);
    // Edges of the squares: 30 units from their centres.
    EXPECT_EQ(Pixel(ScreenX(0), ScreenY(-150 + 25)), kRed);
    EXPECT_EQ(Pixel(ScreenX(0), ScreenY(-150 + 40)), kWhite);
    EXPECT_EQ(Pixel(ScreenX(120), ScreenY(150)), kWhite);
    EXPECT_EQ(Pixel(ScreenX(0), ScreenY(60)), kWhite);
}

INSTANTIATE_TEST_SUITE_P(Pages, PageDepthTest, ::testing::Bool(),
                         [](const auto& testInfo) { return testInfo.param ? "SixteenBit" : "ThirtyTwoBit"; });

TEST_F(ScenePixelsTest, StackedMoveableHangsMeshesOffItsRoot) {
    auto level = ReadWrittenLevel(SceneLevel());
    ASSERT_NE(level, nullptr);
    BuildLevelScene(level.get(), main, device, &scene);
    // Moveable 1: mesh 1 at (10, 0), mesh 2 at (0, -10) from mesh 0; at zoom 6, 60 units.
    BeginFrame();
    scene.moveables[1]->Draw(device, 0, 0, 0, 0, 6);
    EndFrame();
    EXPECT_EQ(Pixel(ScreenX(-20), ScreenY(20)), kRed);
    EXPECT_EQ(Pixel(ScreenX(80), ScreenY(0)), kGreen);
    EXPECT_EQ(Pixel(ScreenX(0), ScreenY(-80)), kBlue);
}

}  // namespace
