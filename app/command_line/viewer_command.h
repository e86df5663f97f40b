// tr4scope [FILE]: the viewer window, empty or on the level FILE;
// tr4scope --level FILE: the same with the level view in front of it,
// its camera where --eye and --target put it (as "Copy view as command"
// gives them) or else framing the level.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "app/command_line/option_parser.h"
#include "base/result.h"
#include "world_render/view_camera.h"

namespace command_line {

struct ViewerOptions {
    std::string file;  // empty: the window starts without a level
    bool levelViewInFront = false;
    std::optional<world_render::ViewCamera> camera;  // none: the level framed
};

void DeclareViewerOptions(OptionParser& parser);
base::Result<ViewerOptions> CheckViewerOptions(const OptionParser& parser);
// 0 once the window is closed; 1 when there is no display to show it on.
int RunViewerCommand(const ViewerOptions& options, std::ostream& err);

}  // namespace command_line
