#include "thumbnail_world.h"

#include <algorithm>
#include <cstddef>

#include "world/level_reading.h"
#include "world/lone_moveable.h"

namespace thumbnail {

std::optional<world_render::LevelPart> RoomsPart(const trLevel& level) {
    const std::size_t rooms = std::min<std::size_t>(level.numRooms, level.rooms.size());
    for (std::size_t r = 0; r < rooms; ++r) {
        const trRoom& room = level.rooms[r];
        if (world::reading::Held(room.rectangles, room.numRectangles) > 0 ||
            world::reading::Held(room.triangles, room.numTriangles) > 0)
            return world_render::LevelPart{world_render::LevelPart::Kind::Rooms, 0};
    }
    return std::nullopt;
}

std::optional<world_render::LevelPart> MoveablePart(const trLevel& level) {
    const std::optional<std::size_t> moveable = world::MostDetailedMoveable(level);
    if (!moveable) return std::nullopt;
    return world_render::LevelPart{world_render::LevelPart::Kind::Moveable, *moveable};
}

}  // namespace thumbnail
