// The level view's pacing of a moving picture: which detail the next frame
// is drawn at, given the last frames' times and whether all rests, and the
// frames shown a second. Times are given, no clock is read.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "level_view/frame_pacing.h"

namespace {

using level_view::FrameDetail;
using level_view::FramePacing;
using level_view::FrameRate;

struct Timed {
    FrameDetail detail;
    double seconds;
};

struct PacingCase {
    std::string name;
    std::vector<Timed> frames;  // told in order
    double lastMove;            // when the camera last moved (or something animated)
    double now;                 // when the next frame begins
    FrameDetail expected;
};

constexpr FrameDetail kFull = FrameDetail::Full;
constexpr FrameDetail kHalf = FrameDetail::HalfPixels;
constexpr FrameDetail kQuarter = FrameDetail::QuarterPixels;

TEST(FramePacing, ChoosesTheFinestDetailThatFitsWhileMovingAndFullAtRest) {
    const double moving = 10.05;  // 50 ms after the move at 10
    const std::vector<PacingCase> cases = {
        {"no frame timed yet: full", {}, 10, moving, kFull},
        {"a light frame while moving stays full", {{kFull, 0.010}}, 10, moving, kFull},
        {"just within the budget", {{kFull, 0.033}}, 10, moving, kFull},
        {"a little over: half the pixels", {{kFull, 0.050}}, 10, moving, kHalf},
        {"far over (the large level at rest): a quarter", {{kFull, 0.825}}, 10, moving, kQuarter},
        {"a quarter still too slow stays a quarter", {{kQuarter, 0.200}}, 10, moving, kQuarter},
        {"a quarter of 4 ms guesses 16 at full: full", {{kQuarter, 0.004}}, 10, moving, kFull},
        {"a quarter of 12 ms guesses 24 at half, 48 at full", {{kQuarter, 0.012}}, 10, moving, kHalf},
        {"half at 16 ms guesses 32 at full: full", {{kHalf, 0.016}}, 10, moving, kFull},
        {"half at 20 ms guesses 40 at full: stays half", {{kHalf, 0.020}}, 10, moving, kHalf},
        {"the mean of the last frames, not the last alone",
         {{kFull, 0.010}, {kFull, 0.010}, {kFull, 0.010}, {kFull, 0.130}},
         10,
         moving,
         kHalf},
        {"only the last four count",
         {{kFull, 0.900}, {kFull, 0.010}, {kFull, 0.010}, {kFull, 0.010}, {kFull, 0.010}},
         10,
         moving,
         kFull},
        {"at rest: full however slow", {{kQuarter, 0.300}}, 10, 10.25, kFull},
        {"not yet at rest", {{kQuarter, 0.300}}, 10, 10.15, kQuarter},
        {"a negative time is not kept", {{kFull, -1.0}, {kFull, 0.010}}, 10, moving, kFull},
        {"nor one that is no number", {{kFull, std::nan("")}, {kFull, 0.010}}, 10, moving, kFull},
    };
    for (const PacingCase& test : cases) {
        FramePacing pacing;
        for (const Timed& frame : test.frames) pacing.FrameTimed(frame.detail, frame.seconds);
        pacing.Moved(test.lastMove);
        EXPECT_EQ(pacing.NextDetail(test.now), test.expected) << test.name;
    }
}

TEST(FramePacing, RestsOnlyOnceNothingHasMovedForAWhileAndForgetsALevelsTimes) {
    FramePacing pacing;
    EXPECT_TRUE(pacing.Resting(0)) << "nothing has moved yet";
    pacing.Moved(5);
    pacing.Moved(4);  // an older move does not bring the rest forward
    EXPECT_FALSE(pacing.Resting(5.1));
    EXPECT_DOUBLE_EQ(pacing.RestsAt(), 5 + FramePacing::kRestSeconds);
    EXPECT_TRUE(pacing.Resting(pacing.RestsAt()));

    pacing.FrameTimed(kFull, 0.5);
    EXPECT_EQ(pacing.NextDetail(5.1), kQuarter);
    pacing.Forget();
    EXPECT_EQ(pacing.NextDetail(5.1), kFull) << "a new level starts from full";

    EXPECT_TRUE(FramePacing::DropOnCameraMove(true)) << "a picture for the camera at rest is given up";
    EXPECT_FALSE(FramePacing::DropOnCameraMove(false)) << "a moving frame is finished, so that frames keep coming";
}

TEST(FramePacing, DetailSizesHaveTheirShareOfThePixels) {
    EXPECT_EQ(level_view::DetailSize(1280, 720, kFull).width, 1280);
    const level_view::PictureSize half = level_view::DetailSize(1280, 720, kHalf);
    EXPECT_EQ(half.width, 905);
    EXPECT_EQ(half.height, 509);
    const level_view::PictureSize quarter = level_view::DetailSize(1280, 720, kQuarter);
    EXPECT_EQ(quarter.width, 640);
    EXPECT_EQ(quarter.height, 360);
    const level_view::PictureSize tiny = level_view::DetailSize(1, 0, kQuarter);
    EXPECT_EQ(tiny.width, 1);
    EXPECT_EQ(tiny.height, 1) << "never an empty picture";
}

TEST(FrameRate, CountsFramesShownOverAboutTheLastSecond) {
    FrameRate rate;
    EXPECT_FALSE(rate.PerSecond()) << "no frame yet";
    rate.Start(100);
    EXPECT_FALSE(rate.PerSecond()) << "drawing, nothing shown yet";
    rate.FrameShown(100.8);
    ASSERT_TRUE(rate.PerSecond());
    EXPECT_NEAR(*rate.PerSecond(), 1.25, 1e-9) << "the first frame, from the move that asked for it";

    // Thirty frames a second for two seconds: the window holds the last
    // second's, not the slow first frame.
    for (int k = 1; k <= 60; ++k) rate.FrameShown(100.8 + k / 30.0);
    EXPECT_NEAR(*rate.PerSecond(), 30.0, 1e-6);

    // Slow frames, 825 ms apart: the rate is the frames', not 1 / the last
    // frame's drawing time, and not counted over a second without them.
    rate.Start(200);
    for (int k = 1; k <= 5; ++k) rate.FrameShown(200 + 0.825 * k);
    EXPECT_NEAR(*rate.PerSecond(), 1 / 0.825, 1e-6);

    // A start after a rest forgets the frames before it.
    rate.Start(300);
    EXPECT_FALSE(rate.PerSecond());
}

}  // namespace
