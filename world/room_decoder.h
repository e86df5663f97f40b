// One room's geometry in world coordinates: vertices with their light,
// faces with their textures, and its flags.
#pragma once

#include <cstddef>

#include "face_textures.h"
#include "records/level_records.h"
#include "world.h"
#include "world_problems.h"

namespace world {

// Everything of the room but its alternate (which needs the other rooms),
// in a level of `roomCount` rooms.
WorldRoom DecodeRoom(const records::RoomRecords& room, std::size_t index, std::size_t roomCount,
                     const FaceTextures& textures, WorldProblems& problems);

}  // namespace world
