// The table of the level view's tools: one row a tool, in the order of the
// window's menus. The key help follows the same order; keys and clicks go
// from the last row to the first (a later tool's mode comes before an
// earlier one's default: measuring before selecting). A new tool is a
// file in level_view/tools/ and one row here (docs/architecture.md).
#pragma once

#include <memory>
#include <vector>

#include "level_tool.h"

namespace level_view {

std::vector<std::unique_ptr<LevelTool>> MakeLevelTools(ToolHost& host);

}  // namespace level_view
