// The picture of --view and --pick: its size, its field of view and the
// camera it is drawn from. The camera is checked here, once: a placement
// that looks nowhere never reaches a command.
#pragma once

#include <optional>

#include "app/command_line/option_parser.h"
#include "app/command_line/view_arguments.h"
#include "base/result.h"
#include "world/world.h"
#include "world_render/view_camera.h"
#include "world_render/view_state.h"

namespace command_line {

struct PictureOptions {
    ViewSize size;
    std::optional<ViewPlacement> placement;  // none: the whole level framed
    float fovDegrees = world_render::kDefaultFovDegrees;
    // --draw-all: every room in sight, not only those the openings show
    // from the room the camera is in.
    bool drawAll = false;
};

// --fov in degrees, or the default field of view when it is not given.
base::Result<float> TakeFieldOfView(const OptionParser& parser);
// The camera at --eye looking at --target, with a vertical field of view
// of `fovDegrees`; the parser declares both and was given --eye.
base::Result<ViewPlacement> TakeViewPlacement(const OptionParser& parser, float fovDegrees);

// Declares --size, --eye, --target, --fov and --draw-all.
void DeclarePictureOptions(OptionParser& parser);
base::Result<PictureOptions> TakePictureOptions(const OptionParser& parser);

// The camera the picture is drawn from: the one placed, or else the one
// that frames `bounds` as the level view starts.
world_render::ViewCamera PictureCamera(const PictureOptions& picture, const world::Bounds& bounds);
// What the picture shows of the level: everything, the rooms drawn as
// --draw-all says.
world_render::ViewState PictureState(const PictureOptions& picture);

}  // namespace command_line
