// Playing, stepping and chaining a moveable's clips.
#include <gtest/gtest.h>

#include "level_view/animation_playback.h"

namespace {

// Clip 0: ticks 0..10, goes on with clip 1 at tick 4; clip 1: 0..20,
// goes on with itself at 0; clip 2: 0..5, goes on with nothing known.
level_view::AnimationPlayback Playing() {
    level_view::AnimationPlayback playback;
    // Each clip is given as (last tick, next clip, tick in the next clip); the comment above
    // describes them.
    playback.SetClips({{10, 1, 4}, {20, 1, 0}, {5, std::nullopt, 0}});
    playback.SetPlaying(true);
    return playback;
}

TEST(AnimationPlayback, PlaysAtThirtyTicksASecondTimesTheSpeed) {
    level_view::AnimationPlayback playback = Playing();
    // At speed 1, 0.1 s times 30 ticks per second is 3 ticks.
    playback.Advance(0.1);
    EXPECT_FLOAT_EQ(playback.Tick(), 3.0f);
    playback.SetSpeed(2);
    // At speed 2, another 0.1 s adds 6 ticks: 3 + 6 = 9.
    playback.Advance(0.1);
    EXPECT_FLOAT_EQ(playback.Tick(), 9.0f);
    // Speeds outside [kSlowest, kFastest] are clamped; 100 and 0 land on the two ends.
    playback.SetSpeed(100);
    EXPECT_FLOAT_EQ(playback.Speed(), level_view::AnimationPlayback::kFastest);
    playback.SetSpeed(0);
    EXPECT_FLOAT_EQ(playback.Speed(), level_view::AnimationPlayback::kSlowest);
}

struct EndCase {
    const char* what;
    bool followNext;
    std::size_t clip;
    double seconds;  // from tick 0
    std::size_t clipAfter;
    float tickAfter;
    bool loop = true;
    bool playingAfter = true;
};

TEST(AnimationPlayback, AtTheEndLoopsOrGoesOnWithTheNextClip) {
    // 11 ticks' time plays clip 0 through (the last tick shown for one).
    const EndCase cases[] = {
        {"loops", false, 0, 12.0 / 30, 0, 1},
        {"follows next at its tick", true, 0, 12.0 / 30, 1, 5},
        {"follows itself", true, 1, 22.0 / 30, 1, 1},
        {"a next that is not the moveable's loops", true, 2, 7.0 / 30, 2, 1},
        {"stays on the last tick until its time is up", false, 0, 10.5 / 30, 0, 10},
        {"without looping, plays up to the last tick", false, 0, 9.0 / 30, 0, 9, false, true},
        {"without looping, stops at the last tick", false, 0, 12.0 / 30, 0, 10, false, false},
        {"without looping, still follows next", true, 0, 12.0 / 30, 1, 5, false, true},
        {"without looping, a next that is not the moveable's stops", true, 2, 7.0 / 30, 2, 5, false, false},
    };
    // Worked case: 12/30 s is 12 ticks. Clip 0 uses 11 ticks, namely 0 to 10 with tick 10 held for
    // one, so 1 tick remains. Looping gives tick 1, and following next gives clip 1 at 4 + 1 = 5.
    // Clip 2 uses 6 ticks of its 7/30 s, and clip 1 uses 21 of its 22.
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.what);
        level_view::AnimationPlayback playback = Playing();
        playback.SetFollowNext(c.followNext);
        playback.SetLoop(c.loop);
        playback.Choose(c.clip);
        playback.Advance(c.seconds);
        EXPECT_EQ(playback.Clip(), c.clipAfter);
        EXPECT_NEAR(playback.Tick(), c.tickAfter, 1e-3f);
        EXPECT_EQ(playback.Playing(), c.playingAfter);
    }
}

// Stopped at the last tick, play starts the clip over; where it would
// loop, play goes on from where it stands.
TEST(AnimationPlayback, PlayAgainAfterTheLastTickStartsOver) {
    level_view::AnimationPlayback playback = Playing();
    playback.SetLoop(false);
    playback.Choose(2);
    // One second far exceeds clip 2's 6 ticks, so without looping playback stops on tick 5.
    playback.Advance(1.0);
    ASSERT_FALSE(playback.Playing());
    ASSERT_FLOAT_EQ(playback.Tick(), 5.0f);
    playback.SetPlaying(true);
    EXPECT_TRUE(playback.Playing());
    EXPECT_FLOAT_EQ(playback.Tick(), 0.0f);

    playback.SetLoop(true);
    playback.SetPlaying(false);
    // With looping on, playback resumes from tick 5 instead of restarting.
    playback.Last();
    playback.SetPlaying(true);
    EXPECT_FLOAT_EQ(playback.Tick(), 5.0f);
}

TEST(AnimationPlayback, SteppingStopsAndKeepsWithinTheClip) {
    level_view::AnimationPlayback playback = Playing();
    // Stepping turns playback off, and stepping back from tick 0 stays at 0.
    playback.Step(-1);
    EXPECT_FALSE(playback.Playing());
    EXPECT_FLOAT_EQ(playback.Tick(), 0.0f);
    playback.Last();
    EXPECT_FLOAT_EQ(playback.Tick(), 10.0f);
    // Stepping past the last tick clamps to 10.
    playback.Step(1);
    EXPECT_FLOAT_EQ(playback.Tick(), 10.0f);
    playback.Step(-1);
    EXPECT_FLOAT_EQ(playback.Tick(), 9.0f);
    playback.Advance(1.0);
    EXPECT_FLOAT_EQ(playback.Tick(), 9.0f) << "stopped: nothing moves";
    // An out-of-range tick is clamped to the clip's last tick, 10.
    playback.SetTick(400);
    EXPECT_FLOAT_EQ(playback.Tick(), 10.0f);
}

TEST(AnimationPlayback, AMoveableWithoutClipsNeverPlays) {
    level_view::AnimationPlayback playback;
    playback.SetClips({});
    // With no clips, the request to play is refused and the tick stays 0.
    playback.SetPlaying(true);
    EXPECT_FALSE(playback.Playing());
    playback.Advance(1.0);
    EXPECT_FLOAT_EQ(playback.Tick(), 0.0f);
}

}  // namespace
