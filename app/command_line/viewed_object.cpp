/*
 * Checks the object chosen for --view against what the level holds, and turns it into a LevelPart.
 * No object means the whole level. A static mesh needs only its index in range. A moveable has its
 * index, then its animation, then its tick checked in turn, each refusal leaving a message in
 * `error` that names the valid range.
 */
#include "app/command_line/viewed_object.h"

#include <algorithm>

#include "app/command_line/object_index_message.h"
#include "world/animation_decoder.h"
#include "world/level_reading.h"

namespace command_line {

namespace {

// Range(0) gives "0 only" and Range(4) gives "0 to 4".
std::string Range(std::int64_t last) {
    return last == 0 ? "0 only" : "0 to " + std::to_string(last);
}

}  // namespace

std::optional<world::LevelPart> ViewedPart(const ViewOptions& view, const trLevel& level, std::string* error) {
    if (!view.object) return world::LevelPart{};
    const std::int64_t index = view.object->index;
    world::LevelPart part;
    if (view.object->kind == world::LevelPart::Kind::Static) {
        // The number of static meshes the level actually holds, taken through Held from the list
        // and its stated count.
        const std::size_t count = world::reading::Held(level.staticMeshes, level.numStaticMeshes);
        if (index < 0 || static_cast<std::uint64_t>(index) >= count) {
            *error = ObjectIndexOutOfRange("static", index, count);
            return std::nullopt;
        }
        part.kind = world::LevelPart::Kind::Static;
        part.index = static_cast<std::size_t>(index);
        return part;
    }

    // There is one animation range per moveable, so the number of ranges bounds the moveable
    // index.
    const std::vector<world::AnimationRange> ranges = world::AnimationRanges(level);
    if (index < 0 || static_cast<std::uint64_t>(index) >= ranges.size()) {
        *error = ObjectIndexOutOfRange("moveable", index, ranges.size());
        return std::nullopt;
    }
    const std::string moveable = "moveable " + std::to_string(index);
    const std::int64_t animations = ranges[static_cast<std::size_t>(index)].Count();
    // With no animations the bound is raised to 1, so animation 0 still passes as the resting
    // pose. With 3 animations, 0 to 2 pass.
    if (view.animation < 0 || view.animation >= std::max<std::int64_t>(animations, 1)) {
        *error = "--animation " + std::to_string(view.animation) + " is out of range: " + moveable +
                 (animations == 0 ? " has no animations, only its resting pose: 0 only"
                                  : " has animations " + Range(animations - 1));
        return std::nullopt;
    }
    // A moveable without animations keeps lastTick 0, so only tick 0 passes.
    std::int64_t lastTick = 0;
    std::string ofWhat = moveable + " has no animations, only its resting pose: ticks ";
    if (animations > 0) {
        const world::AnimationRange& range = ranges[static_cast<std::size_t>(index)];
        // The moveable's animations are consecutive records starting at `range.first`, so
        // animation 2 reads record first + 2.
        lastTick = world::ReadAnimationRecord(level, range.first + static_cast<std::uint32_t>(view.animation), range)
                       .LastTick();
        ofWhat = "animation " + std::to_string(view.animation) + " of " + moveable + " has ticks ";
    }
    if (view.tick < 0 || view.tick > lastTick) {
        *error = "--tick " + std::to_string(view.tick) + " is out of range: " + ofWhat + Range(lastTick);
        return std::nullopt;
    }
    part.kind = world::LevelPart::Kind::Moveable;
    part.index = static_cast<std::size_t>(index);
    // The tick is stored as a float pose, though only whole ticks come from the command line.
    part.pose = world::AnimationTick{static_cast<std::size_t>(view.animation), static_cast<float>(view.tick)};
    return part;
}

}  // namespace command_line
