/*
 * Counts the frames a play needs and builds a flyby's frame source, whose frame f is the path's
 * camera shot at f / fps seconds.
 */
#include "flyby_frames.h"

#include <cmath>

#include "world_render/shot_camera.h"

namespace video {

// Flooring and then adding one counts frame 0 as well: 2.5 s at 30 fps gives 75 + 1 = 76 frames.
// Reaching kLongestSeconds x fps caps the count and marks it cut.
FrameCount FramesOf(double seconds, int fps) {
    const double most = kLongestSeconds * fps;
    const double frames = seconds > 0 ? std::floor(seconds * fps) : 0.0;
    if (!(frames < most)) return FrameCount{static_cast<std::size_t>(most), true};
    return FrameCount{static_cast<std::size_t>(frames) + 1, false};
}

FrameSource FlybyFrames(const world::FlybyPath& path, int fps, std::size_t count) {
    FrameSource source;
    source.count = count;
    source.ready = [&path, fps](std::size_t frame, world_render::WorldRenderer&) {
        return world_render::ShotCamera(path.ShotAt(static_cast<double>(frame) / fps));
    };
    return source;
}

}  // namespace video
