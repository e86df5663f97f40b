// What a thumbnail shows of a level: its rooms alone (their static meshes
// and items would be specks at that size), or, when no room shows, the
// moveable with the most faces standing alone.
#pragma once

#include <optional>

#include "level/tr_level.h"
#include "world_render/prepared_level.h"

namespace thumbnail {

// The rooms, when some room has a face; nothing otherwise.
std::optional<world::LevelPart> RoomsPart(const trLevel& level);
// The moveable with the most faces; nothing when no moveable has a face.
std::optional<world::LevelPart> MoveablePart(const trLevel& level);

}  // namespace thumbnail
