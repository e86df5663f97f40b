#include "app/command_line/render_command.h"

#include <exception>
#include <new>
#include <ostream>

#include "app/command_line/exit_codes.h"
#include "app/command_line/headless_level.h"
#include "app/command_line/headless_render.h"
#include "app/command_line/png_writer.h"
#include "platform/d3d8/direct3d_settings.h"

namespace {

// The message for an index outside the level's objects, naming the range.
std::string OutOfRange(const char* what, std::int64_t index, std::size_t count) {
    std::string message = std::string("--") + what + " " + std::to_string(index) + " is out of range: ";
    if (count == 0) {
        return message + "the level has no " + (what[0] == 'm' ? "moveables" : "static meshes");
    }
    return message + "valid indices are 0 to " + std::to_string(count - 1);
}

}  // namespace

int RunRenderCommand(const CommandLine& commandLine, std::ostream& err) {
    try {
        // With --16bit the adapter refuses 32-bit textures and the 16-bit pages are used.
        HeadlessLevel level(Direct3DSettings{.refuseA8R8G8B8 = commandLine.sixteenBit});
        std::string error;
        if (!level.Open(commandLine.file, &error)) {
            err << "tr4scope: " << error << '\n';
            return kExitCannotOpen;
        }
        for (const std::string& problem : level.Problems()) {
            err << "tr4scope: warning: " << problem << '\n';
        }

        const bool moveable = commandLine.objectKind == ObjectKind::Moveable;
        const std::size_t count = moveable ? level.Scene().moveables.size() : level.Scene().staticMeshes.size();
        const std::int64_t index = commandLine.objectIndex;
        if (index < 0 || static_cast<std::uint64_t>(index) >= count) {
            err << "tr4scope: " << OutOfRange(moveable ? "moveable" : "static", index, count) << '\n';
            return kExitBadArguments;
        }

        RenderedPicture picture;
        if (!RenderObject(level, commandLine.objectKind, static_cast<std::size_t>(index), commandLine.camera, &picture,
                          &error) ||
            !WritePng(commandLine.outPath, picture.width, picture.height, picture.pixels, &error)) {
            err << "tr4scope: cannot make \"" << commandLine.outPath << "\": " << error << '\n';
            return kExitCannotOpen;
        }
        return kExitSuccess;
    } catch (const std::bad_alloc&) {
        err << "tr4scope: Cannot open \"" << commandLine.file << "\": it claims more memory than is available.\n";
        return kExitCannotOpen;
    } catch (const std::exception& error) {
        err << "tr4scope: Cannot open \"" << commandLine.file << "\": " << error.what() << '\n';
        return kExitCannotOpen;
    }
}
