// Decodes the world (world.h) from a loaded level record.
#pragma once

#include "level/problem_list.h"
#include "records/level_records.h"
#include "world.h"

namespace world {

// Reads only inside the level's arrays, checking every index; what does not
// resolve is left out (or drawn untextured, or as a marker) and reported in
// `problems`, one line per kind (see world_problems.h and
// level/mesh_problem_kinds.h). Without mesh data nothing mesh-based is
// placed, and items are markers. Time and memory are linear in the level's
// size.
World DecodeWorld(const records::LevelRecords& level, ProblemList& problems = ProblemList::Discarded());

// The world for a count of what the level places, beside the object model
// (which decodes and checks every mesh itself): rooms, statics and items
// as DecodeWorld makes them, but the meshes they place are not decoded
// (World::meshes holds empty meshes) and only what the world alone checks
// of them is reported.
World DecodeWorldPlacements(const records::LevelRecords& level, ProblemList& problems = ProblemList::Discarded());

// The rooms alone, with nothing placed in them: no mesh data is read and
// no item kept. For pictures of the rooms, such as thumbnails.
World DecodeRooms(const records::LevelRecords& level, ProblemList& problems = ProblemList::Discarded());

}  // namespace world
