// Alternate groups (View > Alternate groups): each group of alternate
// rooms switched on its own. A room that names an alternate belongs to
// the group its trailing byte stores (our best knowledge); with its group
// switched on, its alternate stands in its place while the rest of the
// level stays in the normal state. The alternate state (4) still shows
// every alternate at once.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "world/hidden_data.h"
#include "world/world.h"

namespace level_view {

// The groups of the level's alternate pairs, ascending, each once.
std::vector<std::uint8_t> AlternateGroups(const world::World& world, const world::HiddenData& hidden);

// By room index, the rooms of the pairs of the groups `on`, which the view
// shows as the alternate state does (world_render::ViewState::switched):
// each alternate in place of the room naming it. Empty when none is on.
std::vector<bool> SwitchedRooms(const world::World& world, const world::HiddenData& hidden,
                                const std::set<std::uint8_t>& on);

}  // namespace level_view
