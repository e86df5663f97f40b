// tr4scope --view FILE --level --flyby N --out FLYBY.mp4 and
// tr4scope --view FILE --moveable N --animation A --out ANIM.mp4: a video
// of a flyby sequence played as the level view plays it, or of one moveable
// alone playing an animation (optionally turning), drawn frame by frame as
// --view draws a picture. A name ending in .webm makes VP9 in WebM, one
// ending in / a folder of PNG frames.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>

#include "app/command_line/option_parser.h"
#include "base/result.h"

namespace command_line {

struct ViewOptions;

inline constexpr int kDefaultVideoWidth = 1280, kDefaultVideoHeight = 720;

struct VideoRequest {
    std::optional<std::int64_t> flyby;  // a flyby sequence of the level; none: the moveable's animation
    int fps = 30;
    double turn = 0;  // degrees a second, the moveable about the vertical
};

// Declares --flyby, --fps and --turn on --view.
void DeclareVideoOptions(OptionParser& parser);
// The video asked for, when --flyby is given or --out names a video
// (.mp4, .webm, or a folder ending in /); none for a picture.
base::Result<std::optional<VideoRequest>> TakeVideoOptions(const OptionParser& parser, const std::string& outPath);

// 0 on success; 1 when the level cannot be opened or the video cannot be
// made or written (nothing is left of it); 2 when the flyby, object or
// animation is not in the level or the settings make no video.
int RunVideoCommand(const ViewOptions& options, const VideoRequest& video, std::ostream& err);

}  // namespace command_line
