// tr4scope [FILE]: the viewer window, empty or on the level FILE;
// tr4scope --level FILE: the same with the level view in front of it.
#pragma once

#include <iosfwd>
#include <string>

#include "app/command_line/option_parser.h"
#include "base/result.h"

namespace command_line {

struct ViewerOptions {
    std::string file;  // empty: the window starts without a level
    bool levelViewInFront = false;
};

void DeclareViewerOptions(OptionParser& parser);
base::Result<ViewerOptions> CheckViewerOptions(const OptionParser& parser);
// 0 once the window is closed; 1 when there is no display to show it on.
int RunViewerCommand(const ViewerOptions& options, std::ostream& err);

}  // namespace command_line
