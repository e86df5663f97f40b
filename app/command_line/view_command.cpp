/*
 * Declares and checks --view's options, then draws the picture. CheckViewOptions gathers the
 * level, object, animation, tick, picture, video and route options into ViewOptions.
 * RunViewCommand either hands a video on to RunVideoCommand, or it opens the level and prepares
 * the whole level or one object alone. It then uploads that to a headless view, frames the camera,
 * draws, lays any route over the picture and writes the PNG. Locals declared before
 * WithCommandLevel receive what the open produces, and `level` keeps the document held until
 * drawing ends.
 */
#include "app/command_line/view_command.h"

#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include "app/command_line/command_level.h"
#include "app/command_line/command_route.h"
#include "app/command_line/exit_codes.h"
#include "app/command_line/lines_over_picture.h"
#include "app/command_line/output_is_the_level.h"
#include "app/command_line/viewed_object.h"
#include "file_output/png_file.h"
#include "level_view/route_lines.h"
#include "text_output/program_message.h"
#include "world/animation_decoder.h"
#include "world/animation_extent.h"
#include "world_render/camera_moves.h"
#include "world_render/headless_world_view.h"
#include "world_render/prepared_level.h"

namespace command_line {

void DeclareViewOptions(OptionParser& parser) {
    parser.CommandTakingLevel("draw the level, or one object alone, into a PNG as the level view shows it");
    DeclareObjectOptions(parser, "the moveable to draw alone", "the static mesh to draw alone",
                         "the whole level (rooms, static meshes, items)");
    parser.Value("--animation", "A", "the moveable's animation, counted from its first (default 0)");
    parser.Value("--tick", "T", "the tick of the animation to pose (default 0)");
    // Posing belongs to a moveable only, so --animation and --tick are refused with --static or
    // --level.
    parser.Needs("--animation", "--moveable");
    parser.Needs("--tick", "--moveable");
    parser.Value("--out", "PICTURE.png", "the PNG to write; or a video: VIDEO.mp4, VIDEO.webm, or DIR/ for PNG frames");
    DeclarePictureOptions(parser);
    DeclareVideoOptions(parser);
    parser.Flag("--16bit", "draw with the 16-bit texture pages");
    parser.Value("--route", "ROUTE", "draw the route file ROUTE over the level, framed to take it in");
    // A route is drawn over the whole level, never over one object alone.
    parser.Needs("--route", "--level");
}

base::Result<ViewOptions> CheckViewOptions(const OptionParser& parser) {
    using Checked = base::Result<ViewOptions>;
    const base::Result<std::string> level = parser.Level();
    if (!level) return Checked::Failure(level.error());
    const base::Result<std::optional<ObjectChoice>> object = TakeObject(parser);
    if (!object) return Checked::Failure(object.error());
    if (!parser.Given("--out")) return Checked::Failure("--view needs --out PICTURE.png");
    const base::Result<std::int64_t> animation = parser.WholeNumber("--animation");
    if (!animation) return Checked::Failure(animation.error());
    const base::Result<std::int64_t> tick = parser.WholeNumber("--tick");
    if (!tick) return Checked::Failure(tick.error());
    const base::Result<PictureOptions> picture = TakePictureOptions(parser);
    if (!picture) return Checked::Failure(picture.error());
    // Whether this is a video is decided from the --out text, so TakeVideoOptions must see it
    // after --out is known to be given.
    const base::Result<std::optional<VideoRequest>> video = TakeVideoOptions(parser, parser.Text("--out"));
    if (!video) return Checked::Failure(video.error());
    ViewOptions options{*level, parser.Text("--out"), parser.Given("--16bit"), *object, *animation, *tick, *picture,
                        *video, std::nullopt};
    // A video without --size gets kDefaultVideoWidth x kDefaultVideoHeight rather than the
    // picture's default size. An explicit --size is kept for both.
    if (options.video && !parser.Given("--size")) options.picture.size = {kDefaultVideoWidth, kDefaultVideoHeight};
    if (parser.Given("--route")) {
        if (options.video) return Checked::Failure("--route draws over a picture, not a video");
        options.route = parser.Text("--route");
    }
    return options;
}

int RunViewCommand(const ViewOptions& options, std::ostream& err) {
    // A video goes first, before the picture's own check on the output name; RunVideoCommand makes
    // that check itself.
    if (options.video) return RunVideoCommand(options, *options.video, err);
    // Checked before anything is read: the picture would replace the level.
    if (RefuseOutputThatIsTheLevel(options.file, options.outPath, "--out", "picture", err)) return kExitBadArguments;
    const auto cannotMake = [&](const std::string& why) {
        text_output::PrintError(err, "cannot make \"" + options.outPath + "\": " + why);
        return kExitCannotOpen;
    };
    // The level stays while the picture is drawn: the pages borrow from it.
    CommandLevel level;
    world_render::PreparedLevel alone;
    std::unique_ptr<world_render::HeadlessWorldView> view;
    std::vector<level_view::RouteStop> stops;
    // A moveable posed in an animation: the whole of the animation's
    // extent, as object mode frames it, so every tick's picture is drawn
    // from the same camera with the object in it.
    std::optional<world::Bounds> animationExtent;
    const int opened = WithCommandLevel(
        options.file, err,
        [&](CommandLevel& opening) {
            std::string error;
            const std::optional<world::LevelPart> part = ViewedPart(options, opening->Record(), &error);
            if (!part) {
                text_output::PrintError(err, error);
                return kExitBadArguments;
            }
            // The whole level is the document's own world; one object is
            // decoded alone.
            ProblemList problems = opening->Problems();
            // The whole level uses the document's own world and pages. Anything else is prepared
            // into `alone`, which must then outlive the draw.
            const bool wholeLevel = part->kind == world::LevelPart::Kind::Level;
            if (wholeLevel) {
                problems.Append(opening->WorldProblems());
            } else {
                alone = world_render::PrepareLevel(opening->Record(), *part, options.sixteenBit);
                problems.Append(alone.problems);
                // The extent is taken only when the moveable's prepared world holds an item, with
                // items[0] standing for it. An animation past the decoded clips leaves the extent
                // empty, so the object is framed as drawn.
                if (part->kind == world::LevelPart::Kind::Moveable && !alone.world.items.empty()) {
                    const world::MoveableAnimations animations =
                        world::DecodeAnimations(opening->Record(), part->index);
                    world::PoseScratch scratch;
                    if (part->pose.animation < animations.clips.size())
                        animationExtent = world::ClipExtent(alone.world, alone.world.items[0], animations,
                                                            part->pose.animation, scratch);
                }
            }
            if (options.route) {
                const std::optional<CommandRoute> drawn = OpenCommandRoute(*options.route, opening, err);
                // A route that cannot be opened fails the whole command with kExitCannotOpen,
                // before any view is made.
                if (!drawn) return kExitCannotOpen;
                WarnOfOtherLevel(*drawn, err);
                // `resolved` and `route.waypoints` are walked by the same index, so they are taken
                // to line up one to one. A stop whose status is Missing carries that flag into the
                // drawing.
                for (std::size_t n = 0; n < drawn->resolved.size(); ++n)
                    stops.push_back({drawn->resolved[n].position, drawn->route.waypoints[n].done,
                                     drawn->route.waypoints[n].colour,
                                     drawn->resolved[n].status == route::WaypointStatus::Missing});
            }
            // The view is created inside the open, so a failure here returns through cannotMake
            // while the document is still held.
            view = world_render::HeadlessWorldView::Create(&error);
            if (!view) return cannotMake(error);
            view->Upload(wholeLevel ? opening->World() : alone.world, wholeLevel ? opening->Pages() : alone.pages,
                         problems);
            for (const std::string& problem : problems.Lines()) text_output::PrintWarning(err, problem);
            level = opening;
            return kExitSuccess;
        },
        document::DocumentOptions{.prefer16Bit = options.sixteenBit});
    if (opened != kExitSuccess) return opened;

    // The framing takes in the drawn world and, when given, the whole route. PictureCamera uses it
    // unless the picture has a placement.
    world::Bounds framed = view->Renderer().WorldBounds();
    if (!stops.empty()) framed.Add(level_view::RouteBounds(stops));
    world_render::ViewCamera camera = PictureCamera(options.picture, framed);
    // The camera is reframed to the whole clip's extent only when no camera is placed and no route
    // is drawn. The aspect ratio is width over height, for example 1024 / 768 gives about 1.333.
    if (animationExtent && !options.picture.placement && stops.empty())
        world_render::FrameWithMargins(camera, *animationExtent,
                                       static_cast<float>(options.picture.size.width) / options.picture.size.height);
    // The level is read: memory running out now is the picture's.
    try {
        std::string error;
        if (!view->Draw(camera, options.picture.size.width, options.picture.size.height, PictureState(options.picture),
                        &error))
            return cannotMake(error);
        // A frame the renderer could only draw in part still writes the PNG; the reason goes out
        // as a warning.
        if (view->Renderer().Frame().Exhausted())
            err << "tr4scope: warning: " << view->Renderer().Frame().DrawnInPart() << '\n';
        world_render::WorldPicture picture = view->Picture();
        if (!stops.empty()) DrawLinesOver(picture, camera, level_view::RouteLines(stops, std::nullopt));
        // The alpha channel is dropped, so the PNG holds colour only.
        if (!file_output::WritePng(options.outPath, picture.width, picture.height, picture.pixels,
                                   file_output::PngAlpha::Dropped, &error))
            return cannotMake(error);
    } catch (const std::bad_alloc&) {
        // Running out of memory while drawing or writing is reported in terms of the picture's
        // size, the likeliest cause once the level is read.
        return cannotMake("a picture of " + std::to_string(options.picture.size.width) + " x " +
                          std::to_string(options.picture.size.height) + " pixels is too large for the memory there is");
    } catch (const std::exception& failure) {
        return cannotMake(failure.what());
    }
    return kExitSuccess;
}

}  // namespace command_line
