/*
 * Runs --render: checks the options, opens the level, builds its objects on an offscreen device of
 * the 3D panel's size, and writes one moveable or static mesh to a PNG. The device is optional at
 * build time: without one the objects are still built and their problems reported, but the command
 * then fails when it comes to draw. Exit codes are kExitBadArguments for an output that is the
 * level or an index outside the level, kExitCannotOpen for a picture that cannot be drawn or
 * written, and kExitSuccess otherwise.
 */
#include "app/command_line/render_command.h"

#include <exception>
#include <memory>
#include <new>
#include <ostream>

#include "app/command_line/camera_argument.h"
#include "app/command_line/command_level.h"
#include "app/command_line/exit_codes.h"
#include "app/command_line/headless_render.h"
#include "app/command_line/object_index_message.h"
#include "app/command_line/output_is_the_level.h"
#include "file_output/png_file.h"
#include "objects/loaded_level.h"
#include "platform/d3d8/direct3d_settings.h"
#include "render/offscreen_device.h"
#include "render/standard_view.h"
#include "text_output/program_message.h"

namespace command_line {

void DeclareRenderOptions(OptionParser& parser) {
    parser.CommandTakingLevel("draw one object of the level into a PNG, as the object panel shows it");
    DeclareObjectOptions(parser, "the moveable to draw", "the static mesh to draw");
    parser.Value("--out", "PICTURE.png", "the PNG to write, 321 x 385 pixels");
    parser.Value("--camera", "rotY,rotX,zoom,panX,panY",
                 "camera values, each truncated toward zero (default 0,0,6,0,0)");
    parser.Flag("--16bit", "draw with the 16-bit texture pages");
}

// The level path is checked first, then the object choice, then --out, so the first missing or bad
// argument is the one reported.
base::Result<RenderOptions> CheckRenderOptions(const OptionParser& parser) {
    using Checked = base::Result<RenderOptions>;
    const base::Result<std::string> level = parser.Level();
    if (!level) return Checked::Failure(level.error());
    const base::Result<std::optional<ObjectChoice>> object = TakeObject(parser);
    if (!object) return Checked::Failure(object.error());
    if (!parser.Given("--out")) return Checked::Failure("--render needs --out PICTURE.png");
    // The camera starts from CameraValues{} and is replaced only when --camera is given and
    // parses.
    RenderOptions options{*level, **object, parser.Text("--out"), CameraValues{}, parser.Given("--16bit")};
    if (parser.Given("--camera")) {
        std::string error;
        const std::optional<CameraValues> camera = ParseCameraArgument(parser.Text("--camera"), &error);
        if (!camera) return Checked::Failure(error);
        options.camera = *camera;
    }
    return options;
}

int RunRenderCommand(const RenderOptions& options, std::ostream& err) {
    // Checked before anything is read: the picture would replace the level.
    if (RefuseOutputThatIsTheLevel(options.file, options.outPath, "--out", "picture", err)) return kExitBadArguments;
    return WithCommandLevel(options.file, err, [&](CommandLevel& document) {
        // Declared before the level: the scene built on the device goes first.
        std::unique_ptr<OffscreenDevice> device;
        LoadedLevel level;
        // The loaded level takes the document's record view and the problems met while reading,
        // before Build adds its own.
        level.level = document->RecordView();
        level.readProblems = document->Problems();
        std::string error;
        // With --16bit the adapter refuses 32-bit textures and the 16-bit pages are used.
        std::string deviceProblem;
        device = OffscreenDevice::Create(standard_view::kPanelWidth, standard_view::kPanelHeight,
                                         Direct3DSettings{.refuseA8R8G8B8 = options.sixteenBit}, &deviceProblem);
        // Build is given null pointers when there is no device, so it still makes and checks the
        // objects without textures or buffers.
        level.Build(device ? device->Main() : nullptr, device ? device->Device() : nullptr);
        for (const std::string& problem : level.Problems().Lines()) text_output::PrintWarning(err, problem);
        // Without a device the objects are still built and checked; only the picture cannot be had.
        if (!device) text_output::PrintWarning(err, deviceProblem + ": textures and vertex buffers were not made");

        const bool moveable = options.object.kind == world::LevelPart::Kind::Moveable;
        const std::size_t count = moveable ? level.scene.moveables.size() : level.scene.staticMeshes.size();
        const std::int64_t index = options.object.index;
        // The index is signed, so a negative value is rejected before the unsigned comparison;
        // with 3 moveables, index 3 or -1 both fail.
        if (index < 0 || static_cast<std::uint64_t>(index) >= count) {
            text_output::PrintError(err, ObjectIndexOutOfRange(moveable ? "moveable" : "static", index, count));
            return kExitBadArguments;
        }

        RenderedPicture picture;
        // The error is set before the chain below so a missing device reports a reason; otherwise
        // RenderObject or WritePng fills it in, and the first step that fails stops the rest.
        if (!device) error = "no graphics device to draw with";
        if (!device ||
            !RenderObject(*device, level.scene, options.object.kind, static_cast<std::size_t>(index), options.camera,
                          &picture, &error) ||
            !file_output::WritePng(options.outPath, picture.width, picture.height, picture.pixels,
                                   file_output::PngAlpha::Dropped, &error)) {
            text_output::PrintError(err, "cannot make \"" + options.outPath + "\": " + error);
            return kExitCannotOpen;
        }
        // A partial picture is still written and the command succeeds; for 1000 polygons drawn and
        // 200 left out the warning says the first 1000 of 1200.
        if (picture.polygonsLeftOut > 0) {
            text_output::PrintWarning(
                err, std::string(moveable ? "moveable " : "static mesh ") + std::to_string(index) +
                         " is too heavy to draw in full: the picture shows its first " +
                         std::to_string(picture.polygonsDrawn) + " of " +
                         std::to_string(picture.polygonsDrawn + picture.polygonsLeftOut) + " polygons");
        }
        return kExitSuccess;
    });
}

}  // namespace command_line
