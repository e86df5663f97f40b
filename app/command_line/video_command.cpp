#include "app/command_line/video_command.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <new>
#include <ostream>
#include <string>
#include <utility>

#include "app/command_line/exit_codes.h"
#include "app/command_line/opening_failure.h"
#include "app/command_line/output_is_the_level.h"
#include "app/command_line/view_command.h"
#include "app/command_line/viewed_object.h"
#include "text_output/program_message.h"
#include "text_output/progress_bar.h"
#include "video/animation_frames.h"
#include "video/flyby_frames.h"
#include "video/frame_sink.h"
#include "video/record_frames.h"
#include "world/animation_decoder.h"
#include "world/flyby_path.h"
#include "world/hidden_data_decoder.h"
#include "world_render/headless_world_view.h"
#include "world_render/viewed_level.h"

namespace command_line {

namespace {

const char* const kVideoNames = "--out names a video ending in .mp4 or .webm, or a folder of PNG frames ending in /";

std::string Sequences(const world::HiddenData& hidden) {
    if (hidden.flybys.empty()) return "the level has no flyby sequence";
    std::string list = hidden.flybys.size() == 1 ? "its flyby sequence is " : "its flyby sequences are ";
    for (std::size_t s = 0; s < hidden.flybys.size(); ++s)
        list += (s == 0 ? "" : ", ") + std::to_string(hidden.flybys[s].sequence);
    return list;
}

const world::FlybySequence* FindSequence(const world::HiddenData& hidden, std::int64_t number) {
    for (const world::FlybySequence& sequence : hidden.flybys)
        if (sequence.sequence == number && !sequence.cameras.empty()) return &sequence;
    return nullptr;
}

std::string Seconds(double seconds) {
    char text[64];
    if (seconds >= 3600)
        std::snprintf(text, sizeof text, "%.0f h %02.0f min", std::floor(seconds / 3600),
                      std::floor(std::fmod(seconds, 3600) / 60));
    else
        std::snprintf(text, sizeof text, "%.1f s", seconds);
    return text;
}

// What a video is made from once the level is read.
struct Played {
    world::FlybyPath path;
    world::MoveableAnimations animations;
    std::optional<std::size_t> clip;
    double seconds = 0;
};

}  // namespace

void DeclareVideoOptions(OptionParser& parser) {
    parser.Value("--flyby", "N", "a video of the level's flyby sequence N played through (with --level)");
    parser.Value("--fps", "F", "a video's frames a second, 1 to 120 (default 30)");
    parser.Value("--turn", "DEGREES",
                 "an animation video's moveable turns this many degrees a second about the vertical");
    parser.Needs("--turn", "--moveable");
    parser.Excludes("--flyby", "--moveable");
    parser.Excludes("--flyby", "--static");
}

base::Result<std::optional<VideoRequest>> TakeVideoOptions(const OptionParser& parser, const std::string& outPath) {
    using Taken = base::Result<std::optional<VideoRequest>>;
    const bool named = video::FormatOfName(outPath).has_value();
    if (!named) {
        if (parser.Given("--flyby") || parser.Given("--fps") || parser.Given("--turn"))
            return Taken::Failure(std::string("--flyby, --fps and --turn make a video: ") + kVideoNames);
        return Taken(std::optional<VideoRequest>{});
    }
    if (parser.Given("--static"))
        return Taken::Failure("a video plays a flyby (--level --flyby N) or a moveable's animation (--moveable N)");
    if (!parser.Given("--flyby") && !parser.Given("--moveable"))
        return Taken::Failure("a video of the level plays one of its flyby sequences: add --flyby N");
    if (parser.Given("--tick")) return Taken::Failure("--tick poses a picture; a video plays the whole animation");
    for (const char* camera : {"--eye", "--target", "--fov"})
        if (parser.Given(camera))
            return Taken::Failure(std::string(camera) +
                                  " places a picture's camera; a video's follows the flyby or frames the moveable");
    VideoRequest request;
    if (parser.Given("--flyby")) {
        const base::Result<std::int64_t> flyby = parser.WholeNumber("--flyby");
        if (!flyby) return Taken::Failure(flyby.error());
        request.flyby = *flyby;
    }
    const base::Result<std::int64_t> fps = parser.WholeNumber("--fps", 30);
    if (!fps) return Taken::Failure(fps.error());
    if (*fps < 1 || *fps > video::kMostFps)
        return Taken::Failure("--fps " + std::to_string(*fps) + " is out of range: 1 to " +
                              std::to_string(video::kMostFps) + " frames a second");
    request.fps = static_cast<int>(*fps);
    if (parser.Given("--turn")) {
        const std::string& text = parser.Text("--turn");
        char* end = nullptr;
        const double turn = std::strtod(text.c_str(), &end);
        if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(turn) || std::abs(turn) > kFastestTurn)
            return Taken::Failure("--turn takes degrees a second, from -" + std::to_string(int(kFastestTurn)) + " to " +
                                  std::to_string(int(kFastestTurn)) + ": \"" + text + "\"");
        request.turn = turn;
    }
    return Taken(std::optional<VideoRequest>{request});
}

