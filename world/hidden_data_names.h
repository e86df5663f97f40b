// The words that name what the hidden data holds: floor-data functions,
// trigger kinds and actions, light types; unknown numbers are named by
// number ("function 22"), so nothing stored is hidden.
#pragma once

#include <cstdint>
#include <string>

#include "hidden_data.h"

namespace world {

std::string FloorFunctionName(std::uint8_t function);
std::string TriggerKindName(std::uint8_t kind);
std::string ActionName(std::uint8_t action);
std::string LightTypeName(std::uint8_t type);

// The thing an action's parameter names, e.g. "item 17", "camera 3",
// "flyby 2", "item 900 (missing)"; for actions that name no item, camera
// or flyby, the action and its parameter ("music track 5").
std::string ActionTarget(const TriggerAction& action);

// "x, y, z" in file units.
std::string PositionText(const Position& position);

}  // namespace world
