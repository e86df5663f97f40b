#include "animation_playback.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace level_view {

void AnimationPlayback::SetClips(std::vector<ClipTiming> clips) {
    clips_ = std::move(clips);
    clip_ = 0;
    tick_ = 0;
    playing_ = false;
}

void AnimationPlayback::Choose(std::size_t clip) {
    if (clip >= clips_.size()) return;
    clip_ = clip;
    tick_ = 0;
}

void AnimationPlayback::SetTick(float tick) {
    tick_ = std::clamp(tick, 0.0f, static_cast<float>(LastTick()));
}

void AnimationPlayback::SetPlaying(bool playing) {
    if (playing && !playing_ && !clips_.empty() && !loop_ && !GoesOn() && tick_ >= static_cast<float>(LastTick()))
        tick_ = 0;
    playing_ = playing && !clips_.empty();
}

bool AnimationPlayback::GoesOn() const {
    const ClipTiming& clip = clips_[clip_];
    return followNext_ && clip.nextClip && *clip.nextClip < clips_.size();
}

void AnimationPlayback::Step(int ticks) {
    playing_ = false;
    SetTick(std::round(tick_) + static_cast<float>(ticks));
}

void AnimationPlayback::Last() {
    SetTick(static_cast<float>(LastTick()));
}

void AnimationPlayback::SetSpeed(float speed) {
    speed_ = std::clamp(speed, kSlowest, kFastest);
}

void AnimationPlayback::Advance(double seconds) {
    if (!playing_ || clips_.empty() || seconds <= 0) return;
    float left = static_cast<float>(seconds) * kTicksPerSecond * speed_;
    // A long pause (a window hidden for an hour) need not be played through
    // clip by clip: a few hundred clips' worth is as good as any.
    for (int hops = 0; left > 0 && hops < 1000; ++hops) {
        const float end = static_cast<float>(clips_[clip_].lastTick);
        if (!loop_ && !GoesOn()) {
            // Nothing plays on from the last tick: playing stops there, and
            // the window draws no more.
            tick_ = std::min(tick_ + left, end);
            if (tick_ >= end) playing_ = false;
            return;
        }
        // Tick `end` is shown for one tick's time before the clip goes on.
        const float untilNext = end + 1 - tick_;
        if (left < untilNext) {
            tick_ = std::min(tick_ + left, end);
            return;
        }
        left -= untilNext;
        const ClipTiming& clip = clips_[clip_];
        if (GoesOn()) {
            clip_ = *clip.nextClip;
            tick_ = std::clamp(clip.nextTick, 0.0f, static_cast<float>(clips_[clip_].lastTick));
        } else {
            tick_ = 0;
        }
    }
}

}  // namespace level_view
