/*
 * Implements --pick. The options are checked into PickOptions; then the level is opened, laid out
 * and framed as --view --level would show it. The pixel --at is cast into that picture, and what
 * it meets goes to standard output as one JSON object. Problems found while laying out are printed
 * as warnings on standard error.
 */
#include "app/command_line/pick_command.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/command_line/command_level.h"
#include "app/command_line/exit_codes.h"
#include "text_output/program_message.h"
#include "text_output/standard_output.h"
#include "world_render/pixel_pick.h"
#include "world_render/room_visibility.h"
#include "world_render/world_layout.h"

namespace command_line {

namespace {

// Hundredths of a file unit: the float's last digits say nothing.
double Rounded(float value) {
    // std::round halves away from zero, so 1234.5678f becomes 1234.57 and -0.125f becomes -0.13.
    return std::round(static_cast<double>(value) * 100.0) / 100.0;
}

nlohmann::ordered_json Answer(const world::World& world, const std::optional<world::RayHit>& hit) {
    nlohmann::ordered_json answer;
    // A miss keeps every key, set to null, so each answer has the same shape.
    if (!hit) {
        answer["kind"] = "none";
        answer["index"] = nullptr;
        answer["room"] = nullptr;
        answer["part"] = nullptr;
        answer["point"] = nullptr;
        return answer;
    }
    switch (hit->kind) {
        case world::HitKind::Item:
            answer["kind"] = "item";
            // For an item, index is the item field of its entry in world.items, not hit->index. A
            // static gives its entry's indexInRoom, and only a room gives hit->index itself.
            answer["index"] = world.items[hit->index].item;
            break;
        case world::HitKind::Static:
            answer["kind"] = "static";
            answer["index"] = world.statics[hit->index].indexInRoom;
            break;
        case world::HitKind::Room:
            answer["kind"] = "room";
            answer["index"] = hit->index;
            break;
    }
    answer["room"] = hit->room;
    // part is given for items only and is null for statics and rooms.
    answer["part"] = hit->kind == world::HitKind::Item ? nlohmann::ordered_json(hit->part) : nullptr;
    answer["point"] = {Rounded(hit->point.x), Rounded(hit->point.y), Rounded(hit->point.z)};
    return answer;
}

}  // namespace

void DeclarePickOptions(OptionParser& parser) {
    parser.CommandTakingLevel(
        "print as one JSON object what --view FILE --level draws at the pixel --at X,Y: the item, static mesh or "
        "room, and the point met");
    parser.Flag("--level", "the whole level, as --view draws it (the only picture --pick asks about)");
    parser.Value("--at", "X,Y", "the pixel, from 0,0 at the picture's top left");
    DeclarePictureOptions(parser);
}

base::Result<PickOptions> CheckPickOptions(const OptionParser& parser) {
    using Checked = base::Result<PickOptions>;
    const base::Result<std::string> level = parser.Level();
    if (!level) return Checked::Failure(level.error());
    // --at is checked before the picture options, so leaving it out gets its own message.
    if (!parser.Given("--at")) return Checked::Failure("--pick needs --at X,Y, the pixel to ask about");
    const base::Result<PictureOptions> picture = TakePictureOptions(parser);
    if (!picture) return Checked::Failure(picture.error());
    std::string error;
    // ParsePickPixel is given the picture's size and leaves its reason in error when it refuses.
    const std::optional<PickPixel> pixel = ParsePickPixel(parser.Text("--at"), picture->size, &error);
    if (!pixel) return Checked::Failure(error);
    return PickOptions{*level, *pixel, *picture};
}

int RunPickCommand(const PickOptions& options, std::ostream& err) {
    return WithCommandLevel(options.file, err, [&](CommandLevel& level) {
        const world::World& world = level->World();
        // A copy of the level's problems, with the world's added, so that the layout and the
        // visibility add theirs to one list before it is printed.
        ProblemList problems = level->Problems();
        problems.Append(level->WorldProblems());
        // The picture frames what the view lays out: the same plan, with no
        // GL to draw it.
        const world_render::WorldLayout layout = world_render::PlanWorld(world, problems);
        // Made whether or not it is walked, as the view makes it, so that
        // openings that cannot be trusted are reported alike.
        world_render::RoomVisibility visibility(world, problems);
        for (const std::string& problem : problems.Lines()) text_output::PrintWarning(err, problem);

        const world_render::ViewCamera camera = PictureCamera(options.picture, layout.bounds);
        // What --view draws: everything the layout holds, in the normal
        // state, of the rooms the openings show unless --draw-all.
        const world_render::ViewState state = PictureState(options.picture);
        const int width = options.picture.size.width, height = options.picture.size.height;
        // shown holds the rooms the state draws. seen holds those the visibility walk keeps, or is
        // shown itself when openings are not followed.
        std::vector<bool> shown(layout.rooms.size()), seen;
        for (std::size_t r = 0; r < shown.size(); ++r)
            shown[r] = world_render::RoomDrawn(state, r, layout.rooms[r].normal, layout.rooms[r].alternate);
        if (state.toggles.throughOpenings) {
            visibility.Walk(camera, width, height, shown, &seen);
        } else {
            seen = shown;
        }
        // The targets are limited to the rooms in seen, so the pick meets only what the view
        // draws. The same camera, width and height map --at into the scene.
        const std::optional<world::RayHit> hit =
            world_render::PickPixel(world, &level->Pages(), world_render::PickTargets(world, layout, state, &seen),
                                    camera, width, height, options.at.x, options.at.y);
        std::string written;
        // A failed write is said with the reason that written holds, and returns kExitCannotOpen.
        if (!text_output::WriteStandardOutput(Answer(world, hit).dump() + "\n", &written)) {
            text_output::PrintError(err, "cannot write to standard output: " + written);
            return kExitCannotOpen;
        }
        return kExitSuccess;
    });
}

}  // namespace command_line
