/*
 * Makes a video on a thread of its own. Start resets every counter and result and launches Make.
 * Make builds the content either from the document's world, pages and flyby path or, without a
 * path, from the moveable prepared alone with its decoded animations. It then hands the content to
 * MakeVideo with a callback that counts frames and returns false once cancelled. Finish joins the
 * thread, passes the problems on and drops the prepared moveable, the animations and the subject,
 * so the document is no longer held.
 */
#include "background_video.h"

#include <exception>
#include <utility>

#include "video/flyby_frames.h"
#include "world/animation_decoder.h"

namespace level_view {

BackgroundVideo::~BackgroundVideo() {
    cancel_ = true;
    if (thread_.joinable()) thread_.join();
}

bool BackgroundVideo::Start(VideoSubject subject, const video::VideoSettings& settings, const std::string& name) {
    // A thread that ended but was not yet joined by Finish is still joinable, so a new video must
    // wait for Finish even after Ended.
    if (thread_.joinable()) return false;
    subject_ = std::move(subject);
    settings_ = settings;
    name_ = name;
    cancel_ = false;
    ended_ = false;
    done_ = 0;
    total_ = 0;
    made_ = {};
    problems_.Clear();
    // The thread starts only after every member Make reads, and every counter the window polls,
    // has been reset.
    thread_ = std::thread([this] { Make(); });
    return true;
}

void BackgroundVideo::Make() {
    try {
        const document::LevelDocument& document = *subject_.document;
        video::VideoContent content;
        if (subject_.path) {
            content.world = &document.World();
            content.pages = &document.Pages();
            content.path = &*subject_.path;
        } else {
            alone_ = world_render::PrepareLevel(
                document.Record(), world::LevelPart{world::LevelPart::Kind::Moveable, subject_.moveable, {}}, false);
            // Problems from preparing the moveable join the same list that the making appends to.
            problems_.Append(alone_.problems);
            animations_ = world::DecodeAnimations(document.Record(), subject_.moveable);
            content.world = &alone_.world;
            content.pages = &alone_.pages;
            content.animations = &animations_;
            content.clip = subject_.clip;
            content.turn = subject_.turn;
        }
        // The frame count is set before any frame is made, so FrameCount is known from the first
        // reported frame.
        total_ = video::FramesOf(video::PlaySeconds(content), settings_.fps).count;
        made_ = video::MakeVideo(content, settings_, name_, problems_, [this](std::size_t done, std::size_t) {
            done_ = done;
            return !cancel_;
        });
    } catch (const std::exception& failure) {
        // On an exception, any partial result is dropped and only the message remains as the
        // error.
        made_ = {};
        made_.error = failure.what();
    }
    ended_ = true;
}

video::MadeVideo BackgroundVideo::Finish(ProblemList& problems) {
    if (thread_.joinable()) thread_.join();
    problems.Append(problems_);
    // Dropping these releases the prepared moveable, its animations and the subject's hold on the
    // document.
    alone_ = {};
    animations_ = {};
    subject_ = {};
    return made_;
}

}  // namespace level_view
