// The level's rooms, items and static placements as the JSON arrays
// --list rooms|items|statics prints.
#pragma once

#include <cstddef>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/command_line/hidden_data_json.h"
#include "world/world_listing.h"

namespace command_line {

// Whether the list is one of the level listing's (rooms, items, statics)
// rather than of the hidden data.
bool IsLevelList(HiddenList list);

// The array of one of them; `room` keeps what lies in that room (for
// rooms: that room itself).
nlohmann::ordered_json LevelListJson(const world::LevelListing& listing, HiddenList list,
                                     std::optional<std::size_t> room);

}  // namespace command_line
