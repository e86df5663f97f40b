#include <gtest/gtest.h>

#include "objects/level_scene.h"
#include "platform/d3d8/d3d8.h"
#include "scene_level.h"
#include "tests/render/offscreen_view.h"

namespace {

class ScenePixelsTest : public OffscreenView {
protected:
    void TearDown() override {
        scene = LevelScene{};
        OffscreenView::TearDown();
    }

    LevelScene scene;
};

// Squares of half size 50 level units are 5 device units, 30 at zoom 6.
// Moveable 0's meshes sit at offsets (0, 0), (20, 0) and (0, 20), so 120
// apart at zoom 6.
TEST_F(ScenePixelsTest, MoveableAndSharedStaticMeshLandWithTheirOwnTransforms) {
    auto level = ReadWrittenLevel(SceneLevel());
    ASSERT_NE(level, nullptr);
    for (const bool refuse32 : {false, true}) {
        SCOPED_TRACE(refuse32 ? "16-bit pages" : "32-bit pages");
        d3d8_settings::SetRefuseA8R8G8B8(refuse32);
        BuildLevelScene(level.get(), &main, device.get(), &scene);
        d3d8_settings::SetRefuseA8R8G8B8(false);
        ASSERT_EQ(scene.textures->Is32Bit(), !refuse32);
        ASSERT_TRUE(scene.problems.empty());

        // The moveable panned down by 150, then the static mesh, which shares
        // the moveable's green mesh, panned up by 150.
        BeginFrame();
        EXPECT_EQ(scene.moveables[0]->Draw(device.get(), 0, -150, 0, 0, 6), 3);
        EXPECT_EQ(scene.staticMeshes[0]->Draw(device.get(), 0, 150, 0, 0, 6), 1);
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
}

TEST_F(ScenePixelsTest, StackedMoveableHangsMeshesOffItsRoot) {
    auto level = ReadWrittenLevel(SceneLevel());
    ASSERT_NE(level, nullptr);
    BuildLevelScene(level.get(), &main, device.get(), &scene);
    // Moveable 1: mesh 1 at (10, 0), mesh 2 at (0, -10) from mesh 0; at zoom 6, 60 units.
    BeginFrame();
    scene.moveables[1]->Draw(device.get(), 0, 0, 0, 0, 6);
    EndFrame();
    EXPECT_EQ(Pixel(ScreenX(-20), ScreenY(20)), kRed);
    EXPECT_EQ(Pixel(ScreenX(80), ScreenY(0)), kGreen);
    EXPECT_EQ(Pixel(ScreenX(0), ScreenY(-80)), kBlue);
}

}  // namespace
