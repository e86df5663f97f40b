// A video's frames drawn one after another by the bounded headless
// renderer that --view draws with, each handed to a sink as it is drawn:
// memory stays that of one frame however long the video.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "frame_sink.h"
#include "world_render/headless_world_view.h"
#include "world_render/view_camera.h"

namespace video {

// A video's longest: an hour.
inline constexpr double kLongestSeconds = 3600.0;

struct FrameSource {
    std::size_t count = 0;
    // Readies frame `frame` in the view's renderer (places what moves)
    // and gives the camera it is seen from.
    std::function<world_render::ViewCamera(std::size_t frame, world_render::WorldRenderer& renderer)> ready;
};

// Told the frames done after each; false stops the recording.
using RecordProgress = std::function<bool(std::size_t done, std::size_t total)>;

enum class Recorded { kDone, kStopped, kFailed };

struct RecordOutcome {
    Recorded result = Recorded::kFailed;
    std::string error;                  // kFailed: why
    std::size_t framesDrawnInPart = 0;  // frames the bound on a frame's work cut short
    std::string drawnInPart;            // what the first such frame says of itself
};

// Draws the frames at the settings' size, hands them to `sink` and
// finishes it: the video is in place only with kDone.
RecordOutcome RecordFrames(world_render::HeadlessWorldView& view, const FrameSource& frames,
                           const VideoSettings& settings, FrameSink& sink, const RecordProgress& progress = {});

}  // namespace video
