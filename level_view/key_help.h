// The level view's key help (H): every tool's keys and gestures, in the
// order of the tools' table, built from their menu entries' shortcuts and
// the keys they name besides, so that the help and the menu never part.
#pragma once

#include <string>
#include <vector>

#include "level_tool.h"

namespace level_view {

// A shortcut as the help names it: "I", "Ctrl+E", "Ctrl+Shift+C", "F12".
std::string KeyName(int shortcut);

// "Mouse" and its gestures, then "Keys" and the keys, a line each
// ("  I: details of the selection").
std::string KeyHelpText(const std::vector<const LevelTool*>& tools);

}  // namespace level_view
