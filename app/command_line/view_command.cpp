#include "app/command_line/view_command.h"

#include <exception>
#include <new>
#include <optional>
#include <utility>
#include <ostream>

#include "app/command_line/exit_codes.h"
#include "app/command_line/opening_failure.h"
#include "app/command_line/output_is_the_level.h"
#include "app/command_line/viewed_object.h"
#include "base/angles.h"
#include "file_output/png_file.h"
#include "world_render/headless_world_view.h"
#include "world_render/viewed_level.h"

namespace {

Vec3 Point(const std::array<float, 3>& p) {
    return Vec3{p[0], p[1], p[2]};
}

}  // namespace

int RunViewCommand(const CommandLine& commandLine, std::ostream& err) {
    // Checked before anything is read: the picture would replace the level.
    if (RefuseOutputThatIsTheLevel(commandLine.file, commandLine.outPath, "--out", "picture", err))
        return kExitBadArguments;
    const auto cannotMake = [&](const std::string& why) {
        err << "tr4scope: cannot make \"" << commandLine.outPath << "\": " << why << '\n';
        return kExitCannotOpen;
    };
    try {
        ViewedLevel level;
        std::string error;
        if (!ReadViewedLevel(commandLine.file, &level, &error)) {
            err << "tr4scope: " << error << '\n';
            return kExitCannotOpen;
        }
        const std::optional<LevelPart> part = ViewedPart(commandLine, *level.level, &error);
        if (!part) {
            err << "tr4scope: " << error << '\n';
            return kExitBadArguments;
        }
        level.prepared =
            PrepareLevel(*level.level, *part, commandLine.sixteenBit, std::move(level.prepared.problems));
        auto view = HeadlessWorldView::Create(&error);
        if (!view) return cannotMake(error);
        PreparedLevel& prepared = level.prepared;
        view->Upload(prepared.world, prepared.pages, &prepared.problems);
        for (const std::string& problem : prepared.problems.Lines()) err << "tr4scope: warning: " << problem << '\n';

        const ViewOptions& options = commandLine.view;
        const float fovY = base::DegreesToRadians(options.fovDegrees);
        ViewCamera camera = StartingCamera(view->Renderer().WorldBounds(),
                                           static_cast<float>(options.size.width) / options.size.height, fovY);
        if (options.placement) {
            // The command line refuses an eye on the target.
            camera = *CameraLookingAt(Point(options.placement->eye), Point(options.placement->target), fovY);
        }
        if (!view->Draw(camera, options.size.width, options.size.height, ViewToggles{}, &error))
            return cannotMake(error);
        const WorldPicture picture = view->Picture();
        if (!file_output::WritePng(commandLine.outPath, picture.width, picture.height, picture.pixels,
                                   file_output::PngAlpha::Dropped, &error))
            return cannotMake(error);
        return kExitSuccess;
    } catch (const std::exception&) {
        return ReportOpeningFailure(commandLine.file, err);
    }
}
