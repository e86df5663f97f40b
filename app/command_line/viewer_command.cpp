#include "app/command_line/viewer_command.h"

#include "app/main_window/viewer.h"

namespace command_line {

void DeclareViewerOptions(OptionParser&) {}

base::Result<ViewerOptions> CheckViewerOptions(const OptionParser& parser) {
    const std::vector<std::string>& names = parser.Names();
    if (names.size() > 1)
        return base::Result<ViewerOptions>::Failure("the viewer opens one FILE; \"" + names[1] + "\" is one too many");
    return ViewerOptions{names.empty() ? std::string() : names.front()};
}

int RunViewerCommand(const ViewerOptions& options, std::ostream&) {
    return RunViewer(options.file.empty() ? nullptr : options.file.c_str());
}

}  // namespace command_line
