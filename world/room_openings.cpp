#include "room_openings.h"

#include <algorithm>

#include "level_reading.h"

namespace world {

std::vector<RoomOpening> RoomOpenings(const trLevel& level, std::size_t room) {
    const std::size_t roomCount = std::min<std::size_t>(level.numRooms, level.rooms.size());
    if (room >= roomCount) return {};
    const trRoom& stored = level.rooms[room];
    const std::size_t count = reading::Held(stored.portals, stored.numPortals);
    const float originX = static_cast<float>(static_cast<std::int32_t>(stored.info[0]));
    const float originZ = static_cast<float>(static_cast<std::int32_t>(stored.info[1]));
    std::vector<RoomOpening> openings(count);
    for (std::size_t p = 0; p < count; ++p) {
        const auto& bytes = stored.portals[p].bytes;
        RoomOpening& opening = openings[p];
        opening.room = reading::U16(bytes, 0);
        opening.roomExists = opening.room < roomCount;
        // Adjoining room, then the normal (three words), then the corners.
        for (std::size_t c = 0; c < 4; ++c) {
            const std::size_t at = 8 + c * 6;
            opening.corners[c] = Vec3{originX + static_cast<float>(reading::S16(bytes, at)),
                                      static_cast<float>(reading::S16(bytes, at + 2)),
                                      originZ + static_cast<float>(reading::S16(bytes, at + 4))};
        }
    }
    return openings;
}

}  // namespace world
