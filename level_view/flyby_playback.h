// Where a flyby being watched stands, and how it moves on: one sequence of
// the level played along its path (world/flyby_path.h) in seconds, playing
// or paused, stopping at the end or looping. Plain logic, driven by the
// level view's timer and the flyby bar.
#pragma once

#include <cstddef>
#include <optional>

#include "world/flyby_path.h"
#include "world/hidden_data.h"

namespace level_view {

class FlybyPlayback {
public:
    // Stands at the start of `sequence` (its position in the level's
    // flyby sequences, for the bar and the links), paused.
    void SetSequence(std::size_t place, const world::FlybySequence& sequence);
    void Clear();
    bool Empty() const { return path_.empty(); }
    const std::optional<std::size_t>& Sequence() const { return place_; }
    const world::FlybyPath& Path() const { return path_; }

    // Stands at `seconds`, held within the path.
    void SetTime(double seconds);
    double Time() const { return time_; }
    double Duration() const { return path_.Duration(); }
    // At camera `camera` of the path (held within it); stops playing.
    void GoToCamera(std::size_t camera);
    // The camera before (-1) or after (+1) the one last passed; stops
    // playing.
    void Step(int cameras);
    // The camera last passed, in the path's order.
    std::size_t Camera() const;

    // Playing from the end starts again from the start.
    void SetPlaying(bool playing);
    bool Playing() const { return playing_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool Loop() const { return loop_; }
    // Plays on for `seconds`: at the end it stops, or with Loop starts
    // again. Nothing while paused.
    void Advance(double seconds);

private:
    world::FlybyPath path_;
    std::optional<std::size_t> place_;
    double time_ = 0;
    bool playing_ = false;
    bool loop_ = false;
};

}  // namespace level_view
