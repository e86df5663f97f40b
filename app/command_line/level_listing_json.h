// The level's rooms, items and static placements as the JSON arrays
// --list rooms|items|statics prints, written as they are made.
#pragma once

#include <cstddef>
#include <optional>

#include "app/command_line/hidden_data_json.h"
#include "app/command_line/json_stream.h"
#include "world/object_type_names.h"
#include "world/world_listing.h"

namespace command_line {

// Whether the list is one of the level listing's (rooms, items, statics)
// rather than of the hidden data.
bool IsLevelList(HiddenList list);

// Writes the array of one of them into `out`, row by row while `out` is
// below its bound; `room` keeps what lies in that room (for rooms: that
// room itself). Items' types are named by `names` ("typeName", null for a
// type without a name).
ListedRows WriteLevelList(const world::LevelListing& listing, HiddenList list, std::optional<std::size_t> room,
                          const world::ObjectTypeNames& names, JsonStream& out);

}  // namespace command_line
