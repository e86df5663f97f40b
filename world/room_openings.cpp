/*
 * Reads a room's portals into RoomOpening values. Each records whether the room it leads to
 * exists, and its corners are shifted by the room's origin in x and z while y is kept as stored.
 * RoomOpenings applies ReadOpening to each portal of one room.
 */
#include "room_openings.h"

namespace world {

RoomOpening ReadOpening(const records::RoomRecords& stored, std::size_t portal, std::size_t roomCount) {
    const records::RoomPortal read = stored.portals[portal];
    RoomOpening opening;
    opening.room = read.room;
    // A portal naming a room at or past roomCount is still kept, with roomExists false.
    opening.roomExists = opening.room < roomCount;
    for (std::size_t c = 0; c < 4; ++c) {
        const records::RoomPoint corner = read.corners[c];
        // Sums in 64 bits, as the room's vertices: an origin near the int32
        // limit must not overflow.
        opening.corners[c] =
            Vec3{static_cast<float>(std::int64_t{stored.originX} + corner.x), static_cast<float>(corner.y),
                 static_cast<float>(std::int64_t{stored.originZ} + corner.z)};
    }
    return opening;
}

std::vector<RoomOpening> RoomOpenings(const records::LevelRecords& level, std::size_t room) {
    // A room index past the level gives an empty list instead of indexing level.rooms.
    if (room >= level.rooms.size()) return {};
    const records::RoomRecords& stored = level.rooms[room];
    std::vector<RoomOpening> openings(stored.portals.size());
    for (std::size_t p = 0; p < openings.size(); ++p) openings[p] = ReadOpening(stored, p, level.rooms.size());
    return openings;
}

}  // namespace world
