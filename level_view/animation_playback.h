// Where an animation being watched stands, and how it moves on: the clip
// and tick shown, played at 30 ticks a second times a speed, looping at
// the end of a clip (or stopping there) or going on with the clip the game
// plays next. Plain
// logic, driven by the level view's timer and its bar.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace level_view {

// What playback needs to know of one clip.
struct ClipTiming {
    std::uint32_t lastTick = 0;
    // The clip and tick the game goes on with after the last tick, when
    // it is one of the moveable's.
    std::optional<std::size_t> nextClip;
    float nextTick = 0;
};

class AnimationPlayback {
public:
    static constexpr float kTicksPerSecond = 30.0f;
    static constexpr float kSlowest = 0.25f, kFastest = 4.0f;

    // Stops, and stands at tick 0 of the first clip.
    void SetClips(std::vector<ClipTiming> clips);
    std::size_t ClipCount() const { return clips_.size(); }

    // Stands at tick 0 of `clip` (one of them).
    void Choose(std::size_t clip);
    // Stands at `tick`, kept within the clip.
    void SetTick(float tick);
    // One tick back or forward, kept within the clip; stops playing.
    void Step(int ticks);
    void First() { SetTick(0); }
    void Last();

    // Played again from a clip's last tick where it would stop there, the
    // clip starts over.
    void SetPlaying(bool playing);
    bool Playing() const { return playing_; }
    // Kept within kSlowest..kFastest.
    void SetSpeed(float speed);
    float Speed() const { return speed_; }
    void SetFollowNext(bool follow) { followNext_ = follow; }
    bool FollowNext() const { return followNext_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool Loop() const { return loop_; }

    // Plays on for `seconds`: past the last tick the clip loops, or with
    // FollowNext goes on in the next clip at its tick; without Loop or a
    // next clip, playing stops at the last tick. Nothing while stopped.
    void Advance(double seconds);

    std::size_t Clip() const { return clip_; }
    float Tick() const { return tick_; }
    std::uint32_t LastTick() const { return clips_.empty() ? 0 : clips_[clip_].lastTick; }

private:
    std::vector<ClipTiming> clips_;
    std::size_t clip_ = 0;
    float tick_ = 0;
    float speed_ = 1;
    bool playing_ = false;
    bool followNext_ = false;
    bool loop_ = true;

    // Whether past its last tick the clip shown goes on in another.
    bool GoesOn() const;
};

}  // namespace level_view
