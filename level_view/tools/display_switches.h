// View > Rooms (1), Static meshes (2), Items (3), Sprites, Alternate rooms
// (4), Textures (5), Wireframe (6), Smooth magnification (8) and Draw what
// openings show: what the view draws and how (the view state's switches);
// the status line says how many rooms a frame draws.
#pragma once

#include "level_view/level_tool.h"

namespace level_view {

class DisplaySwitches : public LevelTool {
public:
    using LevelTool::LevelTool;

    std::vector<MenuEntry> MenuEntries() const override;
    void Run(int id, bool on) override;
    void AddStatus(std::vector<std::string>& parts) const override;
};

}  // namespace level_view
