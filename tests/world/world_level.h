// A small level for the world model's tests, written by the level writer
// and read back through the reader and the world decode.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "level/tr_level.h"
#include "level_records.h"
#include "world/decode_world.h"

namespace world_level {

// Two 32-bit pages; object textures 0 (page 0, opaque), 1 (page 1,
// alpha-tested), 2 (page 0, additive), 3 (page 1, opaque).
// Room 0: a box 1024 wide and high at origin (2048, 1024), floor at y 0,
// ceiling at y -1024; four walls, a floor rectangle, a ceiling of two
// triangles; a double-sided grille; vertex colours that differ per corner;
// a static mesh (id 50) at (2560, 0, 1536) turned by 16384.
// Room 1: a floor under water, whose alternate is room 2.
// Room 2: the floor of room 1, replaced.
// Moveable 0 (objectId 7): two meshes, the second hanging 200 above the
// first and turned 90 degrees about X by the resting keyframe.
// Moveable 1 (objectId 8): no meshes.
// Items: 0 of type 7 in room 0 at (2560, 0, 1536); 1 of type 8 in room 1.
level_writer::Level Description();

inline constexpr int kRooms = 3;
inline constexpr int kRoom0Faces = 8;  // floor, four walls, two ceiling triangles, the grille
inline constexpr int kItems = 2;
inline constexpr float kStaticX = 2560, kStaticZ = 1536;
// The one vertex of the static's mesh and of the item's second mesh.
inline constexpr float kPegZ = 100;
inline constexpr float kArmHeight = 200;

struct Decoded {
    std::unique_ptr<trLevel> level;
    world::World world;
    // The world's problems, a line each.
    std::vector<std::string> problems;
};

// Writes `description` (damaged as asked), reads it back and decodes it;
// throws when the world breaks a guarantee of world.h.
std::unique_ptr<Decoded> Decode(const level_writer::Level& description, const level_writer::Damage& damage = {});

}  // namespace world_level
