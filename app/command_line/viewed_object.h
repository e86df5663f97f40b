// What --view draws of a level: the whole level, or one object alone, a
// moveable posed at a tick of one of its animations.
#pragma once

#include <optional>
#include <string>

#include "app/command_line/view_command.h"
#include "level/tr_level.h"
#include "world_render/prepared_level.h"

namespace command_line {

// Empty, with the reason in `error`, when the object, its animation or
// the tick lies outside what the level holds; the reason names the valid
// range. A moveable without animations takes animation 0 and tick 0 only
// (its resting pose).
std::optional<world::LevelPart> ViewedPart(const ViewOptions& options, const trLevel& level, std::string* error);

}  // namespace command_line
