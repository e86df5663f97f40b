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

// What an action does, in the words every view of a trigger uses: its verb
// ("activates ", "looks at ", "current toward "; none for the others), its
// target (ActionTarget) and its timing (" for 4 s once"), together in
// ActionWords: "activates item 17", "looks at item 3", "camera 3 for 4 s
// once", "music track 5".
std::string ActionVerb(const TriggerAction& action);
std::string ActionTiming(const TriggerAction& action);
std::string ActionWords(const TriggerAction& action);

// "x, y, z" in file units.
std::string PositionText(const Position& position);

}  // namespace world
