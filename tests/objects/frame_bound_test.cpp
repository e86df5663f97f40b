// The bound on one object's frame: the fill-rate level draws only what fits
// and says so; ordinary objects draw whole, as without the bound.
#include <gtest/gtest.h>

#include <vector>

#include "fill_rate_level.h"
#include "objects/level_scene.h"
#include "render/frame_work_budget.h"
#include "sample_level.h"
#include "tests/render/offscreen_view.h"
#include "written_level.h"

namespace {

class FrameBoundTest : public OffscreenView {
protected:
    void TearDown() override {
        scene = LevelScene{};
        OffscreenView::TearDown();
    }

    LevelScene scene;
};

TEST_F(FrameBoundTest, TheFillRateLevelDrawsOnlyWhatFitsInOneFrame) {
    auto level = ReadWrittenLevel(fill_rate_level::Build());
    ASSERT_NE(level, nullptr);
    BuildLevelScene(level.get(), main, device, &scene);
    ASSERT_EQ(scene.moveables.size(), 1u);

    FrameWorkBudget budget;
    BeginFrame();
    {
        BoundedDrawing bounded(device, &budget);
        EXPECT_EQ(scene.moveables[0]->Draw(device, 0, 0, 0, 0, 6), fill_rate_level::kMeshUses);
    }
    EndFrame();
    EXPECT_TRUE(budget.Exhausted());
    EXPECT_LE(budget.Spent(), budget.Limit());
    EXPECT_EQ(budget.PolygonsDrawn() + budget.PolygonsLeftOut(), static_cast<size_t>(fill_rate_level::kQuads));
    // Every quad covers the screen, so each costs a polygon and a screen.
    const double perQuad = FrameWorkBudget::kPolygonWork + FrameWorkBudget::kScreenWork;
    EXPECT_EQ(budget.PolygonsDrawn(), static_cast<size_t>(budget.Limit() / perQuad));
    EXPECT_EQ(Pixel(kWidth / 2, kHeight / 2), kRed) << "what fits is drawn";
    EXPECT_EQ(Pixel(0, 0), kRed);
}

TEST_F(FrameBoundTest, OrdinaryObjectsDrawWholeFromAnyCamera) {
    auto level = ReadWrittenLevel(BuildSampleLevel());
    ASSERT_NE(level, nullptr);
    BuildLevelScene(level.get(), main, device, &scene);
    ASSERT_FALSE(scene.moveables.empty());
    struct Camera {
        int panX, panY, rotY, rotX, zoom;
    };
    // The start, turned, and zoomed in until the objects pass the eye.
    const Camera cameras[] = {{0, 0, 0, 0, 6}, {-24, 48, 1200, -2400, 6}, {0, 0, 1, 2, 60}, {0, 0, 3, 0, 600}};
    const auto check = [&](auto& object, const char* kind, size_t index) {
        for (const Camera& c : cameras) {
            FrameWorkBudget budget;
            BeginFrame();
            {
                BoundedDrawing bounded(device, &budget);
                object.Draw(device, c.panX, c.panY, c.rotY, c.rotX, c.zoom);
            }
            EndFrame();
            EXPECT_FALSE(budget.Exhausted()) << kind << ' ' << index << " at zoom " << c.zoom;
            EXPECT_EQ(budget.PolygonsLeftOut(), 0u) << kind << ' ' << index;
            EXPECT_GT(budget.PolygonsDrawn(), 0u) << kind << ' ' << index;
            // Far below the bound: a level's largest objects hold some
            // hundred times the polygons of these.
            EXPECT_LT(budget.Spent(), budget.Limit() / 20) << kind << ' ' << index << " at zoom " << c.zoom;
        }
    };
    for (size_t i = 0; i < scene.moveables.size(); ++i) check(*scene.moveables[i], "moveable", i);
    for (size_t j = 0; j < scene.staticMeshes.size(); ++j) check(*scene.staticMeshes[j], "static mesh", j);
}

}  // namespace
