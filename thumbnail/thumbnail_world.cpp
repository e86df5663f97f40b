/*
 * Picks the part of a level that a thumbnail draws: the rooms when any room holds a face,
 * otherwise the moveable chosen by world::MostDetailedMoveable.
 */
#include "thumbnail_world.h"

#include <algorithm>
#include <cstddef>

#include "world/level_reading.h"
#include "world/lone_moveable.h"

namespace thumbnail {

std::optional<world::LevelPart> RoomsPart(const trLevel& level) {
    // Counts only rooms that numRooms claims and that were actually read, so a count larger than
    // the list never reads past it.
    const std::size_t rooms = std::min<std::size_t>(level.numRooms, level.rooms.size());
    for (std::size_t r = 0; r < rooms; ++r) {
        const trRoom& room = level.rooms[r];
        if (world::reading::Held(room.rectangles, room.numRectangles) > 0 ||
            world::reading::Held(room.triangles, room.numTriangles) > 0)
            return world::LevelPart::RoomsAlone();
    }
    return std::nullopt;
}

std::optional<world::LevelPart> MoveablePart(const trLevel& level) {
    const std::optional<std::size_t> moveable = world::MostDetailedMoveable(level);
    if (!moveable) return std::nullopt;
    return world::LevelPart::LoneMoveable(*moveable);
}

}  // namespace thumbnail
