// The level's objects as a list to choose from: every moveable and every
// static mesh record, with what a user looks for in each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "level/tr_level.h"
#include "level_part.h"

namespace world {

struct ObjectSummary {
    using Kind = LevelPart::Kind;
    Kind kind = Kind::Moveable;  // Moveable or Static
    std::size_t index = 0;       // in the level's moveables or static meshes
    std::uint32_t objectId = 0;  // a moveable's objectId, a static mesh's id
    std::size_t meshes = 0;      // a moveable's mesh count; 1 for a static mesh
    std::size_t animations = 0;  // a moveable's, by the level's animation ranges
};

// Moveables first, then static meshes, each in index order.
std::vector<ObjectSummary> CatalogueObjects(const trLevel& level);

}  // namespace world
