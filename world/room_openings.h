// A room's openings into other rooms (its portals, RoomOpening): the room
// each opens into and its four corners in file coordinates, for drawing
// them as outlines, finding a room's neighbours and seeing through them.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "affine.h"
#include "records/level_records.h"
#include "world.h"

namespace world {

// Opening `portal` of a room (below stored.portals.size()) in a level of
// `roomCount` rooms.
RoomOpening ReadOpening(const records::RoomRecords& stored, std::size_t portal, std::size_t roomCount);

// The openings of room `room` that the file holds (none for a room past
// the level's), read only inside the room's portal array.
std::vector<RoomOpening> RoomOpenings(const records::LevelRecords& level, std::size_t room);

}  // namespace world
