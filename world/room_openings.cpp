#include "room_openings.h"

namespace world {

std::vector<RoomOpening> RoomOpenings(const records::LevelRecords& level, std::size_t room) {
    if (room >= level.rooms.size()) return {};
    const records::RoomRecords& stored = level.rooms[room];
    const float originX = static_cast<float>(stored.originX);
    const float originZ = static_cast<float>(stored.originZ);
    std::vector<RoomOpening> openings(stored.portals.size());
    for (std::size_t p = 0; p < openings.size(); ++p) {
        const records::RoomPortal portal = stored.portals[p];
        RoomOpening& opening = openings[p];
        opening.room = portal.room;
        opening.roomExists = opening.room < level.rooms.size();
        for (std::size_t c = 0; c < 4; ++c) {
            const records::RoomPoint corner = portal.corners[c];
            opening.corners[c] = Vec3{originX + static_cast<float>(corner.x), static_cast<float>(corner.y),
                                      originZ + static_cast<float>(corner.z)};
        }
    }
    return openings;
}

}  // namespace world