int RunVideoCommand(const ViewOptions& options, const VideoRequest& request, std::ostream& err) {
    if (RefuseOutputThatIsTheLevel(options.file, options.outPath, "--out", "video", err)) return kExitBadArguments;
    const video::VideoFormat format = *video::FormatOfName(options.outPath);
    const video::VideoSettings settings{options.picture.size.width, options.picture.size.height, request.fps};
    if (const std::string fault = video::SettingsFault(settings, format); !fault.empty()) {
        text_output::PrintError(
            err, "--size " + std::to_string(settings.width) + "x" + std::to_string(settings.height) + ": " + fault);
        return kExitBadArguments;
    }
    const auto cannotMake = [&](const std::string& why) {
        text_output::PrintError(err, "cannot make \"" + options.outPath + "\": " + why);
        return kExitCannotOpen;
    };

    world_render::ViewedLevel level;
    std::unique_ptr<world_render::HeadlessWorldView> view;
    Played played;
    try {
        std::string error;
        if (!world_render::ReadViewedLevel(options.file, &level, &error)) {
            text_output::PrintError(err, error);
            return kExitCannotOpen;
        }
        world::LevelPart part;
        if (request.flyby) {
            const world::HiddenData hidden = world::DecodeHiddenData(*level.level);
            const world::FlybySequence* sequence = FindSequence(hidden, *request.flyby);
            if (sequence == nullptr) {
                text_output::PrintError(err, "--flyby " + std::to_string(*request.flyby) +
                                                 " is not a flyby sequence of the level: " + Sequences(hidden));
                return kExitBadArguments;
            }
            if (sequence->cameras.size() > world::kMostPathCameras)
                text_output::PrintWarning(err, "flyby sequence " + std::to_string(*request.flyby) + " has " +
                                                   std::to_string(sequence->cameras.size()) +
                                                   " cameras: the video follows the first " +
                                                   std::to_string(world::kMostPathCameras));
            played.path = world::FlybyPath(*sequence);
            played.seconds = played.path.Duration();
        } else {
            const std::optional<world::LevelPart> alone = ViewedPart(options, *level.level, &error);
            if (!alone) {
                text_output::PrintError(err, error);
                return kExitBadArguments;
            }
            part = *alone;
            played.animations = world::DecodeAnimations(*level.level, part.index);
            if (static_cast<std::size_t>(options.animation) < played.animations.clips.size()) {
                played.clip = static_cast<std::size_t>(options.animation);
                played.seconds = video::ClipSeconds(played.animations, *played.clip);
            }
            // A turning moveable turns once round at least.
            if (request.turn != 0) played.seconds = std::max(played.seconds, 360.0 / std::abs(request.turn));
        }
        level.prepared =
            world_render::PrepareLevel(*level.level, part, options.sixteenBit, std::move(level.prepared.problems));
        view = world_render::HeadlessWorldView::Create(&error);
        if (!view) return cannotMake(error);
        world_render::PreparedLevel& prepared = level.prepared;
        view->Upload(prepared.world, prepared.pages, &prepared.problems);
        for (const std::string& problem : prepared.problems.Lines()) text_output::PrintWarning(err, problem);
    } catch (const std::exception&) {
        return ReportOpeningFailure(options.file, err);
    }

    const video::FrameCount count = video::FramesOf(played.seconds, request.fps);
    if (count.cut)
        text_output::PrintWarning(err, "it plays for " + Seconds(played.seconds) + ": the video holds its first " +
                                           Seconds(video::kLongestSeconds));
    const float aspect = static_cast<float>(settings.width) / static_cast<float>(settings.height);
    const video::FrameSource source =
        request.flyby ? video::FlybyFrames(played.path, request.fps, count.count)
                      : video::AnimationFrames(level.prepared.world, played.animations, played.clip,
                                               static_cast<float>(request.turn), request.fps, count.count, aspect);
    try {
        std::string error;
        std::unique_ptr<video::FrameSink> sink = video::OpenFrameSink(options.outPath, settings, &error);
        if (!sink) return cannotMake(error);
        text_output::ProgressBar bar(err, text_output::ProgressBar::StandardErrorIsATerminal(), "Recording",
                                     count.count);
        const video::RecordOutcome outcome =
            video::RecordFrames(*view, source, settings, *sink, [&bar](std::size_t done, std::size_t) {
                bar.Show(done);
                return true;
            });
        if (outcome.result != video::Recorded::kDone) return cannotMake(outcome.error);
        if (outcome.framesDrawnInPart > 0)
            text_output::PrintWarning(err, std::to_string(outcome.framesDrawnInPart) + " of " +
                                               std::to_string(count.count) +
                                               " frames drawn in part; the first: " + outcome.drawnInPart);
    } catch (const std::bad_alloc&) {
        return cannotMake("frames of " + std::to_string(settings.width) + " x " + std::to_string(settings.height) +
                          " pixels are too large for the memory there is");
    }
    return kExitSuccess;
}

}  // namespace command_line
