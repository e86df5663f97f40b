// View > Problems...: what the level view found wrong with the level shown
// (reading, the world's decode, the renderer), each kind once.
#pragma once

#include "level_view/level_tool.h"

namespace level_view {

class ProblemsTool : public LevelTool {
public:
    using LevelTool::LevelTool;

    std::vector<MenuEntry> MenuEntries() const override;
    void Run(int id, bool on) override;
};

}  // namespace level_view
