// File > Close (Ctrl+W): the window closes (Esc does not: it is too easily
// pressed while flying).
#pragma once

#include "level_view/level_tool.h"

namespace level_view {

class CloseTool : public LevelTool {
public:
    using LevelTool::LevelTool;

    std::vector<MenuEntry> MenuEntries() const override;
    void Run(int id, bool on) override;
};

}  // namespace level_view
