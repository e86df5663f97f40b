// The frames of a flyby video: the path followed at `fps` frames a second,
// frame f seen from the path's shot at f / fps seconds.
#pragma once

#include <cstddef>

#include "record_frames.h"
#include "world/flyby_path.h"

namespace video {

struct FrameCount {
    std::size_t count = 1;
    bool cut = false;  // the play lasts longer than kLongestSeconds: the frames hold its start
};

// Frames from 0 to `seconds` at fps (the last one at or before it), at
// least one, at most those of kLongestSeconds.
FrameCount FramesOf(double seconds, int fps);

// `path` outlives the frames.
FrameSource FlybyFrames(const world::FlybyPath& path, int fps, std::size_t count);

}  // namespace video
