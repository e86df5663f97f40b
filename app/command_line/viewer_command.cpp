/*
 * Declares and checks the interactive viewer's options, then starts it. At most one FILE is taken,
 * --level only with a FILE, and a camera placed by --eye and --target, with an optional --fov, is
 * passed on to RunViewer.
 */
#include "app/command_line/viewer_command.h"

#include "app/command_line/picture_options.h"
#include "app/main_window/viewer.h"

namespace command_line {

void DeclareViewerOptions(OptionParser& parser) {
    parser.Flag("--level", "open FILE with the level view in front, the object browser beside it");
    parser.Value("--eye", "X,Y,Z", "with --level: the level view's camera is there, in file units (y down)");
    parser.Value("--target", "X,Y,Z", "with --level: the point the level view's camera looks at");
    parser.Value("--fov", "DEGREES", "with --eye: the level view's vertical field of view (default 60)");
    // --eye and --target need each other, a placement needs the level view in front, and --fov
    // only adjusts a placed camera.
    parser.Needs("--eye", "--target");
    parser.Needs("--target", "--eye");
    parser.Needs("--eye", "--level");
    parser.Needs("--fov", "--eye");
}

base::Result<ViewerOptions> CheckViewerOptions(const OptionParser& parser) {
    const std::vector<std::string>& names = parser.Names();
    // Only the first extra name is quoted; any further names are refused along with it.
    if (names.size() > 1)
        return base::Result<ViewerOptions>::Failure("the viewer opens one FILE; \"" + names[1] + "\" is one too many");
    const bool level = parser.Given("--level");
    // --level alone is more likely a --view, --pick or --export missing
    // its command than a wish for an empty level view.
    if (level && names.empty())
        return base::Result<ViewerOptions>::Failure(
            "--level needs the level FILE to open in the level view (or goes with --view, --pick or --export)");
    ViewerOptions options{names.empty() ? std::string() : names.front(), level, std::nullopt};
    if (parser.Given("--eye")) {
        // The field of view is taken first because the placement's camera is built with it.
        const base::Result<float> fovDegrees = TakeFieldOfView(parser);
        if (!fovDegrees) return base::Result<ViewerOptions>::Failure(fovDegrees.error());
        const base::Result<ViewPlacement> placement = TakeViewPlacement(parser, *fovDegrees);
        if (!placement) return base::Result<ViewerOptions>::Failure(placement.error());
        options.camera = placement->camera;
    }
    return options;
}

int RunViewerCommand(const ViewerOptions& options, std::ostream&) {
    // An empty FILE passes null, so the viewer opens with no level loaded.
    return RunViewer(options.file.empty() ? nullptr : options.file.c_str(), options.levelViewInFront, options.camera);
}

}  // namespace command_line
