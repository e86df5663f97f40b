// The details panel's text for what is selected: HTML for FLTK's help
// view, in which every room, item or static mesh named is a link
// ("room:N", "item:N", "static:N"; N the index in the world's rooms,
// items or statics) that selects it.
#pragma once

#include <optional>
#include <string>

#include "world/hidden_data.h"
#include "world/object_type_names.h"
#include "world/world.h"
#include "world/world_listing.h"
#include "world/world_query.h"

namespace level_view {

// With the level's listing (may be null), a room's details add what only
// the file holds: its openings, lights, square grid, flags and group; with
// its hidden data (may be null), an item's add the triggers acting on it;
// an item's type is named by `names` (the built-in names when null).
std::string SelectionDetailsHtml(const world::World& world, const world::RayHit& hit,
                                 const world::LevelListing* listing = nullptr,
                                 const world::HiddenData* hidden = nullptr,
                                 const world::ObjectTypeNames* names = nullptr);

// The hit a link names; nothing for a link that is not one of ours or
// names nothing the world holds.
std::optional<world::RayHit> HitOfLink(const world::World& world, const std::string& link);

}  // namespace level_view
