// tr4scope --view FILE --level --out PICTURE.png: draws the whole level
// as the level view window shows it, headless, into a PNG; with --moveable
// or --static in place of --level, one object alone (viewed_object.h).
// With --flyby, or an --out that names a video, a video instead
// (video_command.h). With --route, a route drawn over the level.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

#include "app/command_line/object_arguments.h"
#include "app/command_line/option_parser.h"
#include "app/command_line/picture_options.h"
#include "app/command_line/video_command.h"
#include "base/result.h"

namespace command_line {

struct ViewOptions {
    std::string file;
    std::string outPath;
    bool sixteenBit = false;
    // None: the whole level. One object alone, a moveable posed at `tick`
    // of its animation `animation`.
    std::optional<ObjectChoice> object;
    std::int64_t animation = 0;
    std::int64_t tick = 0;
    PictureOptions picture;
    // A video in place of the picture (video_command.h).
    std::optional<VideoRequest> video;
    // A route file drawn over the whole level's picture, the framing
    // taking it in.
    std::optional<std::string> route;
};

void DeclareViewOptions(OptionParser& parser);
base::Result<ViewOptions> CheckViewOptions(const OptionParser& parser);
// 0 on success, 1 when the level cannot be opened or the picture cannot be
// made or written, 2 when the object, animation or tick is not in the level. Problems go to `err` as warnings.
int RunViewCommand(const ViewOptions& options, std::ostream& err);

}  // namespace command_line
