#include "app/command_line/viewer_command.h"

#include "app/main_window/viewer.h"

namespace command_line {

void DeclareViewerOptions(OptionParser& parser) {
    parser.Flag("--level", "open FILE with the level view in front, the object browser beside it");
}

base::Result<ViewerOptions> CheckViewerOptions(const OptionParser& parser) {
    const std::vector<std::string>& names = parser.Names();
    if (names.size() > 1)
        return base::Result<ViewerOptions>::Failure("the viewer opens one FILE; \"" + names[1] + "\" is one too many");
    const bool level = parser.Given("--level");
    // --level alone is more likely a --view, --pick or --export missing
    // its command than a wish for an empty level view.
    if (level && names.empty())
        return base::Result<ViewerOptions>::Failure(
            "--level needs the level FILE to open in the level view (or goes with --view, --pick or --export)");
    return ViewerOptions{names.empty() ? std::string() : names.front(), level};
}

int RunViewerCommand(const ViewerOptions& options, std::ostream&) {
    return RunViewer(options.file.empty() ? nullptr : options.file.c_str(), options.levelViewInFront);
}

}  // namespace command_line
