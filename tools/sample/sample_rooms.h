// The sample level's rooms: a hall, a gallery through a door to its east
// and a courtyard behind an iron grille to its north (flooded in the
// alternate state), lit by lamps through their vertex colours, with the
// static meshes and the moveables placed in them.
#pragma once

#include <cstdint>

#include "level_records.h"
#include "texture_atlas.h"

// What the rooms place: the moveables' objectIds and the static meshes' ids.
struct SampleObjectIds {
    std::int16_t figure, vehicle, signboard, craneArm;
    std::uint16_t crate, pillar, plant, board, head;
};

// Appends the rooms and the items, their object textures through `atlas`.
void AddSampleRooms(level_writer::Level& level, TextureAtlas& atlas, const SampleObjectIds& ids);
