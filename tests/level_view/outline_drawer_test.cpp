#include "level_view/outline_drawer.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "world_render/offscreen_context.h"
#include "world_render/render_surface.h"

namespace {

constexpr int kWidth = 320, kHeight = 240;

// Lines of three styles, one drawn over another, each group holding lines
// more than once (one also in a later group of another colour), and a line
// that passes behind the eye.
std::vector<level_view::OutlineGroup> OverlappingGroups(const world_render::ViewCamera& camera) {
    level_view::OutlineGroup red{{1.0f, 0.0f, 0.0f, 1.0f}, {}}, green{{0.0f, 1.0f, 0.0f, 2.0f}, {}},
        blue{{0.2f, 0.4f, 1.0f, 3.0f}, {}};
    for (int i = 0; i < 40; ++i) {
        const float f = static_cast<float>(i);
        const level_view::LineSegment line{{-1024.0f + 37 * f, 64.0f * (i % 5), -900.0f + 41 * f},
                                           {900.0f - 29 * f, -128.0f, 1000.0f - 53 * f}};
        red.lines.push_back(line);
        if (i % 3 == 0) red.lines.push_back(line);
        if (i % 4 == 0) green.lines.push_back(line);
        green.lines.push_back({{line.from.x, line.from.y, -line.from.z}, {line.to.z, 0.0f, line.to.x}});
    }
    blue.lines.push_back({world::Vec3{}, world_render::Eye(camera) * 2.0f});
    blue.lines.push_back(blue.lines.back());
    blue.lines.push_back(red.lines[5]);
    return {red, green, blue};
}

class OutlineDrawerTest : public ::testing::Test {
protected:
    void SetUp() override {
        context_ = world_render::OffscreenContext::Create(&error_);
        ASSERT_NE(context_, nullptr) << "an offscreen OpenGL context is needed (Mesa's EGL surfaceless platform): "
                                     << error_;
        ASSERT_TRUE(surface_.Bind(kWidth, kHeight));
        // As the renderer leaves it for the overlay drawn after a frame.
        glClipControl(GL_LOWER_LEFT, GL_ZERO_TO_ONE);
        camera_.distance = 3000.0f;
        camera_.yaw = 0.4f;
        camera_.pitch = 0.5f;
    }
    void TearDown() override {
        if (context_ && context_->MakeCurrent()) {
            surface_ = world_render::RenderSurface();
        }
    }
    std::vector<std::uint32_t> Cleared() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        surface_.Bind(kWidth, kHeight);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        return surface_.ReadColour();
    }

    std::string error_;
    std::unique_ptr<world_render::OffscreenContext> context_;
    world_render::RenderSurface surface_;
    world_render::ViewCamera camera_;
};

// The buffer's lines, each written once, give the pixels the lines drawn
// one by one give, in the groups' order and styles.
TEST_F(OutlineDrawerTest, DrawsThePixelsOfTheLinesDrawnOneByOne) {
    const std::vector<level_view::OutlineGroup> groups = OverlappingGroups(camera_);
    const std::vector<std::uint32_t> empty = Cleared();
    for (const level_view::OutlineGroup& group : groups)
        level_view::DrawOutlines(camera_, kWidth, kHeight, group.lines, group.style);
    const std::vector<std::uint32_t> oneByOne = surface_.ReadColour();
    ASSERT_NE(oneByOne, empty);

    std::unique_ptr<level_view::OutlineDrawer> drawer = level_view::OutlineDrawer::Create(&error_);
    ASSERT_NE(drawer, nullptr) << error_;
    drawer->SetLines(groups);
    EXPECT_EQ(drawer->Lines(), 40u + (40u + 10u) + 2u) << "each group's lines once";
    Cleared();
    drawer->Draw(camera_, kWidth, kHeight);
    const std::vector<std::uint32_t> buffered = surface_.ReadColour();
    std::size_t differing = 0;
    for (std::size_t i = 0; i < buffered.size(); ++i) differing += buffered[i] != oneByOne[i] ? 1 : 0;
    EXPECT_EQ(differing, 0u);

    // Lines set again replace the others; none leave the picture alone.
    drawer->SetLines({});
    EXPECT_EQ(drawer->Lines(), 0u);
    Cleared();
    drawer->Draw(camera_, kWidth, kHeight);
    EXPECT_EQ(surface_.ReadColour(), empty);
    drawer.reset();
}

}  // namespace
