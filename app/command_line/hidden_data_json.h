// The level's hidden data as the JSON arrays --list prints.
#pragma once

#include <cstddef>
#include <optional>

#include <nlohmann/json.hpp>

#include "world/hidden_data.h"

namespace command_line {

enum class HiddenList { Triggers, Squares, Cameras, Flybys, Sounds, Lights, Ai };

// The array of one kind; `room` keeps only what lies in that room (squares
// need it; flybys and sounds have no room and take none).
nlohmann::ordered_json HiddenListJson(const world::HiddenData& data, HiddenList list,
                                      std::optional<std::size_t> room);

}  // namespace command_line
