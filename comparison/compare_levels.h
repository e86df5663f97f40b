// Two versions of a level compared part by part (level_changes.h says what
// comes out): texture pages and object textures; meshes by content,
// moveables by object id, static meshes by id; rooms by index with their
// lights, squares (heights, box, floor data in words), sprites and static
// placements; items, cameras and sinks, sound sources and AI objects
// paired so that one inserted is one change; flyby sequences by number,
// sprite textures and sequences, animated textures, sound samples by
// content, and the level's other arrays as a whole.
//
// Plain data: reads the two records (and decodes their hidden data) and
// nothing else. Untrusted input on both sides: every index is checked,
// and time and memory are linear in the two levels' sizes.
#pragma once

#include "comparison/level_changes.h"
#include "records/level_records.h"
#include "world/object_type_names.h"

namespace comparison {

// Moveables', items' and AI objects' types are named by `names` in the
// changes' words ("type 0 LARA in room 2 at ...").
LevelComparison CompareLevels(const records::LevelRecords& a, const records::LevelRecords& b,
                              const world::ObjectTypeNames& names = world::ObjectTypeNames::BuiltIn());

}  // namespace comparison
