/*
 * Turns --view's video options into a VideoRequest and records the video. TakeVideoOptions decides
 * from the --out name alone whether a video is asked for, and refuses the options that only place
 * or pose a picture. RunVideoCommand opens the level and builds the video content in one of two
 * ways: a flyby sequence over the level's own world, or one moveable prepared alone with its
 * decoded animations. It then hands the content to MakeVideo with a progress bar. The content
 * points into the opened level and into locals declared before the open, so those locals and the
 * held level must outlive the recording.
 */
#include "app/command_line/video_command.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <utility>

#include "app/command_line/command_level.h"
#include "app/command_line/exit_codes.h"
#include "app/command_line/output_is_the_level.h"
#include "app/command_line/view_command.h"
#include "app/command_line/viewed_object.h"
#include "text_output/program_message.h"
#include "text_output/progress_bar.h"
#include "video/animation_frames.h"
#include "video/flyby_frames.h"
#include "video/frame_sink.h"
#include "video/level_video.h"
#include "world/animation_decoder.h"
#include "world/flyby_path.h"
#include "world/hidden_data_decoder.h"
#include "world_render/prepared_level.h"

namespace command_line {

namespace {

const char* const kVideoNames = "--out names a video ending in .mp4 or .webm, or a folder of PNG frames ending in /";

// Lists the level's flyby sequence numbers for the error message, in the order they are held. For
// sequences 0 and 2 it gives "its flyby sequences are 0, 2". Sequences without cameras are listed
// too, though FindSequence never picks them.
std::string Sequences(const world::HiddenData& hidden) {
    if (hidden.flybys.empty()) return "the level has no flyby sequence";
    std::string list = hidden.flybys.size() == 1 ? "its flyby sequence is " : "its flyby sequences are ";
    for (std::size_t s = 0; s < hidden.flybys.size(); ++s)
        list += (s == 0 ? "" : ", ") + std::to_string(hidden.flybys[s].sequence);
    return list;
}

// Returns the first sequence with this number that has at least one camera. A number held only by
// sequences without cameras gives null, and is reported as not being a flyby sequence of the
// level.
const world::FlybySequence* FindSequence(const world::HiddenData& hidden, std::int64_t number) {
    for (const world::FlybySequence& sequence : hidden.flybys)
        if (sequence.sequence == number && !sequence.cameras.empty()) return &sequence;
    return nullptr;
}

// An hour or more reads as whole hours and minutes. For example, 5430 s floors to 1 h, fmod leaves
// 1830 s, and 1830 / 60 floors to 30, giving "1 h 30 min". Anything shorter keeps one decimal, as
// in "12.5 s".
std::string Seconds(double seconds) {
    char text[64];
    if (seconds >= 3600)
        std::snprintf(text, sizeof text, "%.0f h %02.0f min", std::floor(seconds / 3600),
                      std::floor(std::fmod(seconds, 3600) / 60));
    else
        std::snprintf(text, sizeof text, "%.1f s", seconds);
    return text;
}

}  // namespace

void DeclareVideoOptions(OptionParser& parser) {
    parser.Value("--flyby", "N", "a video of the level's flyby sequence N played through (with --level)");
    parser.Value("--fps", "F", "a video's frames a second, 1 to 120 (default 30)");
    parser.Value("--turn", "DEGREES",
                 "an animation video's moveable turns this many degrees a second about the vertical");
    // --turn only acts on a moveable's animation, and a flyby follows the level's own cameras, so
    // a flyby cannot go with an object drawn alone.
    parser.Needs("--turn", "--moveable");
    parser.Excludes("--flyby", "--moveable");
    parser.Excludes("--flyby", "--static");
}

base::Result<std::optional<VideoRequest>> TakeVideoOptions(const OptionParser& parser, const std::string& outPath) {
    using Taken = base::Result<std::optional<VideoRequest>>;
    // Whether a video is wanted rests only on the --out name. An unrecognised ending means a
    // picture, and the video options are then refused rather than silently ignored.
    const bool named = video::FormatOfName(outPath).has_value();
    if (!named) {
        if (parser.Given("--flyby") || parser.Given("--fps") || parser.Given("--turn"))
            return Taken::Failure(std::string("--flyby, --fps and --turn make a video: ") + kVideoNames);
        return Taken(std::optional<VideoRequest>{});
    }
    // Only a flyby or a moveable's animation plays over time. A static mesh, or the whole level
    // without --flyby, is refused here before any number is parsed.
    if (parser.Given("--static"))
        return Taken::Failure("a video plays a flyby (--level --flyby N) or a moveable's animation (--moveable N)");
    if (!parser.Given("--flyby") && !parser.Given("--moveable"))
        return Taken::Failure("a video of the level plays one of its flyby sequences: add --flyby N");
    // A video poses every tick and moves its own camera, so the options that fix a pose or place a
    // camera are refused rather than dropped.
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
    // Defaults to 30 when --fps is absent. The range is checked separately, so a well-formed
    // number that is out of range gets its own message naming 1 to kMostFps.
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
        // Empty text needs its own test, because strtod leaves `end` at the start, which is then
        // also the end. "45deg" stops at 'd' and falls short of the end. "nan" and "inf" parse but
        // fail isfinite. The bound is on the absolute value, so both turning directions are
        // allowed up to kFastestTurn.
        if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(turn) ||
            std::abs(turn) > video::kFastestTurn)
            return Taken::Failure("--turn takes degrees a second, from -" + std::to_string(int(video::kFastestTurn)) +
                                  " to " + std::to_string(int(video::kFastestTurn)) + ": \"" + text + "\"");
        request.turn = turn;
    }
    return Taken(std::optional<VideoRequest>{request});
}

