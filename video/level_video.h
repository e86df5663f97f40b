// A video of a level made whole: a headless view made and the world
// uploaded, the frames of a flyby or of a moveable's animation drawn one by
// one into the sink its name asks for (frame_sink.h), put in place only
// when every frame is in. The command line and the level view window both
// make their videos through it; the window runs it on a thread of its own
// (the view it makes has a GL context of its own).
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "frame_sink.h"
#include "level/problem_list.h"
#include "record_frames.h"
#include "world/flyby_path.h"
#include "world/moveable_animations.h"
#include "world/page_set.h"
#include "world/world.h"

namespace video {

// What a video shows, borrowed for the making: a flyby played along `path`
// through the world; or, without a path, the world's item 0 (a moveable
// alone, world/lone_moveable.h) playing `clip` of `animations` (its
// resting pose without one), turning `turn` degrees a second.
struct VideoContent {
    const world::World* world = nullptr;
    const world::PageSet* pages = nullptr;
    const world::FlybyPath* path = nullptr;
    const world::MoveableAnimations* animations = nullptr;
    std::optional<std::size_t> clip;
    double turn = 0;
};

// The seconds the content plays: the path's, or the clip's; a turning
// moveable turns once round at least.
double PlaySeconds(const VideoContent& content);

struct MadeVideo {
    Recorded result = Recorded::kFailed;
    std::string error;  // kFailed: why
    std::size_t frames = 0;
    bool cut = false;  // it plays longer than kLongestSeconds: the video holds its start
    std::size_t framesDrawnInPart = 0;
    std::string drawnInPart;
    std::string encoding;  // "H.264 in MP4", ...
};

// Makes the video at `name` (its format by its ending). `progress` hears
// the frames done and may stop the making (kStopped), which, like a
// failure, leaves nothing at the name. What the upload leaves out goes to
// `problems`.
MadeVideo MakeVideo(const VideoContent& content, const VideoSettings& settings, const std::string& name,
                    ProblemList& problems, const RecordProgress& progress = {});

}  // namespace video
