#include "thumbnail_world.h"

#include <algorithm>
#include <cstddef>

#include "world/level_reading.h"
#include "world/lone_moveable.h"

std::optional<LevelPart> RoomsPart(const trLevel& level) {
    const std::size_t rooms = std::min<std::size_t>(level.numRooms, level.rooms.size());
    for (std::size_t r = 0; r < rooms; ++r) {
        const trRoom& room = level.rooms[r];
        if (world_reading::Held(room.rectangles, room.numRectangles) > 0 ||
            world_reading::Held(room.triangles, room.numTriangles) > 0)
            return LevelPart{LevelPart::Kind::Rooms, 0};
    }
    return std::nullopt;
}

std::optional<LevelPart> MoveablePart(const trLevel& level) {
    const std::optional<std::size_t> moveable = MostDetailedMoveable(level);
    if (!moveable) return std::nullopt;
    return LevelPart{LevelPart::Kind::Moveable, *moveable};
}
