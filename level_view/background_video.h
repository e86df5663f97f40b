// A video made on a thread of its own while the level view's window goes
// on answering: the flyby or the moveable's animation and everything it
// borrows are held here (the document with them), the frames done are
// counted for a progress bar, and Cancel stops the making, which then
// leaves nothing at the name. Destroyed while making, it cancels and waits.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "document/level_document.h"
#include "level/problem_list.h"
#include "video/level_video.h"
#include "world/flyby_path.h"
#include "world/level_part.h"
#include "world/moveable_animations.h"
#include "world_render/prepared_level.h"

namespace level_view {

// What a video of the level shown plays.
struct VideoSubject {
    std::shared_ptr<const document::LevelDocument> document;
    // A flyby along `path` through the document's world; or, without one,
    // moveable `moveable` alone playing `clip` (its resting pose without
    // one), turning `turn` degrees a second.
    std::optional<world::FlybyPath> path;
    std::size_t moveable = 0;
    std::optional<std::size_t> clip;
    double turn = 0;
};

class BackgroundVideo {
public:
    BackgroundVideo() = default;
    ~BackgroundVideo();
    BackgroundVideo(const BackgroundVideo&) = delete;
    BackgroundVideo& operator=(const BackgroundVideo&) = delete;

    // Starts making the video at `name`; false when one is being made.
    bool Start(VideoSubject subject, const video::VideoSettings& settings, const std::string& name);
    // Asks the making to stop after the frame it is at.
    void Cancel() { cancel_ = true; }
    // Whether a video is being made (until Finish is called after it ended).
    bool Busy() const { return thread_.joinable(); }
    // Whether the making ended (done, failed or cancelled).
    bool Ended() const { return ended_; }
    std::size_t FramesDone() const { return done_; }
    // The frames the video holds: known once the making has begun.
    std::size_t FrameCount() const { return total_; }
    // Once Ended: waits for the thread and gives what came of it, with what
    // the upload left out.
    video::MadeVideo Finish(ProblemList& problems);

private:
    void Make();

    VideoSubject subject_;
    video::VideoSettings settings_;
    std::string name_;
    world_render::PreparedLevel alone_;
    world::MoveableAnimations animations_;
    video::MadeVideo made_;
    ProblemList problems_;
    std::atomic<bool> cancel_{false}, ended_{false};
    std::atomic<std::size_t> done_{0}, total_{0};
    std::thread thread_;
};

}  // namespace level_view
