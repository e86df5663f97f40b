// A room's openings into other rooms (its portals): the room each opens
// into and its four corners in file coordinates, for drawing them as
// outlines and for finding a room's neighbours.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "affine.h"
#include "records/level_records.h"

namespace world {

struct RoomOpening {
    std::uint16_t room = 0;  // the room it opens into, as stored
    bool roomExists = false;
    std::array<Vec3, 4> corners{};  // the room's origin added to the stored x and z
};

// The openings of room `room` that the file holds (none for a room past
// the level's), read only inside the room's portal array.
std::vector<RoomOpening> RoomOpenings(const records::LevelRecords& level, std::size_t room);

}  // namespace world
