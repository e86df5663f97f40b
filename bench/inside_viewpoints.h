// Fixed viewpoints inside the rooms of the large bench level, the kinds a
// player stands at: in a doorway looking into the room beyond, at one end
// of a room looking along the row of lined-up doorways, and in the middle
// of a room looking at a wall. Found from the rooms' boxes and openings,
// so they follow the level's layout.
#pragma once

#include <cstddef>
#include <vector>

#include "records/level_records.h"
#include "world/world.h"

struct InsideViewpoint {
    enum class Kind { Doorway, Corridor, Wall };
    Kind kind = Kind::Wall;
    std::size_t room = 0;
    world::Vec3 eye, target;
};

// `count` viewpoints in rooms spread over the level, the kinds in turn.
std::vector<InsideViewpoint> InsideViewpoints(const records::LevelRecords& level, const world::World& world,
                                              std::size_t count = 20);
