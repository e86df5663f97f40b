#include "app/command_line/view_command.h"

#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include "app/command_line/exit_codes.h"
#include "app/command_line/opening_failure.h"
#include "app/command_line/output_is_the_level.h"
#include "app/command_line/viewed_object.h"
#include "base/angles.h"
#include "file_output/png_file.h"
#include "text_output/program_message.h"
#include "world_render/headless_world_view.h"
#include "world_render/viewed_level.h"

namespace command_line {

namespace {

world::Vec3 Point(const std::array<float, 3>& p) {
    return world::Vec3{p[0], p[1], p[2]};
}

}  // namespace

int RunViewCommand(const CommandLine& commandLine, std::ostream& err) {
    // Checked before anything is read: the picture would replace the level.
    if (RefuseOutputThatIsTheLevel(commandLine.file, commandLine.outPath, "--out", "picture", err))
        return kExitBadArguments;
    const auto cannotMake = [&](const std::string& why) {
        text_output::PrintError(err, "cannot make \"" + commandLine.outPath + "\": " + why);
        return kExitCannotOpen;
    };
    world_render::ViewedLevel level;
    std::unique_ptr<world_render::HeadlessWorldView> view;
    try {
        std::string error;
        if (!world_render::ReadViewedLevel(commandLine.file, &level, &error)) {
            text_output::PrintError(err, error);
            return kExitCannotOpen;
        }
        const std::optional<world_render::LevelPart> part = ViewedPart(commandLine, *level.level, &error);
        if (!part) {
            text_output::PrintError(err, error);
            return kExitBadArguments;
        }
        level.prepared =
            world_render::PrepareLevel(*level.level, *part, commandLine.sixteenBit, std::move(level.prepared.problems));
        view = world_render::HeadlessWorldView::Create(&error);
        if (!view) return cannotMake(error);
        world_render::PreparedLevel& prepared = level.prepared;
        view->Upload(prepared.world, prepared.pages, &prepared.problems);
        for (const std::string& problem : prepared.problems.Lines()) text_output::PrintWarning(err, problem);
    } catch (const std::exception&) {
        return ReportOpeningFailure(commandLine.file, err);
    }

    const ViewOptions& options = commandLine.view;
    const float fovY = base::DegreesToRadians(options.fovDegrees);
    world_render::ViewCamera camera = world_render::StartingCamera(
        view->Renderer().WorldBounds(), static_cast<float>(options.size.width) / options.size.height, fovY);
    if (options.placement) {
        // The command line refuses a camera that looks nowhere; a caller of
        // its own is told so too.
        const std::optional<world_render::ViewCamera> placed =
            world_render::CameraLookingAt(Point(options.placement->eye), Point(options.placement->target), fovY);
        if (!placed) {
            text_output::PrintError(
                err, "--eye and --target are too near together or too far apart: the camera looks nowhere");
            return kExitBadArguments;
        }
        camera = *placed;
    }
    // The level is read: memory running out now is the picture's.
    try {
        std::string error;
        if (!view->Draw(camera, options.size.width, options.size.height, world_render::ViewState{}, &error))
            return cannotMake(error);
        if (view->Renderer().Frame().Exhausted())
            err << "tr4scope: warning: " << view->Renderer().Frame().DrawnInPart() << '\n';
        const world_render::WorldPicture picture = view->Picture();
        if (!file_output::WritePng(commandLine.outPath, picture.width, picture.height, picture.pixels,
                                   file_output::PngAlpha::Dropped, &error))
            return cannotMake(error);
    } catch (const std::bad_alloc&) {
        return cannotMake("a picture of " + std::to_string(options.size.width) + " x " +
                          std::to_string(options.size.height) + " pixels is too large for the memory there is");
    } catch (const std::exception& failure) {
        return cannotMake(failure.what());
    }
    return kExitSuccess;
}

}  // namespace command_line
