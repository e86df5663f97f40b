/*
 * Turns the picture options shared by --view and --pick into a PictureOptions: the size, the field
 * of view, an optional camera placement and the --draw-all choice. The field of view is read
 * before the placement because the placed camera is built with it, and the camera is made and
 * checked while the options are taken, so a placement that cannot give a camera fails there with a
 * message. PictureCamera and PictureState then turn the checked options into the camera and view
 * state the picture is drawn with.
 */
#include "app/command_line/picture_options.h"

#include <string>

#include "base/angles.h"
#include "world_render/prepared_level.h"

namespace command_line {

namespace {

world::Vec3 Point(const std::array<float, 3>& p) {
    return world::Vec3{p[0], p[1], p[2]};
}

}  // namespace

// Without --fov the renderer's default field of view is used; with it, the parse error from
// ParseFieldOfView becomes the failure.
base::Result<float> TakeFieldOfView(const OptionParser& parser) {
    if (!parser.Given("--fov")) return world_render::kDefaultFovDegrees;
    std::string error;
    const std::optional<float> degrees = ParseFieldOfView(parser.Text("--fov"), &error);
    if (!degrees) return base::Result<float>::Failure(error);
    return *degrees;
}

// --eye is parsed before --target, so when both are bad only the --eye error is reported.
base::Result<ViewPlacement> TakeViewPlacement(const OptionParser& parser, float fovDegrees) {
    using Placed = base::Result<ViewPlacement>;
    const std::string& eye = parser.Text("--eye");
    const std::string& target = parser.Text("--target");
    std::string error;
    const auto from = ParseViewPoint("--eye", eye, &error);
    if (!from) return Placed::Failure(error);
    const auto to = ParseViewPoint("--target", target, &error);
    if (!to) return Placed::Failure(error);
    // Equal points are refused before the camera is built, since they give no direction to look
    // in.
    if (*from == *to) return Placed::Failure("--eye and --target are the same point: the camera looks nowhere");
    // As the picture is drawn, in 32-bit floats.
    const std::optional<world_render::ViewCamera> camera =
        world_render::CameraLookingAt(Point(*from), Point(*to), base::DegreesToRadians(fovDegrees));
    // CameraLookingAt gives no camera when the eye-to-target distance is 0 or infinite in 32-bit
    // floats, which can happen even for points that differ as parsed.
    if (!camera)
        return Placed::Failure("--eye \"" + eye + "\" and --target \"" + target +
                               "\" lie so near together or so far apart that their distance is 0 or infinite "
                               "in 32-bit floats: the camera looks nowhere");
    return ViewPlacement{*from, *to, *camera};
}

void DeclarePictureOptions(OptionParser& parser) {
    parser.Value("--size", "WxH", "the picture's size (default 1024x768)");
    parser.Value("--eye", "X,Y,Z", "where the camera is, in file units (y down); needs --target");
    parser.Value("--target", "X,Y,Z", "the point the camera looks at; needs --eye");
    parser.Value("--fov", "DEGREES", "the vertical field of view (default 60)");
    parser.Flag("--draw-all",
                "draw every room in sight, not only those seen through the openings of the room the camera is in");
    // Each of the pair needs the other, so --eye or --target given alone is rejected by the
    // parser.
    parser.Needs("--eye", "--target");
    parser.Needs("--target", "--eye");
}

// Fields not given keep their defaults: the struct's size and the renderer's field of view, no
// placement, and drawAll false.
base::Result<PictureOptions> TakePictureOptions(const OptionParser& parser) {
    using Taken = base::Result<PictureOptions>;
    PictureOptions picture;
    std::string error;
    if (parser.Given("--size")) {
        const auto size = ParseViewSize(parser.Text("--size"), &error);
        if (!size) return Taken::Failure(error);
        picture.size = *size;
    }
    const base::Result<float> fovDegrees = TakeFieldOfView(parser);
    if (!fovDegrees) return Taken::Failure(fovDegrees.error());
    picture.fovDegrees = *fovDegrees;
    // Only --eye is tested here; --target is present too, since the parser was told each needs the
    // other.
    if (parser.Given("--eye")) {
        base::Result<ViewPlacement> placement = TakeViewPlacement(parser, picture.fovDegrees);
        if (!placement) return Taken::Failure(placement.error());
        picture.placement = *placement;
    }
    picture.drawAll = parser.Given("--draw-all");
    return picture;
}

// Every other field of the state keeps its default; only drawing through openings depends on the
// options, and it is off with --draw-all.
world_render::ViewState PictureState(const PictureOptions& picture) {
    world_render::ViewState state;
    state.toggles.throughOpenings = !picture.drawAll;
    return state;
}

// The framing camera takes the picture's aspect as a float ratio: a 1024x768 picture gives 1024 /
// 768 = 1.333.
world_render::ViewCamera PictureCamera(const PictureOptions& picture, const world::Bounds& bounds) {
    if (picture.placement) return picture.placement->camera;
    return world_render::StartingCamera(bounds, static_cast<float>(picture.size.width) / picture.size.height,
                                        base::DegreesToRadians(picture.fovDegrees));
}

}  // namespace command_line
