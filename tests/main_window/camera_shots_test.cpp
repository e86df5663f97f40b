// The level view's cameras: looking through a fixed camera shows what it
// looks at in the middle of the picture and Esc or a drag gives the
// user's camera back; the flyby player follows a flyby's path as the plain
// path does and stops at its end; File > Save video makes the flyby
// played into a video beside the window, and Cancel leaves nothing.
#include <FL/Fl.H>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "decoded_video.h"

#include "flyby_level.h"
#include "level_view/level_view_window.h"
#include "level_view/tools/flyby_player_tool.h"
#include "level_view/tools/lists_tool.h"
#include "level_view/tools/look_through_tool.h"
#include "level_view/tools/object_mode_tool.h"
#include "level_view/tools/save_video_tool.h"
#include "level_view/tools/selection_tool.h"
#include "level_view_link.h"
#include "looking_level.h"
#include "main_window_fixture.h"
#include "scratch_dir.h"
#include "test_levels.h"
#include "video/flyby_frames.h"
#include "world/flyby_path.h"

namespace {

using CameraShotsTest = MainWindowTest;

void PressKey(level_view::LevelViewWindow& window, int key) {
    Fl::e_keysym = key;
    Fl::e_state = 0;
    Fl::e_text = const_cast<char*>("");
    Fl::e_length = 0;
    Fl::handle(FL_KEYBOARD, &window);
}

void SendToView(level_view::LevelViewWindow& window, int event, int x, int y, int state, int button) {
    level_view::LevelGlView& view = window.View();
    Fl::e_x = view.x() + x;
    Fl::e_y = view.y() + y;
    Fl::e_x_root = window.x() + Fl::e_x;
    Fl::e_y_root = window.y() + Fl::e_y;
    Fl::e_state = state;
    Fl::e_keysym = FL_Button + button;
    Fl::e_clicks = 0;
    Fl::handle(event, &window);
}

void ExpectSameCamera(const world_render::ViewCamera& actual, const world_render::ViewCamera& expected) {
    EXPECT_FLOAT_EQ(actual.focus.x, expected.focus.x);
    EXPECT_FLOAT_EQ(actual.focus.y, expected.focus.y);
    EXPECT_FLOAT_EQ(actual.focus.z, expected.focus.z);
    EXPECT_FLOAT_EQ(actual.yaw, expected.yaw);
    EXPECT_FLOAT_EQ(actual.pitch, expected.pitch);
    EXPECT_FLOAT_EQ(actual.distance, expected.distance);
    EXPECT_FLOAT_EQ(actual.fovY, expected.fovY);
    EXPECT_FLOAT_EQ(actual.roll, expected.roll);
}

void ExpectNear(const world::Vec3& actual, const world::Vec3& expected, float tolerance = 1.0f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The middle of the view's last frame is the strip's red.
bool MiddleIsRed(level_view::LevelGlView& view) {
    Fl::flush();
    const std::vector<std::uint32_t> pixels = view.FramePixels();
    const std::size_t width = static_cast<std::size_t>(view.w()), height = static_cast<std::size_t>(view.h());
    if (pixels.size() != width * height) return false;
    const std::uint32_t argb = pixels[height / 2 * width + width / 2];
    const int r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    return r > g + 60 && r > b + 60;
}

level_view::LevelViewWindow& OpenLevelView() {
    level_view::LevelViewWindow* window = LevelView();
    if (window == nullptr) throw std::runtime_error("the level view did not open");
    Fl::flush();
    return *window;
}

// The camera's details offer "Look through": the view then stands at the
// camera with the item its trigger names in the middle; Esc gives the
// camera back as it was; so does a drag, which then turns that camera.
// Enter on the camera's row of the lists looks through it too.
TEST_F(CameraShotsTest, LookingThroughAFixedCameraShowsWhatItLooksAtAndEscOrADragGivesTheCameraBack) {
    OpenThroughMenu(test_levels::Write("looking.tr4", looking_level::Description()));
    ASSERT_TRUE(Choose("View/Level"));
    level_view::LevelViewWindow& window = OpenLevelView();
    level_view::LevelGlView& view = window.View();
    auto& look = window.Tool<level_view::LookThroughTool>();
    const world_render::ViewCamera user = view.Camera();
    ASSERT_FALSE(MiddleIsRed(view)) << "the level framed whole has the floor in the middle";

    ASSERT_TRUE(window.FollowLink("camera:0"));
    const std::string details = window.Tool<level_view::SelectionTool>().DetailsHtml();
    EXPECT_NE(details.find("href=\"look:camera:0\""), std::string::npos) << details;
    ASSERT_TRUE(window.FollowLink("look:camera:0"));
    EXPECT_TRUE(look.Looking());
    ExpectNear(world_render::Eye(view.Camera()), {looking_level::kItemX, -1600, 300});
    EXPECT_TRUE(MiddleIsRed(view));
    EXPECT_NE(window.StatusText().find("looking through camera 0, looking at item 0"), std::string::npos)
        << window.StatusText();

    // Object mode has a camera of its own; back from it, the view still
    // looks through the camera.
    PressKey(window, FL_Tab);
    PressKey(window, FL_Tab);
    EXPECT_TRUE(look.Looking());
    EXPECT_TRUE(MiddleIsRed(view));

    PressKey(window, FL_Escape);
    EXPECT_FALSE(look.Looking());
    ExpectSameCamera(view.Camera(), user);
    EXPECT_TRUE(level_view::HitOf(window.Selected()) == nullptr && !level_view::Empty(window.Selected()))
        << "Esc gave the camera back and left the selection";

    // C looks through the camera selected; a drag gives the camera back and turns it.
    PressKey(window, 'c');
    ASSERT_TRUE(look.Looking());
    SendToView(window, FL_PUSH, 300, 300, FL_BUTTON1, FL_LEFT_MOUSE);
    SendToView(window, FL_DRAG, 340, 300, FL_BUTTON1, 0);
    SendToView(window, FL_RELEASE, 340, 300, 0, FL_LEFT_MOUSE);
    EXPECT_FALSE(look.Looking());
    EXPECT_FLOAT_EQ(view.Camera().focus.x, user.focus.x);
    EXPECT_FLOAT_EQ(view.Camera().distance, user.distance);
    EXPECT_FLOAT_EQ(view.Camera().roll, 0.0f);
    EXPECT_NE(view.Camera().yaw, user.yaw) << "the drag turned the user's camera";

    PressKey(window, 'l');
    level_view::ListTable& cameras = window.Tool<level_view::ListsTool>().Lists().Table(level_view::ListKind::Cameras);
    ASSERT_EQ(cameras.rows(), 1);
    cameras.onRow(0, true);
    EXPECT_TRUE(look.Looking());
    EXPECT_TRUE(MiddleIsRed(view));
}

// Played from its first camera, the corridor's flyby puts the view where
// the plain path stands: at the first camera, at the middle one halfway,
// at the last at the end, where it stops; the bar shows the raw fields of
// the camera passed. Esc closes the player and gives the camera back.
TEST_F(CameraShotsTest, TheFlybyPlayerFollowsThePathAndStopsAtItsEnd) {
    using namespace flyby_level;
    OpenThroughMenu(test_levels::Write("flyby.tr4", Description(16)));
    ASSERT_TRUE(Choose("View/Level"));
    level_view::LevelViewWindow& window = OpenLevelView();
    level_view::LevelGlView& view = window.View();
    auto& player = window.Tool<level_view::FlybyPlayerTool>();
    const world_render::ViewCamera user = view.Camera();
    ASSERT_EQ(window.Session().Hidden().flybys.size(), 1u);
    const world::FlybyPath path(window.Session().Hidden().flybys[0]);
    const double duration = path.Duration();
    ASSERT_GT(duration, 1.0);

    ASSERT_TRUE(window.FollowLink("play:flyby:0:0"));
    ASSERT_TRUE(player.Shown());
    EXPECT_TRUE(player.Playing());
    const float x = kEyeX, y = kEyeY;
    ExpectNear(world_render::Eye(view.Camera()), {x, y, kFirstZ});
    ExpectNear(view.Camera().focus, {x, y, kFirstZ + kLookAhead});

    window.PlayOn(duration / 2);
    ExpectNear(world_render::Eye(view.Camera()), path.ShotAt(duration / 2).eye);
    ExpectNear(world_render::Eye(view.Camera()), {x, y, kFirstZ + kSpacing});
    EXPECT_NE(player.Bar().FieldsText().find("speed 16, timer 0, flags 0x0000"), std::string::npos)
        << player.Bar().FieldsText();

    window.PlayOn(duration);
    ExpectNear(world_render::Eye(view.Camera()), {x, y, kFirstZ + 2 * kSpacing});
    EXPECT_FALSE(player.Playing()) << "it stops at the end: nothing more is drawn";
    EXPECT_DOUBLE_EQ(player.Playback().Time(), duration);

    // Left steps back a camera; with Loop on, playing past the end starts again.
    PressKey(window, FL_Left);
    EXPECT_NEAR(player.Playback().Time(), path.TimeOfCamera(1), 1e-9);
    player.Playback().SetLoop(true);
    PressKey(window, ' ');
    ASSERT_TRUE(player.Playing());
    window.PlayOn(duration * 0.75);
    EXPECT_TRUE(player.Playing());
    EXPECT_NEAR(player.Playback().Time(), duration * 0.25, 1e-6);

    PressKey(window, FL_Escape);
    EXPECT_FALSE(player.Shown());
    EXPECT_FALSE(player.Playing());
    ExpectSameCamera(view.Camera(), user);
}

// Lets the window run until the video being made has ended and been told.
void WaitForVideo(level_view::SaveVideoTool& tool) {
    const auto start = std::chrono::steady_clock::now();
    while (tool.Making() && std::chrono::steady_clock::now() - start < std::chrono::seconds(120)) Fl::wait(0.05);
}

// The flyby played, saved at 160 x 120 and 10 frames a second, decodes to
// every frame of its play at that size; the window answered all along.
TEST_F(CameraShotsTest, SaveVideoMakesTheFlybyPlayedIntoAVideoThatDecodes) {
    OpenThroughMenu(test_levels::Write("flyby.tr4", flyby_level::Description(64)));
    ASSERT_TRUE(Choose("View/Level"));
    level_view::LevelViewWindow& window = OpenLevelView();
    auto& tool = window.Tool<level_view::SaveVideoTool>();
    EXPECT_FALSE(tool.ShowDialog()) << "nothing plays yet";
    ASSERT_TRUE(window.FollowLink("play:flyby:0:0"));
    ASSERT_TRUE(tool.ShowDialog());

    ScratchDir scratch;
    const std::string name = scratch.Path("flyby.mp4");
    tool.Dialog().SetFields({scratch.Path("flyby.avi"), "160", "120", "10", "0"});
    EXPECT_FALSE(tool.Save());
    EXPECT_NE(tool.Dialog().Message().find(".mp4 or .webm"), std::string::npos) << tool.Dialog().Message();
    tool.Dialog().SetFields({name, "160", "120", "10", "0"});
    ASSERT_TRUE(tool.Save());
    EXPECT_TRUE(tool.Making());
    WaitForVideo(tool);
    ASSERT_FALSE(tool.Making());
    EXPECT_EQ(tool.Dialog().Message().rfind("Saved", 0), 0u) << tool.Dialog().Message();
    EXPECT_NE(window.StatusText().find("flyby.mp4"), std::string::npos) << window.StatusText();

    std::string error;
    const video_test::DecodedVideo decoded = video_test::DecodeVideo(name, &error);
    ASSERT_TRUE(error.empty()) << error;
    const world::FlybyPath path(window.Session().Hidden().flybys[0]);
    EXPECT_EQ(decoded.frames.size(), video::FramesOf(path.Duration(), 10).count);
    EXPECT_EQ(decoded.width, 160);
    EXPECT_EQ(decoded.height, 120);
    EXPECT_NEAR(decoded.fps, 10.0, 0.01);
}

// An animation video of the moveable shown in object mode, cancelled as
// it begins, leaves nothing in its folder.
TEST_F(CameraShotsTest, ACancelledVideoLeavesNothing) {
    OpenThroughMenu(test_levels::Write("looking.tr4", looking_level::Description()));
    ASSERT_TRUE(Choose("View/Level"));
    level_view::LevelViewWindow& window = OpenLevelView();
    PressKey(window, FL_Tab);
    ASSERT_TRUE(window.Tool<level_view::ObjectModeTool>().Objects().Choose(world::ObjectSummary::Kind::Moveable, 0));
    auto& tool = window.Tool<level_view::SaveVideoTool>();
    ASSERT_TRUE(tool.ShowDialog());

    ScratchDir scratch;
    // Once round at a degree a second: six minutes of frames.
    tool.Dialog().SetFields({scratch.Path("turning.webm"), "320", "240", "30", "1"});
    ASSERT_TRUE(tool.Save());
    tool.Cancel();
    WaitForVideo(tool);
    ASSERT_FALSE(tool.Making());
    EXPECT_EQ(tool.Dialog().Message(), "Cancelled: nothing was saved.");
    EXPECT_TRUE(std::filesystem::is_empty(scratch.Dir())) << "nothing is left in the folder";
}

}  // namespace
