// The level's hidden data as the JSON arrays --list prints, written as
// they are made.
#pragma once

#include <cstddef>
#include <optional>

#include "app/command_line/json_stream.h"
#include "world/hidden_data.h"
#include "world/object_type_names.h"

namespace command_line {

// The kinds --list prints; rooms, items and statics come from the level
// listing (level_listing_json.h), the others from the hidden data.
enum class HiddenList { Triggers, Squares, Cameras, Flybys, Sounds, Lights, Ai, Rooms, Items, Statics };

// Writes the array of one kind of the hidden data (an empty array for the
// listing's kinds) into `out`, row by row while `out` is below its bound;
// `room` keeps only what lies in that room (squares need it; flybys and
// sounds have no room and take none). AI objects' types are named by
// `names` ("typeName", null for a type without a name), as items' are.
ListedRows WriteHiddenList(const world::HiddenData& data, HiddenList list, std::optional<std::size_t> room,
                           const world::ObjectTypeNames& names, JsonStream& out);

}  // namespace command_line
