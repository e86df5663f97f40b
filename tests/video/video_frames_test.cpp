// Videos of a level drawn frame by frame: the corridor's flyby recorded
// and decoded (its frame count, size, and the pixels of known frames as
// the renderer draws their shots), a recording stopped part way, and an
// object's animation showing tick T in frame T x fps / 30.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "decoded_video.h"
#include "flyby_level.h"
#include "view_test_level.h"
#include "video/animation_frames.h"
#include "video/flyby_frames.h"
#include "world/animation_decoder.h"
#include "world/hidden_data_decoder.h"
#include "world_render/prepared_level.h"
#include "world_render/shot_camera.h"

namespace {

namespace fs = std::filesystem;
using namespace level_writer;

constexpr int kVideoWidth = 160, kVideoHeight = 120, kFps = 10;
constexpr std::uint16_t kSpeed = 64;  // 1.6 seconds from one camera to the next

// The corridor drawn: a red floor, green ceiling, yellow far wall, blue sides.
Level DrawnCorridor() {
    Level level = view_test::PagedLevel();
    view_test::BoxRoomPlan plan;
    plan.width = static_cast<std::int16_t>(flyby_level::kWidth);
    plan.depth = static_cast<std::int16_t>(flyby_level::kLength);
    plan.height = static_cast<std::int16_t>(flyby_level::kHeight);
    plan.textures = {view_test::kRed,   view_test::kGreen, view_test::kYellow,
                     view_test::kWhite, view_test::kBlue,  view_test::kBlue};
    level.rooms = {MakeRoom(view_test::BoxRoom(plan))};
    level.flybyCameras = FlybyCameras(flyby_level::CorridorCameras(kSpeed));
    return level;
}

class VideoFrames : public view_test::ViewPixels {
protected:
    void SetUp() override {
        ViewPixels::SetUp();
        folder = fs::path(testing::TempDir()) / ("video_frames_" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // The picture the renderer draws from `camera` at the video's size.
    world_render::WorldPicture Drawn(const world_render::ViewCamera& from) {
        std::string error;
        EXPECT_TRUE(view->Draw(from, kVideoWidth, kVideoHeight, {}, &error)) << error;
        return view->Picture();
    }

    fs::path folder;
};

video_test::Rgb At(const world_render::WorldPicture& picture, int x, int y) {
    const std::uint32_t argb = picture.pixels.at(static_cast<std::size_t>(y * picture.width + x));
    return {static_cast<int>(argb >> 16 & 0xFF), static_cast<int>(argb >> 8 & 0xFF), static_cast<int>(argb & 0xFF)};
}

::testing::AssertionResult Near(const video_test::Rgb& a, const video_test::Rgb& b, int tolerance) {
    if (std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.r << ", " << a.g << ", " << a.b << ") is not (" << b.r << ", "
                                         << b.g << ", " << b.b << ")";
}

TEST_F(VideoFrames, AFlybyVideoHoldsEveryFrameOfThePlayAsTheRendererDrawsIt) {
    Show(DrawnCorridor());
    const world::HiddenData hidden = world::DecodeHiddenData(*loaded->level);
    ASSERT_EQ(hidden.flybys.size(), 1u);
    const world::FlybyPath path(hidden.flybys[0]);
    ASSERT_NEAR(path.Duration(), 3.2, 1e-3);
    const video::FrameCount count = video::FramesOf(path.Duration(), kFps);
    ASSERT_EQ(count.count, 33u);  // 0 to 3.2 seconds, a tenth apart
    ASSERT_FALSE(count.cut);

    const std::string out = (folder / "flyby.mp4").string();
    const video::VideoSettings settings{kVideoWidth, kVideoHeight, kFps};
    std::string error;
    std::unique_ptr<video::FrameSink> sink = video::OpenFrameSink(out, settings, &error);
    ASSERT_NE(sink, nullptr) << error;
    std::size_t told = 0;
    const video::RecordOutcome outcome = video::RecordFrames(*view, video::FlybyFrames(path, kFps, count.count),
                                                             settings, *sink, [&](std::size_t done, std::size_t total) {
                                                                 EXPECT_EQ(done, ++told);
                                                                 EXPECT_EQ(total, count.count);
                                                                 return true;
                                                             });
    ASSERT_EQ(outcome.result, video::Recorded::kDone) << outcome.error;
    EXPECT_EQ(told, count.count);
    EXPECT_EQ(outcome.framesDrawnInPart, 0u);

    const video_test::DecodedVideo decoded = video_test::DecodeVideo(out, &error);
    ASSERT_TRUE(error.empty()) << error;
    EXPECT_EQ(decoded.width, kVideoWidth);
    EXPECT_EQ(decoded.height, kVideoHeight);
    ASSERT_EQ(decoded.frames.size(), count.count);
    // High in the picture: the ceiling while the far wall is far, the
    // wall once the camera is near it; each as the renderer draws the
    // frame's shot.
    const int x = kVideoWidth / 2, y = 12;
    const world_render::WorldPicture first = Drawn(world_render::ShotCamera(path.ShotAt(0.0)));
    const world_render::WorldPicture last = Drawn(world_render::ShotCamera(path.ShotAt(3.2)));
    ASSERT_FALSE(Near(At(first, x, y), At(last, x, y), 60));
    EXPECT_TRUE(Near(decoded.Pixel(0, x, y), At(first, x, y), 16));
    EXPECT_TRUE(Near(decoded.Pixel(32, x, y), At(last, x, y), 16));
    EXPECT_TRUE(Near(decoded.Pixel(16, kVideoWidth / 2, kVideoHeight / 2),
                     At(Drawn(world_render::ShotCamera(path.ShotAt(1.6))), kVideoWidth / 2, kVideoHeight / 2), 16));
}

// Stopped after ten frames (a cancel): no video, no frame left behind.
TEST_F(VideoFrames, ARecordingStoppedPartWayLeavesNothing) {
    Show(DrawnCorridor());
    const world::FlybyPath path(world::DecodeHiddenData(*loaded->level).flybys.at(0));
    for (const char* name : {"stopped.webm", "stopped/"}) {
        SCOPED_TRACE(name);
        const video::VideoSettings settings{kVideoWidth, kVideoHeight, kFps};
        std::string error;
        std::unique_ptr<video::FrameSink> sink = video::OpenFrameSink((folder / name).string(), settings, &error);
        ASSERT_NE(sink, nullptr) << error;
        const video::RecordOutcome outcome =
            video::RecordFrames(*view, video::FlybyFrames(path, kFps, 33), settings, *sink,
                                [](std::size_t done, std::size_t) { return done < 10; });
        EXPECT_EQ(outcome.result, video::Recorded::kStopped);
        sink.reset();
        EXPECT_TRUE(fs::is_empty(folder));
    }
}

// Moveable 0: a blue plate with a red one 300 ahead that turns a quarter
// about Y over ticks 0..4 (as the posed moveable's tests have it).
Level SwingingLevel() {
    Level level = view_test::PagedLevel();
    const auto plate = [](std::int16_t centreZ, std::int16_t half, std::uint16_t region) {
        Mesh mesh;
        const auto low = static_cast<std::int16_t>(centreZ - half), high = static_cast<std::int16_t>(centreZ + half);
        const auto left = static_cast<std::int16_t>(-half);
        mesh.vertices = {{left, 0, low}, {half, 0, low}, {half, 0, high}, {left, 0, high}};
        mesh.normals.assign(4, MeshVertex{0, -16384, 0});
        mesh.rectangles = {{{0, 3, 2, 1}, region, 0}};
        return mesh;
    };
    level.meshes = {plate(0, 30, view_test::kBlue), plate(300, 60, view_test::kRed)};
    Moveable swing;
    swing.objectId = 5;
    swing.numMeshes = 2;
    swing.meshTree = AppendMeshTree(level.meshTrees, {{0, 0, 0, 0}});
    using Axis = KeyframeRotation::Axis;
    level_writer::Keyframe from, to;
    from.rotations = {KeyframeRotation::About(Axis::Y, 0), KeyframeRotation::About(Axis::Y, 0)};
    to.rotations = {KeyframeRotation::About(Axis::Y, 0), KeyframeRotation::About(Axis::Y, 1024)};
    level_writer::Animation record;
    record.frameRate = 4;
    record.frameEnd = 4;
    AppendAnimation(level, record, {from, to});
    level.moveables = {swing};
    return level;
}

// At 60 frames a second, frame 2T shows tick T: the same picture as the
// moveable posed at that tick, from the video's camera.
TEST_F(VideoFrames, AnAnimationVideoShowsTickTInFrameTTimesFpsOver30) {
    loaded = view_test::Load(SwingingLevel());
    const world::LevelPart alone = world::LevelPart::LoneMoveable(0);
    world_render::PreparedLevel prepared = world_render::PrepareLevel(*loaded->level, alone);
    const world::MoveableAnimations animations = world::DecodeAnimations(*loaded->level, 0);
    ASSERT_EQ(animations.clips.size(), 1u);
    constexpr int kVideoFps = 60;
    const video::FrameCount count = video::FramesOf(video::ClipSeconds(animations, 0), kVideoFps);
    EXPECT_EQ(count.count, 9u);  // ticks 0 to 4, two frames a tick
    const video::FrameSource source = video::AnimationFrames(
        prepared.world, animations, 0, 0.0f, kVideoFps, count.count, static_cast<float>(kVideoWidth) / kVideoHeight);
    for (const std::size_t frame : {0u, 3u, 4u, 8u}) {
        SCOPED_TRACE(frame);
        view->Upload(prepared.world, prepared.pages, ProblemList::Discarded());
        const world_render::ViewCamera seen = source.ready(frame, view->Renderer());
        const world_render::WorldPicture video = Drawn(seen);

        world_render::PreparedLevel posed = world_render::PrepareLevel(
            *loaded->level,
            world::LevelPart::LoneMoveable(0, world::AnimationTick{0, static_cast<float>(frame) * 30 / kVideoFps}));
        view->Upload(posed.world, posed.pages, ProblemList::Discarded());
        const world_render::WorldPicture expected = Drawn(seen);
        EXPECT_TRUE(video.pixels == expected.pixels);
    }
    // Frames 0 and 8 (ticks 0 and 4) differ: the red plate has turned.
    view->Upload(prepared.world, prepared.pages, ProblemList::Discarded());
    const world_render::WorldPicture start = Drawn(source.ready(0, view->Renderer()));
    const world_render::WorldPicture end = Drawn(source.ready(8, view->Renderer()));
    EXPECT_FALSE(start.pixels == end.pixels);
}

}  // namespace