int RunVideoCommand(const ViewOptions& options, const VideoRequest& request, std::ostream& err) {
    // The check comes before anything is read, so a video name equal to the level file never
    // overwrites it.
    if (RefuseOutputThatIsTheLevel(options.file, options.outPath, "--out", "video", err)) return kExitBadArguments;
    // Dereferenced unchecked: a VideoRequest exists only when FormatOfName recognised this same
    // name in TakeVideoOptions.
    const video::VideoFormat format = *video::FormatOfName(options.outPath);
    const video::VideoSettings settings{options.picture.size.width, options.picture.size.height, request.fps};
    // The size and frame rate are checked against the format before the level is opened, so a bad
    // --size costs no reading.
    if (const std::string fault = video::SettingsFault(settings, format); !fault.empty()) {
        text_output::PrintError(
            err, "--size " + std::to_string(settings.width) + "x" + std::to_string(settings.height) + ": " + fault);
        return kExitBadArguments;
    }
    const auto cannotMake = [&](const std::string& why) {
        text_output::PrintError(err, "cannot make \"" + options.outPath + "\": " + why);
        return kExitCannotOpen;
    };

    // The level stays while the video is made: the world and the pages are its.
    CommandLevel level;
    // These live outside the open because `content` keeps pointers into them after the lambda
    // returns. `path` backs a flyby, while `alone` and `animations` back a moveable's animation.
    world_render::PreparedLevel alone;
    world::FlybyPath path;
    world::MoveableAnimations animations;
    video::VideoContent content;
    ProblemList problems;
    const int opened = WithCommandLevel(
        options.file, err,
        [&](CommandLevel& opening) {
            // Starts from the document's own problems. The flyby branch adds the world's problems,
            // and the moveable branch adds those of the part prepared alone.
            problems = opening->Problems();
            if (request.flyby) {
                const world::HiddenData hidden = world::DecodeHiddenData(opening->Records());
                const world::FlybySequence* sequence = FindSequence(hidden, *request.flyby);
                if (sequence == nullptr) {
                    text_output::PrintError(err, "--flyby " + std::to_string(*request.flyby) +
                                                     " is not a flyby sequence of the level: " + Sequences(hidden));
                    return kExitBadArguments;
                }
                // A sequence with more than kMostPathCameras cameras is not refused, only warned
                // of; the video is still made.
                if (sequence->cameras.size() > world::kMostPathCameras)
                    text_output::PrintWarning(err, "flyby sequence " + std::to_string(*request.flyby) + " has " +
                                                       std::to_string(sequence->cameras.size()) +
                                                       " cameras: the video follows the first " +
                                                       std::to_string(world::kMostPathCameras));
                path = world::FlybyPath(*sequence);
                problems.Append(opening->WorldProblems());
                // A flyby draws the document's own world and pages, which is why `level` must stay
                // held until the recording ends.
                content.world = &opening->World();
                content.pages = &opening->Pages();
                content.path = &path;
            } else {
                std::string error;
                // TakeVideoOptions let this branch through only with --moveable, so the part found
                // here is a moveable with its animation and tick checked.
                const std::optional<world::LevelPart> part = ViewedPart(options, opening->Record(), &error);
                if (!part) {
                    text_output::PrintError(err, error);
                    return kExitBadArguments;
                }
                alone = world_render::PrepareLevel(opening->Record(), *part, options.sixteenBit);
                problems.Append(alone.problems);
                animations = world::DecodeAnimations(opening->Record(), part->index);
                content.world = &alone.world;
                content.pages = &alone.pages;
                content.animations = &animations;
                // An animation past the decoded clips leaves content.clip unset. For example,
                // --animation 0 on a moveable with no clips, which ViewedPart accepts as its
                // resting pose.
                if (static_cast<std::size_t>(options.animation) < animations.clips.size())
                    content.clip = static_cast<std::size_t>(options.animation);
                content.turn = request.turn;
            }
            // Keeps the document past the callback, so the world and pages that `content` points
            // at stay alive.
            level = opening;
            return kExitSuccess;
        },
        document::DocumentOptions{.prefer16Bit = options.sixteenBit});
    if (opened != kExitSuccess) return opened;

    // The frame count follows from the playing time and the frame rate. `cut` is set when that
    // time exceeds kLongestSeconds, and only the first kLongestSeconds are recorded.
    const double seconds = video::PlaySeconds(content);
    const video::FrameCount count = video::FramesOf(seconds, request.fps);
    if (count.cut)
        text_output::PrintWarning(
            err, "it plays for " + Seconds(seconds) + ": the video holds its first " + Seconds(video::kLongestSeconds));
    // The bar's total is the frame count. The callback always returns true, so recording is never
    // stopped from here.
    text_output::ProgressBar bar(err, text_output::ProgressBar::StandardErrorIsATerminal(), "Recording", count.count);
    const video::MadeVideo made =
        video::MakeVideo(content, settings, options.outPath, problems, [&bar](std::size_t done, std::size_t) {
            bar.Show(done);
            return true;
        });
    // Problems, including any MakeVideo adds to the shared list, are printed whether or not the
    // video was made.
    for (const std::string& problem : problems.Lines()) text_output::PrintWarning(err, problem);
    if (made.result != video::Recorded::kDone) return cannotMake(made.error);
    // Frames the renderer could only partly draw do not fail the video. Their count and the first
    // reason are warned of.
    if (made.framesDrawnInPart > 0)
        text_output::PrintWarning(err, std::to_string(made.framesDrawnInPart) + " of " + std::to_string(made.frames) +
                                           " frames drawn in part; the first: " + made.drawnInPart);
    return kExitSuccess;
}

}  // namespace command_line
